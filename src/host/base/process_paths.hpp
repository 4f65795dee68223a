#pragma once
// Where this process runs from: its executable and its working folder.
#include <optional>
#include <string>

namespace cragholm::host {

// The absolute path of the running executable (/proc/self/exe), or nothing
// when the system does not tell.
std::optional<std::string> executablePath();

// The absolute working folder (empty when it cannot be read, e.g. removed).
std::string workingFolder();

// Makes `folder` the working folder; false when it cannot.
bool changeWorkingFolder(const std::string& folder);

// The working folder the process started in, once changeWorkingFolder has
// moved it elsewhere (nothing before): what relative paths the player gave
// are resolved against.
std::optional<std::string> startingFolderAfterMove();

}  // namespace cragholm::host

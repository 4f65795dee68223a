/*
 * Asks the system for the executable and the working folder, and remembers the folder left by the
 * first recorded move. Failures come back as empty results, not exceptions.
 */
#include "host/base/process_paths.hpp"

#include <filesystem>
#include <system_error>

namespace cragholm::host {

namespace fs = std::filesystem;

namespace {

std::optional<std::string>& startingFolder() {
    static std::optional<std::string> folder;
    return folder;
}

}  // namespace

std::optional<std::string> executablePath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.string();
}

std::string workingFolder() {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? std::string() : here.string();
}

bool changeWorkingFolder(const std::string& folder) {
    // Must be read before the move, which replaces it.
    const std::string before = workingFolder();
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) return false;
    // Once recorded it stays: going from /a to /b and then /c still gives /a.
    if (!startingFolder() && !before.empty()) startingFolder() = before;
    return true;
}

std::optional<std::string> startingFolderAfterMove() {
    return startingFolder();
}

}  // namespace cragholm::host

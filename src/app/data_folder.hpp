#pragma once
// The folder that holds the game's data (resources/, lang/, config-overrides,
// version.txt), wherever the game is installed.
#include <optional>
#include <string>
#include <vector>

namespace cragholm {

// What the data search looks at.
struct DataFolderClues {
    std::optional<std::string> variable;    // $CRAGHOLM_DATA
    std::optional<std::string> executable;  // the running executable's path
    std::string fromExecutable;             // the data folder relative to the executable's folder
    std::string workingFolder;              // where the game was started
};

// The folders to try, in order: $CRAGHOLM_DATA when set, the install's data
// folder beside the executable, then the working folder.
std::vector<std::string> dataFolderCandidates(const DataFolderClues& clues);

// Whether a folder holds the game's data (its resources/ and lang/ folders).
bool holdsGameData(const std::string& folder);

struct DataFolderSearch {
    std::optional<std::string> found;  // absolute, resolved
    std::vector<std::string> looked;   // every folder tried, in order
};

// The first candidate that holds the game's data.
DataFolderSearch findDataFolder(const DataFolderClues& clues);

// The clues of this process: its environment and executable, the relative
// data folder the build was installed with.
DataFolderClues systemDataFolderClues();

// The warning when $CRAGHOLM_DATA names a folder without the game's data,
// which the search passes over; nothing when it is unset, empty or usable.
std::optional<std::string> passedOverVariableLine(const DataFolderClues& clues);

// The log line of a search that found nothing.
std::string noDataFolderLine(const std::vector<std::string>& looked);

}  // namespace cragholm

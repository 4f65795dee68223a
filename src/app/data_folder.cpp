/*
 * Builds a list of candidate folders from the clues, then takes the first that holds both
 * resources/ and lang/. The clues come from the process in one place and are passed in everywhere
 * else, so the search depends on its argument and the disk. The folders tried are kept for the
 * error line.
 */
#include "app/data_folder.hpp"

#include "core/paths.hpp"
#include "host/base/environment.hpp"
#include "host/base/file_system.hpp"
#include "host/base/process_paths.hpp"

#ifndef CRAGHOLM_DATA_FROM_EXECUTABLE
// The default install: bin/ and share/cragholm/ under one prefix.
#define CRAGHOLM_DATA_FROM_EXECUTABLE "../share/cragholm"
#endif

namespace cragholm {

std::vector<std::string> dataFolderCandidates(const DataFolderClues& clues) {
    std::vector<std::string> out;
    if (clues.variable && !clues.variable->empty()) out.push_back(*clues.variable);
    if (clues.executable && !clues.executable->empty() && !clues.fromExecutable.empty()) {
        // Works whether or not the folder ends in a slash: "/opt/bin" and "../share/cragholm" give
        // "/opt/bin/../share/cragholm". The ".." stays until findDataFolder resolves it.
        std::string folder = folderOf(*clues.executable);
        if (folder.back() != '/') folder += '/';
        out.push_back(folder + clues.fromExecutable);
    }
    // Added last and unconditionally, so the list is never empty.
    out.push_back(clues.workingFolder.empty() ? std::string(".") : clues.workingFolder);
    return out;
}

bool holdsGameData(const std::string& folder) {
    auto& fs = host::fileSystem();
    return fs.isDirectory(folder + "/resources") && fs.isDirectory(folder + "/lang");
}

DataFolderSearch findDataFolder(const DataFolderClues& clues) {
    DataFolderSearch search;
    for (const std::string& folder : dataFolderCandidates(clues)) {
        // Recorded before the check, so a folder that is found is also the last one in the list.
        search.looked.push_back(folder);
        if (!holdsGameData(folder)) continue;
        // A path that cannot be resolved is kept as the candidate spelled it.
        search.found = host::fileSystem().realPath(folder).value_or(folder);
        break;
    }
    return search;
}

DataFolderClues systemDataFolderClues() {
    DataFolderClues clues;
    clues.variable = host::environment().variable("CRAGHOLM_DATA");
    clues.executable = host::executablePath();
    clues.fromExecutable = CRAGHOLM_DATA_FROM_EXECUTABLE;
    clues.workingFolder = host::workingFolder();
    return clues;
}

std::optional<std::string> passedOverVariableLine(const DataFolderClues& clues) {
    if (!clues.variable || clues.variable->empty() || holdsGameData(*clues.variable))
        return std::nullopt;
    return "[WARN] Start-up> CRAGHOLM_DATA holds no game data (resources/ and lang/), passed "
           "over:\t" +
           *clues.variable;
}

std::string noDataFolderLine(const std::vector<std::string>& looked) {
    std::string line = "[ERROR] Start-up> No game data (resources/ and lang/) found; looked in:";
    // The first folder follows a space, later ones a comma: "looked in: a, b".
    for (std::size_t i = 0; i < looked.size(); ++i)
        line += (i ? ", " : " ") + looked[i];
    return line + " (set CRAGHOLM_DATA to the folder that holds them)";
}

}  // namespace cragholm

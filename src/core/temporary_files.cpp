/*
 * Asks the file system layer to clear leftover temporary files from the two folders that hold
 * player files.
 */
#include "core/temporary_files.hpp"

#include <string>

#include "core/config.hpp"
#include "core/log.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

void removeStaleTemporaryFiles() {
    const Config& c = config();
    for (const std::string& folder : {c.documentDirectory, c.savedHeroesFolder}) {
        // A folder that is not set is skipped, so no cleanup is requested for an empty path.
        if (folder.empty()) continue;
        const int removed = host::fileSystem().removeStaleTemporaryFiles(folder);
        if (removed > 0)
            print("Files> Removed " + std::to_string(removed) + " stale temporary files from " +
                  folder);
    }
}

}  // namespace cragholm

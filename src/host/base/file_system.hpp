#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/base/port.hpp"

namespace cragholm::host {

struct DirEntry {
    std::string name;  // the entry's own name, no folder part
    bool isDirectory = false;
    bool isSymlink = false;
};

// Files and folders: the resources (relative to the working folder) and the
// player's documents folder. Paths are plain text, "/" separated.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual bool isDirectory(const std::string& path) = 0;
    // The entries of a folder sorted by name (empty when it cannot be listed).
    virtual std::vector<DirEntry> list(const std::string& dir) = 0;
    // Makes the folder and its missing parents; true when it exists afterwards.
    virtual bool makeDirs(const std::string& dir) = 0;
    // Writes a temporary file beside the target, flushes it and renames it
    // over the target, so the old file stays whole when anything fails. A
    // target that is a link stays one: the file it leads to is written.
    // The temporary file is named "<path>.tmp<pid>-<n>" (see
    // temporaryFileOwner).
    virtual bool writeAtomic(const std::string& path, const std::string& data) = 0;
    // Removes the plain files of the folder (not below it) named as
    // writeAtomic names its temporary files whose process has ended; answers
    // how many went.
    virtual int removeStaleTemporaryFiles(const std::string& dir) = 0;
    // Appends to a file, creating it when missing (the log file).
    virtual bool append(const std::string& path, const std::string& data) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // The absolute path with every link followed, or nothing when missing.
    virtual std::optional<std::string> realPath(const std::string& path) = 0;
    // Whether following the links of the path goes round in a loop.
    virtual bool isLinkLoop(const std::string&) { return false; }
};

// The steps of a DiskFileSystem::writeAtomic that a watcher is told of.
enum class AtomicWriteStep {
    partWritten,   // the temporary file holds the first half of the data
    fileWritten,   // the temporary file is whole and flushed, not renamed yet
    renamed,       // the target holds the new data
    folderSynced,  // the rename is on the disk: a power cut keeps the new data
};
// Told, with the target's path (links followed), of each step of every
// atomic write of the disk file system as it happens. At most one watcher;
// none by default, and then a write costs nothing more. It serves checks of
// what a write interrupted at a step leaves behind (a test that ends the
// process there) and counts of the player-file writes.
using AtomicWriteWatcher = void (*)(AtomicWriteStep step, const std::string& path);
void setAtomicWriteWatcher(AtomicWriteWatcher watcher);

// The machine's own file system.
class DiskFileSystem final : public FileSystem {
  public:
    std::optional<std::string> readFile(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    std::vector<DirEntry> list(const std::string& dir) override;
    bool makeDirs(const std::string& dir) override;
    bool writeAtomic(const std::string& path, const std::string& data) override;
    int removeStaleTemporaryFiles(const std::string& dir) override;
    bool append(const std::string& path, const std::string& data) override;
    bool remove(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    std::optional<std::string> realPath(const std::string& path) override;
    bool isLinkLoop(const std::string& path) override;
};

// The process id in a name writeAtomic gives its temporary files
// ("<file>.tmp<pid>-<n>", with a file name, a pid and a counter of digits),
// or nothing for any other name.
std::optional<long> temporaryFileOwner(const std::string& name);

inline FileSystem& fileSystem() {
    return port<FileSystem>();
}

}  // namespace cragholm::host

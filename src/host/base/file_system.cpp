#include "host/base/file_system.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cragholm::host {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryMark = ".tmp";

bool allDigits(const std::string& s, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// True while a process of that id exists (one of another user counts too).
bool processRuns(long pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

AtomicWriteWatcher atomicWriteWatcher = nullptr;

// Writes the bytes whole (a write cut short by a signal goes on).
bool writeAll(int fd, const char* p, std::size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<long> temporaryFileOwner(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const std::size_t pidStart = mark + std::char_traits<char>::length(kTemporaryMark);
    const std::size_t dash = name.find('-', pidStart);
    if (dash == std::string::npos || !allDigits(name, pidStart, dash) ||
        !allDigits(name, dash + 1, name.size()))
        return std::nullopt;
    // Longer than any process id: no name of ours.
    if (dash - pidStart > 10) return std::nullopt;
    return std::stol(name.substr(pidStart, dash - pidStart));
}

std::optional<std::string> DiskFileSystem::readFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool DiskFileSystem::exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool DiskFileSystem::isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::vector<DirEntry> DiskFileSystem::list(const std::string& dir) {
    std::vector<DirEntry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        DirEntry e;
        e.name = it->path().filename().string();
        std::error_code ec2;
        e.isSymlink = it->is_symlink(ec2);
        e.isDirectory = it->is_directory(ec2);
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

bool DiskFileSystem::makeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

namespace {

// The file a path leads to after its links are followed, which need not
// exist yet (a link to a file not made yet); the path itself when it is no
// link, and nothing for a link loop.
std::optional<std::string> linkTarget(const std::string& path) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(p, ec)) return p.string();
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return std::nullopt;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return std::nullopt;
}

// Flushes the folder that holds `path` (its entries: a rename made there).
// A file system that cannot flush a folder does without.
void syncFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    const std::string name = folder.empty() ? "." : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool DiskFileSystem::writeAtomic(const std::string& linkOrPath, const std::string& data) {
    static std::atomic<unsigned> counter{0};
    // No name: the temporary file would land in the working folder.
    if (linkOrPath.empty()) return false;
    // Renaming over a link would replace the link by a plain file.
    std::string path;
    if (auto target = linkTarget(linkOrPath)) {
        path = *target;
    } else {
        return false;
    }
    const std::string tmp =
        path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const AtomicWriteWatcher watcher = atomicWriteWatcher;
    // Watched, the data goes in two halves so that the watcher sees the
    // temporary file half written.
    const std::size_t first = watcher ? data.size() / 2 : data.size();
    bool ok = writeAll(fd, data.data(), first);
    if (ok && watcher) {
        watcher(AtomicWriteStep::partWritten, path);
        ok = writeAll(fd, data.data() + first, data.size() - first);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && watcher) watcher(AtomicWriteStep::fileWritten, path);
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    if (ok && watcher) watcher(AtomicWriteStep::renamed, path);
    if (ok) {
        // The rename lives in the folder: until the folder is flushed too, a
        // power cut can bring the old file back.
        syncFolderOf(path);
        if (watcher) watcher(AtomicWriteStep::folderSynced, path);
    }
    return ok;
}

void setAtomicWriteWatcher(AtomicWriteWatcher watcher) {
    atomicWriteWatcher = watcher;
}

int DiskFileSystem::removeStaleTemporaryFiles(const std::string& dir) {
    int removed = 0;
    const std::string folder = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
    for (const auto& entry : list(dir)) {
        if (entry.isDirectory || entry.isSymlink) continue;
        const auto owner = temporaryFileOwner(entry.name);
        if (!owner || *owner == ::getpid() || processRuns(*owner)) continue;
        if (::unlink((folder + entry.name).c_str()) == 0) ++removed;
    }
    return removed;
}

bool DiskFileSystem::append(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << data;
    return static_cast<bool>(out);
}

bool DiskFileSystem::remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool DiskFileSystem::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

std::optional<std::string> DiskFileSystem::realPath(const std::string& path) {
    std::error_code ec;
    auto p = fs::canonical(path, ec);
    if (ec) return std::nullopt;
    return p.string();
}

bool DiskFileSystem::isLinkLoop(const std::string& path) {
    std::error_code ec;
    (void)fs::canonical(path, ec);
    return ec == std::errc::too_many_symbolic_link_levels;
}

template <>
FileSystem& defaultPort<FileSystem>() {
    static DiskFileSystem disk;
    return disk;
}

}  // namespace cragholm::host

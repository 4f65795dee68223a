#pragma once
// The disk with writes that fail on purpose: a full disk for some files, or
// a program that dies after a number of writes (every later write and
// removal fails, as nothing more would reach the disk). Installed with a
// ScopedPort for as long as the test holds it.
//
//   test::FailingWrites disk;
//   host::ScopedPort<host::FileSystem> port{disk};
//   disk.failing.push_back("/heroes/");   // hero files cannot be written
//   disk.writesLeft = 2;                   // dies after two more writes
#include <optional>
#include <string>
#include <vector>

#include "host/base/file_system.hpp"

namespace cragholm::test {

class FailingWrites final : public host::FileSystem {
  public:
    // Writes of a path containing one of these fail.
    std::vector<std::string> failing;
    // When set, the writes (and removals) still allowed before everything
    // fails.
    std::optional<int> writesLeft;
    // The atomic writes that reached the disk, by path, in order.
    std::vector<std::string> written;

    std::optional<std::string> readFile(const std::string& path) override {
        return disk_.readFile(path);
    }
    bool exists(const std::string& path) override { return disk_.exists(path); }
    bool isDirectory(const std::string& path) override { return disk_.isDirectory(path); }
    std::vector<host::DirEntry> list(const std::string& dir) override { return disk_.list(dir); }
    bool makeDirs(const std::string& dir) override { return disk_.makeDirs(dir); }
    bool writeAtomic(const std::string& path, const std::string& data) override {
        if (!allowed(path)) return false;
        if (!disk_.writeAtomic(path, data)) return false;
        written.push_back(path);
        return true;
    }
    int removeStaleTemporaryFiles(const std::string& dir) override {
        return disk_.removeStaleTemporaryFiles(dir);
    }
    bool append(const std::string& path, const std::string& data) override {
        return disk_.append(path, data);
    }
    bool remove(const std::string& path) override { return allowed(path) && disk_.remove(path); }
    bool rename(const std::string& from, const std::string& to) override {
        return allowed(to) && disk_.rename(from, to);
    }
    std::optional<std::string> realPath(const std::string& path) override {
        return disk_.realPath(path);
    }
    bool isLinkLoop(const std::string& path) override { return disk_.isLinkLoop(path); }

  private:
    bool allowed(const std::string& path) {
        for (const auto& part : failing)
            if (path.find(part) != std::string::npos) return false;
        if (!writesLeft) return true;
        if (*writesLeft <= 0) return false;
        --*writesLeft;
        return true;
    }
    host::DiskFileSystem disk_;
};

}  // namespace cragholm::test

#pragma once
// The machine's file system behind a test's decorator: every call goes to
// the disk as it is, and a decorator overrides only the calls it records,
// refuses or fails on purpose.
//
//   class RecordingDisk final : public test::ForwardingDisk {
//     public:
//       bool writeAtomic(const std::string& p, const std::string& data) override {
//           written.push_back(p);
//           return ForwardingDisk::writeAtomic(p, data);
//       }
//       std::vector<std::string> written;
//   };
#include <optional>
#include <string>
#include <vector>

#include "host/base/file_system.hpp"

namespace cragholm::test {

class ForwardingDisk : public host::FileSystem {
  public:
    std::optional<std::string> readFile(const std::string& path) override {
        return disk_.readFile(path);
    }
    bool exists(const std::string& path) override { return disk_.exists(path); }
    bool isDirectory(const std::string& path) override { return disk_.isDirectory(path); }
    std::vector<host::DirEntry> list(const std::string& dir) override { return disk_.list(dir); }
    bool makeDirs(const std::string& dir) override { return disk_.makeDirs(dir); }
    bool writeAtomic(const std::string& path, const std::string& data) override {
        return disk_.writeAtomic(path, data);
    }
    int removeStaleTemporaryFiles(const std::string& dir) override {
        return disk_.removeStaleTemporaryFiles(dir);
    }
    bool append(const std::string& path, const std::string& data) override {
        return disk_.append(path, data);
    }
    bool remove(const std::string& path) override { return disk_.remove(path); }
    bool rename(const std::string& from, const std::string& to) override {
        return disk_.rename(from, to);
    }
    std::optional<std::string> realPath(const std::string& path) override {
        return disk_.realPath(path);
    }
    bool isLinkLoop(const std::string& path) override { return disk_.isLinkLoop(path); }

  private:
    host::DiskFileSystem disk_;
};

}  // namespace cragholm::test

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

#include "support/forwarding_disk.hpp"

namespace cragholm::test {

class FailingWrites final : public ForwardingDisk {
  public:
    // Writes of a path containing one of these fail.
    std::vector<std::string> failing;
    // When set, the writes (and removals) still allowed before everything
    // fails.
    std::optional<int> writesLeft;
    // The atomic writes that reached the disk, by path, in order.
    std::vector<std::string> written;

    bool writeAtomic(const std::string& path, const std::string& data) override {
        if (!allowed(path)) return false;
        if (!ForwardingDisk::writeAtomic(path, data)) return false;
        written.push_back(path);
        return true;
    }
    bool remove(const std::string& path) override {
        return allowed(path) && ForwardingDisk::remove(path);
    }
    bool rename(const std::string& from, const std::string& to) override {
        return allowed(to) && ForwardingDisk::rename(from, to);
    }

  private:
    bool allowed(const std::string& path) {
        for (const auto& part : failing)
            if (path.find(part) != std::string::npos) return false;
        if (!writesLeft) return true;
        if (*writesLeft <= 0) return false;
        --*writesLeft;
        return true;
    }
};

}  // namespace cragholm::test

#pragma once
// What the process can tell about its memory, and its one way of giving
// memory back.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/base/port.hpp"

namespace cragholm::host {

class MemoryDiagnostics {
  public:
    virtual ~MemoryDiagnostics() = default;
    // Named figures of the memory in use, in bytes.
    virtual std::vector<std::pair<std::string, double>> usage() = 0;
    // The number of live objects, when something counts them.
    virtual std::optional<long long> liveObjectCount() = 0;
    // The report of leaked objects, when leaks are tracked.
    virtual std::optional<std::vector<std::string>> leakReport() = 0;
    // The histogram of allocations, when allocations are tracked.
    virtual std::optional<std::vector<std::string>> histogramReport() = 0;
    // Hands freed memory back to the system.
    virtual void collectGarbage() = 0;
};

// The running process on Linux: the heap figures of the C library and the
// resident size of /proc/self/statm; it counts no objects and tracks no
// leaks or allocations. Collecting trims the heap.
class ProcessMemoryDiagnostics final : public MemoryDiagnostics {
  public:
    std::vector<std::pair<std::string, double>> usage() override;
    std::optional<long long> liveObjectCount() override { return std::nullopt; }
    std::optional<std::vector<std::string>> leakReport() override { return std::nullopt; }
    std::optional<std::vector<std::string>> histogramReport() override { return std::nullopt; }
    void collectGarbage() override;
};

inline MemoryDiagnostics& memoryDiagnostics() {
    return port<MemoryDiagnostics>();
}

}  // namespace cragholm::host

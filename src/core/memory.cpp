/*
 * Frees unused textures and memory on request and writes the diagnostic memory report to the log.
 * Both jobs reach the texture cache and the diagnostics through host ports, and the report runs
 * the same clean first, so its figures are taken after the orphans are gone. The empty cache
 * defined here is the port's default.
 */
#include "core/memory.hpp"

#include "core/config.hpp"
#include "core/log.hpp"
#include "host/base/memory_diagnostics.hpp"

namespace cragholm {

namespace {

const char* const kReportStart = "=========== Memory Report =============";
const char* const kReportEnd = "========================";
const char* const kUsageHeading = "Memory usage:";
const char* const kLiveObjects = "Live objects:";
const char* const kLeaks = "Leaks:";
const char* const kHistogram = "Histogram:";
const char* const kNotTracked = "(not tracked on this platform)";

class NoTextureCache final : public TextureCacheHousekeeping {
  public:
    void cleanOrphans() override {}
    std::vector<Entry> entries() const override { return {}; }
};

// An absent list means the figures are not tracked, and the log says so; an empty list prints the
// heading alone.
void printReport(const char* heading, const std::optional<std::vector<std::string>>& lines) {
    print(heading);
    if (!lines) {
        print(kNotTracked);
        return;
    }
    for (const auto& line : *lines)
        print(line);
}

}  // namespace

void cleanMemory(bool force) {
    if (!force && !config().low_memory) return;
    // Orphans go first, so that what they release is there for the collection that follows.
    textureCacheHousekeeping().cleanOrphans();
    host::memoryDiagnostics().collectGarbage();
}

void generateMemoryReport() {
    const auto& tracking = config().trackMemoryUsage;
    if (!tracking) return;
    cleanMemory(true);
    auto& diagnostics = host::memoryDiagnostics();
    print(kReportStart);
    print(kUsageHeading);
    Json usage = Json::object();
    for (const auto& [name, bytes] : diagnostics.usage())
        usage[name] = bytes;
    dumpTable(usage);
    if (tracking->objects_count) {
        print(kLiveObjects, diagnostics.liveObjectCount());
        for (const auto& entry : textureCacheHousekeeping().entries())
            print("Count=", entry.alloc_count, entry.path);
    }
    if (tracking->leaks) printReport(kLeaks, diagnostics.leakReport());
    if (tracking->histogram) printReport(kHistogram, diagnostics.histogramReport());
    print(kReportEnd);
}

}  // namespace cragholm

namespace cragholm::host {
template <>
TextureCacheHousekeeping& defaultPort<TextureCacheHousekeeping>() {
    // Built at first use and kept until the program ends, so the returned reference stays valid.
    static NoTextureCache none;
    return none;
}
}  // namespace cragholm::host

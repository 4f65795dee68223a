#pragma once
// Memory housekeeping: dropping the textures no display object uses any
// more, and the diagnostic memory report that the scene manager asks for at
// every scene registration (printed only when config().trackMemoryUsage is
// set).
#include <string>
#include <vector>

#include "host/base/port.hpp"

namespace cragholm {

// The display framework's texture cache as the housekeeping sees it. The
// framework installs its own at start-up; until then there is no cache.
class TextureCacheHousekeeping {
  public:
    struct Entry {
        std::string path;
        int alloc_count = 0;
    };
    virtual ~TextureCacheHousekeeping() = default;
    // Drops every entry whose live count is 0 or below.
    virtual void cleanOrphans() = 0;
    // The entries in cache order.
    virtual std::vector<Entry> entries() const = 0;
};

inline TextureCacheHousekeeping& textureCacheHousekeeping() {
    return host::port<TextureCacheHousekeeping>();
}

// With `force`, or in low-memory mode (config().low_memory): the texture
// cache drops its orphan entries and freed memory goes back to the system.
// Otherwise nothing.
void cleanMemory(bool force);

// When config().trackMemoryUsage is set: a forced clean, then the report,
// one log line per item between its two banner lines: the memory figures;
// with `objects_count` the live objects and a "Count=" line per texture
// cache entry; with `leaks` the leak report; with `histogram` the
// allocation histogram. Otherwise nothing.
void generateMemoryReport();

}  // namespace cragholm

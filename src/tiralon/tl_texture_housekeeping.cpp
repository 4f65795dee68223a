/*
 * Passes the memory housekeeping's requests on to the graphics manager, and copies each cached
 * entry's path and allocation count into a fresh list.
 */
#include "tiralon/tl_texture_housekeeping.hpp"

#include "tiralon/tl_graphics_manager.hpp"

namespace cragholm {

void TLTextureHousekeeping::cleanOrphans() {
    graphicsManager().cleanOrphans();
}

std::vector<TextureCacheHousekeeping::Entry> TLTextureHousekeeping::entries() const {
    std::vector<Entry> out;
    for (const auto& e : graphicsManager().gfx())
        out.push_back({e->path, e->alloc_count});
    return out;
}

}  // namespace cragholm

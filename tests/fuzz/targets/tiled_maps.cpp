// Tiled editor XML maps: any text loads as a map (perhaps empty, with a log
// line) and every layer holds only tile numbers without their flip bits.
#include "fuzz/fuzz_target.hpp"
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(tiled_maps) {
    TLMap map;
    // No folder: an external tileset is never looked up on disk.
    TLTiledMapParser::loadText(map, fuzz::text(data, size), "");
    for (const auto& layer : map.layers)
        for (auto t : layer->getTiles())
            fuzz::check((t & kTiledFlipBits) == 0, "a tile number keeps a flip bit");
}

}  // namespace cragholm

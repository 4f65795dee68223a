// The map editor's script-table export: any text loads as a map or is
// refused with a log line and loads nothing; every layer holds only tile
// numbers without their flip bits.
#include "fuzz/fuzz_target.hpp"
#include "tiralon/extras/maps/tl_script_table.hpp"
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"
#include "tiralon/extras/maps/tl_tiled_script_map_parser.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(tiled_script_maps) {
    const auto text = fuzz::text(data, size);
    const auto table = readScriptTable(text);
    fuzz::check(static_cast<bool>(table.table) == table.error.empty(),
                "a table comes with an error, or neither");
    TLMap map;
    TLTiledScriptMapParser::loadText(map, text);
    if (!table.table)
        fuzz::check(map.layers.empty() && map.tilesets.empty() && map.objectgroups.empty(),
                    "a refused file loads something");
    for (const auto& layer : map.layers)
        for (auto t : layer->getTiles())
            fuzz::check((t & kTiledFlipBits) == 0, "a tile number keeps a flip bit");
}

}  // namespace cragholm

#pragma once
// The reader of the Tiled editor's XML map files (TMX). Tile layers load
// from every layer format the editor writes: XML tiles, CSV and base64
// (plain, zlib or gzip); the flip bits are masked off the tile numbers.
// External tilesets (.tsx) load only from under the map's own folder; their
// image, named relative to the tileset's file, is kept relative to the map's
// folder like every other tileset image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tiralon/extras/maps/tl_map.hpp"

namespace pugi {
class xml_node;
}

namespace cragholm {

class TLTiledMapParser {
  public:
    // At most this many tiles in one map (one layer of 4096 x 4096).
    static constexpr std::size_t kMaxMapTiles = std::size_t{1} << 24;

    // Fills the map from a file read through the file-system port. A
    // missing or malformed file is logged and leaves the map empty.
    static TLMap& load(TLMap& map, const std::string& fileName);
    // The same from the text of a document; `folder` is where external
    // tilesets are looked for ("": nowhere, they are logged and skipped) and
    // becomes the map's folder.
    static TLMap& loadText(TLMap& map, const std::string& text, const std::string& folder);
};

// The bits of a tile number that flip or rotate the tile, not part of its
// number.
inline constexpr std::uint32_t kTiledFlipBits = 0xF0000000u;

// The tile number a layer cell of a map file holds, without its flip bits:
// the one place they are masked, so a layer's tiles never carry them.
inline constexpr std::uint32_t tiledTileNumber(std::uint64_t cell) {
    return static_cast<std::uint32_t>(cell) & ~kTiledFlipBits;
}

}  // namespace cragholm

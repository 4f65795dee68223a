#pragma once
// Loads a map file made with the Tiled map editor into a new map for the
// current screen.
#include <memory>
#include <string>

#include "tiralon/extras/maps/tl_map.hpp"

namespace cragholm {

class TLMapFactory {
  public:
    // The editor's XML format (TMX) and its script-table export.
    static constexpr const char* TILED = "tiled";
    static constexpr const char* TILEDSCRIPT = "tiledscript";

    // The type a file's name asks for: TILED for ".tmx", TILEDSCRIPT for
    // ".lua", "" for any other.
    static std::string typeForFile(const std::string& fileName);

    // A new map filled by the reader of `type` (any other type is logged and
    // leaves the map empty), given the factory's current screen and the
    // screen layer its drawables go on. The draw mode is not applied.
    static std::shared_ptr<TLMap> loadMap(const std::string& type, const std::string& fileName,
                                          const std::string& drawMode,
                                          const std::string& screenLayer);
    // The same with the type the file's name asks for.
    static std::shared_ptr<TLMap> loadMap(const std::string& fileName,
                                          const std::string& screenLayer);
};

}  // namespace cragholm

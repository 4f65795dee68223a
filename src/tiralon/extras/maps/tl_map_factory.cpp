/*
 * Turns a file name or an explicit type into a filled map bound to the current screen. The short
 * loadMap derives the type from the name and hands over to the long one, which picks the parser.
 */
#include "tiralon/extras/maps/tl_map_factory.hpp"

#include "core/log.hpp"
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"
#include "tiralon/extras/maps/tl_tiled_script_map_parser.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {

// The match is case-sensitive: "a.tmx" is recognised, "a.TMX" is not and ends in the unknown-type
// warning.
std::string TLMapFactory::typeForFile(const std::string& fileName) {
    if (fileName.ends_with(".tmx")) return TILED;
    if (fileName.ends_with(".lua")) return TILEDSCRIPT;
    return "";
}

std::shared_ptr<TLMap> TLMapFactory::loadMap(const std::string& type, const std::string& fileName,
                                             const std::string&, const std::string& screenLayer) {
    auto map = TLMap::create();
    if (type == TILED) {
        TLTiledMapParser::load(*map, fileName);
    } else if (type == TILEDSCRIPT) {
        TLTiledScriptMapParser::load(*map, fileName);
    } else {
        print("[WARN] TLMapFactory: unknown map type", type, "for", fileName);
    }
    // Must follow the parser, because init reaches only the layers already in the map.
    map->init(TLFactory::getCurrentScreen(), screenLayer);
    return map;
}

std::shared_ptr<TLMap> TLMapFactory::loadMap(const std::string& fileName,
                                             const std::string& screenLayer) {
    return loadMap(typeForFile(fileName), fileName, "", screenLayer);
}

}  // namespace cragholm

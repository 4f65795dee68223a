#pragma once
// The reader of the Tiled editor's script-table export: a file that returns
// one table literal with the map's fields, its tilesets and its layers. The
// file is read as literals only (tl_script_table.hpp), never run; a file
// with anything else in it is logged and loads nothing. Tile layers and
// object groups are read; other layer kinds are skipped.
#include <string>

#include "tiralon/extras/maps/tl_map.hpp"

namespace cragholm {

class TLTiledScriptMapParser {
  public:
    // Fills the map from a file read through the file-system port. A
    // missing, refused or malformed file is logged and leaves the map empty.
    static TLMap& load(TLMap& map, const std::string& fileName);
    // The same from the text of a file.
    static TLMap& loadText(TLMap& map, const std::string& text);
};

}  // namespace cragholm

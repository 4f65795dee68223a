#pragma once
// A map made in the Tiled map editor: its attributes and properties, its
// tilesets, its tile layers in file order and its object groups. The
// loaders (tl_tiled_map_parser.hpp) fill it.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tiralon/extras/maps/tl_map_layer.hpp"
#include "tiralon/extras/maps/tl_map_object.hpp"
#include "tiralon/extras/maps/tl_map_tileset.hpp"
#include "tiralon/extras/maps/tl_map_value.hpp"

namespace cragholm {

inline constexpr const char* MAP_DRAW_MODE_FULLIMAGE = "FullImage";
inline constexpr const char* MAP_DRAW_MODE_BIGTILED = "BigTiled";
inline constexpr const char* MAP_DRAW_MODE_TESSELLATED = "Tessellated";

class TLMap {
  public:
    // `width`, `height` (in tiles), `tilewidth`, `tileheight`,
    // `orientation` and every other attribute of the map, as read.
    TLMapRecord attributes;
    TLMapRecord properties;
    int propertiesSize = 0;
    std::vector<std::shared_ptr<TLMapTileset>> tilesets;
    std::vector<std::shared_ptr<TLMapLayer>> layers;
    std::vector<std::shared_ptr<TLMapObjectGroup>> objectgroups;
    std::string drawMode;
    // The folder of the map's file: tileset images are named relative to
    // it and are read only from under it.
    std::string folder;
    // Where the map was last drawn.
    double mapx = 0, mapy = 0;

    // Forgets everything a loader filled in.
    void reset();

    void setDrawMode(const std::string& mode) { drawMode = mode; }
    const std::vector<std::shared_ptr<TLMapLayer>>& getLayers() const { return layers; }
    int getLayersSize() const { return static_cast<int>(layers.size()); }
    int getObjectGroupSize() const { return static_cast<int>(objectgroups.size()); }
    int getTilesetSize() const { return static_cast<int>(tilesets.size()); }
    std::string getOrientation() const;
    int getCols() const;
    int getRows() const;
    double getTileWidth() const;
    double getTileHeight() const;
    std::shared_ptr<TLMapTileset> getTileset(int index) const;
    const TLMapRecord& getProperties() const { return properties; }
    std::pair<double, double> getLoc() const { return {mapx, mapy}; }
    // "" when the map has no such property.
    std::string getProperty(const std::string& key) const;
    // The first of that name, or null.
    std::shared_ptr<TLMapTileset> getFirstTilesetByName(const std::string& name) const;
    std::shared_ptr<TLMapLayer> getFirstLayerByName(const std::string& name) const;
    std::shared_ptr<TLMapObjectGroup> getFirstObjectGroupByName(const std::string& name) const;
    std::shared_ptr<TLMapLayer> getLayerByName(const std::string& name) const {
        return getFirstLayerByName(name);
    }

    // The cell (row, column) under a point, with the tile size of the
    // tileset and the size of the first layer, the map drawn at its
    // location. A point on a border belongs to the lower column or row.
    std::optional<std::pair<int, int>> getRowAndColFromCoordinates(double x, double y,
                                                                   int tileset = 0) const;

    // The distance between a and b.
    static double getDelta(double a, double b) { return a > b ? a - b : b - a; }
    static std::string getType() { return "TLMap"; }
};

// Logs a layer: one line per row of "[%3d]" cells, then its name, tile
// count, size, opacity and properties.
void printToAscii(const TLMapLayer& layer);

}  // namespace cragholm

#pragma once
// A map made in the Tiled map editor: its attributes and properties, its
// tilesets, its tile layers in file order and its object groups. The
// loaders (tl_tiled_map_parser.hpp) fill it; the factory
// (tl_map_factory.hpp) loads one for a screen.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tiralon/extras/maps/tl_map_layer.hpp"
#include "tiralon/extras/maps/tl_map_object.hpp"
#include "tiralon/extras/maps/tl_map_tileset.hpp"
#include "tiralon/extras/maps/tl_map_value.hpp"
#include "tiralon/tl_map_node.hpp"

namespace cragholm {

inline constexpr const char* MAP_DRAW_MODE_FULLIMAGE = "FullImage";
inline constexpr const char* MAP_DRAW_MODE_BIGTILED = "BigTiled";
inline constexpr const char* MAP_DRAW_MODE_TESSELLATED = "Tessellated";

class TLBody;
class TLScreen;

// A display object of kind "TLMap": its layers drawn on one screen layer,
// each as one grid, placed at the map position (mapx, mapy). Writing `x`
// draws the map at (x, mapy) with tileset 0, writing `y` at (mapx, y);
// reading them gives the map position.
class TLMap final : public TLMapNode {
  public:
    TLMap() = default;
    static std::shared_ptr<TLMap> create() { return std::make_shared<TLMap>(); }

    // `width`, `height` (in tiles), `tilewidth`, `tileheight`,
    // `orientation` and every other attribute of the map, as read, and
    // every other field written (setField).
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
    // Where the physics bodies were last moved to, whether the first
    // drawing has happened, and whether the bodies have been moved yet.
    double lastX = 0, lastY = 0;
    bool physicsIsStarted = false;
    bool movePhysicsFirstCall = true;
    bool visible = true;
    // The bodies made from the object groups, in the order made.
    std::vector<std::shared_ptr<TLBody>> objectBodies;

    // Forgets everything a loader filled in.
    void reset();

    // Gives every layer the map, the screen and the screen layer (by id)
    // its drawable goes on.
    void init(const std::shared_ptr<TLScreen>& screen, const std::string& screenLayer);
    // Draws every layer, from index 0 up, at (x, y) with that tileset: a
    // layer builds its drawable (and its physical tiles' bodies) at its
    // first drawing. The first drawing also makes the object-group bodies.
    // Then the bodies move by the map's step since the last drawing.
    void drawMapAt(double x, double y, int tileset = 0);

    // Bodies for the object groups, every group and object in order: an
    // object of type "body" gets a body of its rectangle (of the type its
    // property "bodyType" names, "static" without one); an object of type
    // "point" with a property "vertices" (names separated by ",") gets a
    // static body whose one fixture is the polygon of the points of those
    // names in its group (each name's objects in group order). Each is
    // flagged as coming from the object layer. Nothing without a started
    // physics world.
    void createPhysicBodiesFromObjectLayer();
    // The first call moves the map's object-group bodies by (dx, dy) (the
    // tiles' bodies were made where the map is drawn); every later call
    // moves every body of the physics world, the world scrolling with the
    // map.
    void movePhysics(double dx, double dy);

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
    // "" when the map has no such property.
    std::string getProperty(const std::string& key) const;
    // The first of that name, or null.
    std::shared_ptr<TLMapTileset> getFirstTilesetByName(const std::string& name) const;
    std::shared_ptr<TLMapLayer> getFirstLayerByName(const std::string& name) const;
    std::shared_ptr<TLMapObjectGroup> getFirstObjectGroupByName(const std::string& name) const;
    std::shared_ptr<TLMapLayer> getLayerByName(const std::string& name) const {
        return getFirstLayerByName(name);
    }
    // Any other field of the map: written as given, read as stored
    // (nothing when absent).
    void setField(const std::string& key, TLMapValue value) { attributes[key] = std::move(value); }
    std::optional<TLMapValue> getField(const std::string& key) const {
        return field(attributes, key);
    }

    // The cell (row, column) under a point, with the tile size of the
    // tileset and the size of the first layer, the map drawn at its
    // location. A point on a border belongs to the lower column or row.
    std::optional<std::pair<int, int>> getRowAndColFromCoordinates(double x, double y,
                                                                   int tileset = 0) const;

    // The distance between a and b.
    static double getDelta(double a, double b) { return a > b ? a - b : b - a; }

    // --- as a display object ---
    double x() override { return mapx; }
    double y() override { return mapy; }
    void assignX(double v) override { drawMapAt(v, mapy); }
    void assignY(double v) override { drawMapAt(mapx, v); }
    // Every layer's drawable shown or hidden.
    void assignVisible(bool v) override { setVisible(v); }
    void setVisible(bool v) override;
    // Every layer's alpha and draw priority.
    void setAlpha(double a) override;
    void setLevel(int level) override;
    // Removes every layer (with its physical tiles' pictures and bodies),
    // the object-group bodies and every tileset, leaves the parent group and
    // forgets the lists.
    void remove() override;
    // The first layer's drawable (none before the first drawing).
    host::Prop* getProp() const override;
    std::vector<host::Prop*> getAllProps() const override;
    std::pair<double, double> getLoc() const override { return {mapx, mapy}; }
    void setMapLoc(double x, double y) override {
        mapx = x;
        mapy = y;
    }
};

// Logs a layer: one line per row of "[%3d]" cells, then its name, tile
// count, size, opacity and properties.
void printToAscii(const TLMapLayer& layer);

}  // namespace cragholm

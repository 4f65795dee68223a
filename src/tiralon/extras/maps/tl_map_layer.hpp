#pragma once
// One tile layer of a tiled map: its tile numbers row by row, its
// attributes and properties, and, once first drawn, its drawable: one grid
// prop showing every cell over the tileset's tile deck.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/grid.hpp"
#include "tiralon/extras/maps/tl_map_value.hpp"

namespace cragholm {

class TLMap;
class TLMapTileset;
class TLObject;
class TLScreen;

class TLMapLayer {
  public:
    // `name`, `width`, `height`, `opacity` and the rest, as read.
    TLMapRecord attributes;
    // Index = row * width + column; 0 is an empty cell.
    std::vector<std::uint32_t> tiles;
    TLMapRecord properties;
    int propertiesSize = 0;

    std::string getName() const;
    const std::vector<std::uint32_t>& getTiles() const { return tiles; }
    int getTilesCount() const { return static_cast<int>(tiles.size()); }
    // Whole numbers from 0 up, whatever the file says.
    int getCols() const;
    int getRows() const;
    // The most cells a layer is drawn with: one of 4096 x 4096.
    static constexpr long long kMaxCells = 1LL << 24;
    // The columns and rows the layer is drawn, searched and printed with:
    // its size, or 0 by 0 when it has no cells or more than kMaxCells.
    std::pair<int, int> drawnSize() const;
    bool tooLarge() const;
    // 1 when the layer has none.
    double getOpacity() const;
    // The tile number at (row, col); 0 outside the layer.
    std::uint32_t getTilesAt(int row, int col) const;
    const TLMapRecord& getProperties() const { return properties; }
    // Nothing when the layer has no such property.
    std::optional<TLMapValue> getProperty(const std::string& key) const;

    // --- drawing ---
    // The map it belongs to and the screen layer its drawable goes on.
    void init(const std::shared_ptr<TLMap>& map, const std::shared_ptr<TLScreen>& screen,
              const std::string& screenLayer);
    // Builds the drawable over the tileset (once): a grid of the layer's
    // size in cells of the tileset's tiles, filled row by row with the tile
    // numbers, physical tiles (those the tileset gives "isPhysical") left
    // empty; placed at (0, 0) on the screen layer.
    void initLayer(const TLMapTileset& tileset);
    // Builds the drawable when there is none, with the pictures and bodies
    // of the physical tiles, then places it at (x, y), the grid's top-left
    // corner. Every draw mode draws so.
    void drawLayerAt(double x, double y, TLMapTileset& tileset, const std::string& drawMode = "");
    // The drawable's priority and alpha (tint (v, v, v, v)); kept for a
    // drawable made later.
    void setLevel(int level);
    void setAlpha(double value);
    void setVisible(bool visible);
    const std::shared_ptr<host::GridProp>& getProp() const { return prop; }
    const std::shared_ptr<host::Grid>& getGrid() const { return grid; }
    // The cell under a point, as the map finds it (nothing without a map).
    std::optional<std::pair<int, int>> getRowAndColFromCoordinates(double x, double y,
                                                                   int tileset = 0) const;
    // The property record of the tile under a point, or null.
    const TLMapRecord* getTilePropertiesAt(double x, double y, int tileset = 0) const;
    // No drawing mode records rendered tiles.
    bool isRenderedTile(int, int) const { return false; }
    // Takes the drawable off its screen layer and forgets it, the map and
    // the screen.
    void remove();
    void printToAscii() const;

    // The cells whose tile the tileset marks "isPhysical", columns from 0
    // outward and, within a column, rows from 0 downward: what becomes
    // images and bodies of the physics world.
    struct PhysicalCell {
        int col, row;
        std::uint32_t tile;
    };
    std::vector<PhysicalCell> physicalCells(const TLMapTileset& tileset) const;

    // A physical tile: its picture, centred on its cell and shown on the
    // layer's screen layer, and the tile's fixture properties as read.
    struct PhysicalTile {
        std::shared_ptr<TLObject> image;
        std::optional<TLMapValue> restitution, density, friction, sensor, groupIndex, shape;
        std::string type = "dynamic";
    };
    // Makes the pictures of the physical tiles, the map drawn at (x, y): a
    // tile whose picture cannot be cut from the image gets a blank one of
    // the tile's size (logged), so that it still gets its body.
    void drawPhysics(double x, double y, TLMapTileset& tileset);
    // Gives every physical tile picture its body, in the order of the
    // pictures (nothing without a started physics world).
    void createPhysicBodies();
    std::vector<PhysicalTile> imagesToBePhysical;

    std::weak_ptr<TLMap> parentMap;
    std::weak_ptr<TLScreen> screen;
    std::string screenLayer;
    std::shared_ptr<host::GridProp> prop;
    std::shared_ptr<host::Grid> grid;
    std::optional<double> alpha;
    std::optional<int> level;
    bool visible = true;
};

}  // namespace cragholm

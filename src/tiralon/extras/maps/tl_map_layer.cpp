/*
 * Turns a layer's tile numbers into one grid drawable, leaving physical tiles to separate pictures
 * with bodies. The first drawLayerAt builds all of this, and later calls only move the drawable.
 * Level, alpha and visibility are remembered as well as applied, so they can be set before the
 * drawable exists. The map and screen are held weakly, so the layer keeps neither alive.
 */
#include "tiralon/extras/maps/tl_map_layer.hpp"

#include "core/log.hpp"
#include "tiralon/extras/maps/tl_map.hpp"
#include "tiralon/extras/maps/tl_map_tileset.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm {

namespace {
// Tile 0 is an empty cell and is ruled out before the tileset is asked.
bool isPhysical(const TLMapTileset& tileset, std::uint32_t tile) {
    return tile != 0 && tileset.getPropertyValueForTile(static_cast<int>(tile), "isPhysical");
}
}  // namespace

std::string TLMapLayer::getName() const {
    auto v = field(attributes, "name");
    return v ? asText(*v) : std::string();
}

int TLMapLayer::getCols() const {
    auto v = field(attributes, "width");
    return v ? asCount(asNumber(*v)) : 0;
}

int TLMapLayer::getRows() const {
    auto v = field(attributes, "height");
    return v ? asCount(asNumber(*v)) : 0;
}

std::pair<int, int> TLMapLayer::drawnSize() const {
    const int cols = getCols(), rows = getRows();
    // An oversized layer counts as empty, which keeps the loops over cells and the grid allocation
    // bounded. 4096 by 4096 is exactly the limit and still passes; 5000 by 5000 gives {0, 0}.
    if (cols == 0 || rows == 0 || tooLarge()) return {0, 0};
    return {cols, rows};
}

bool TLMapLayer::tooLarge() const {
    // Widened before multiplying: 100000 by 100000 would overflow an int.
    return static_cast<long long>(getCols()) * getRows() > kMaxCells;
}

double TLMapLayer::getOpacity() const {
    auto v = field(attributes, "opacity");
    return v ? asNumber(*v) : 1.0;
}

std::uint32_t TLMapLayer::getTilesAt(int row, int col) const {
    const int cols = getCols();
    // The column must be checked on its own, as one past the right edge would otherwise read the
    // next row's first tile. Rows past the end are caught by the size test below, which also
    // yields 0 for cells missing from a short tile list. With 10 columns, row 1, column 2 is index
    // 12.
    if (row < 0 || col < 0 || col >= cols) return 0;
    const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                   static_cast<std::size_t>(col);
    return i < tiles.size() ? tiles[i] : 0;
}

std::optional<TLMapValue> TLMapLayer::getProperty(const std::string& key) const {
    return field(properties, key);
}

void TLMapLayer::init(const std::shared_ptr<TLMap>& map, const std::shared_ptr<TLScreen>& s,
                      const std::string& layerId) {
    parentMap = map;
    screen = s;
    screenLayer = layerId;
}

void TLMapLayer::initLayer(const TLMapTileset& tileset) {
    // The existing drawable is kept, even if another tileset is passed later.
    if (prop) return;
    const auto [cols, rows] = drawnSize();
    if (tooLarge())
        print("[WARN] TLMapLayer: layer", getName(), "too large to draw:", getCols(), "by",
              getRows());
    grid =
        std::make_shared<host::Grid>(cols, rows, tileset.getTileWidth(), tileset.getTileHeight());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const auto tile = getTilesAt(r, c);
            // The grid takes the column first, getTilesAt the row first. A physical cell is left
            // empty because its own picture shows the tile; filling it would draw the tile twice.
            grid->setTile(c, r, isPhysical(tileset, tile) ? 0 : tile);
        }
    prop = std::make_shared<host::GridProp>();
    prop->setDeck(tileset.getTileDeck2D());
    prop->setGrid(grid);
    prop->setLoc(0, 0);
    // Applies what was set before the drawable existed; an unset level or alpha leaves the
    // drawable's default.
    if (level) prop->setPriority(*level);
    if (alpha) prop->setColor(*alpha, *alpha, *alpha, *alpha);
    prop->setVisible(visible);
    if (auto s = screen.lock()) {
        auto it = s->layers.find(screenLayer);
        if (it != s->layers.end() && it->second)
            it->second->insertProp(prop);
        else
            print("[WARN] TLMapLayer: no screen layer", screenLayer, "for the map layer",
                  getName());
    }
}

void TLMapLayer::drawLayerAt(double x, double y, TLMapTileset& tileset, const std::string&) {
    // Runs once per drawable. The pictures come before the bodies, since each body is attached to
    // a picture.
    if (!prop) {
        initLayer(tileset);
        drawPhysics(x, y, tileset);
        createPhysicBodies();
    }
    prop->setLoc(x, y);
}

void TLMapLayer::setLevel(int l) {
    level = l;
    if (prop) prop->setPriority(l);
}

void TLMapLayer::setAlpha(double v) {
    alpha = v;
    if (prop) prop->setColor(v, v, v, v);
    for (const auto& tile : imagesToBePhysical)
        tile.image->setAlpha(v);
}

void TLMapLayer::setVisible(bool v) {
    visible = v;
    if (prop) prop->setVisible(v);
    for (const auto& tile : imagesToBePhysical)
        tile.image->setVisible(v);
}

std::optional<std::pair<int, int>> TLMapLayer::getRowAndColFromCoordinates(double x, double y,
                                                                           int tileset) const {
    auto map = parentMap.lock();
    return map ? map->getRowAndColFromCoordinates(x, y, tileset) : std::nullopt;
}

const TLMapRecord* TLMapLayer::getTilePropertiesAt(double x, double y, int tileset) const {
    auto map = parentMap.lock();
    auto cell = getRowAndColFromCoordinates(x, y, tileset);
    auto ts = map ? map->getTileset(tileset) : nullptr;
    // Null when the map is gone, the tileset index is out of range or the point lies outside the
    // grid.
    if (!cell || !ts) return nullptr;
    return ts->getPropertiesForTile(static_cast<int>(getTilesAt(cell->first, cell->second)));
}

void TLMapLayer::remove() {
    // A physical tile's picture takes its body with it.
    for (const auto& tile : imagesToBePhysical)
        tile.image->remove();
    imagesToBePhysical.clear();
    parentMap.reset();
    // The drawable must leave its screen layer before the pointer is dropped, as the layer is
    // found through it.
    if (prop && prop->layer()) prop->layer()->removeProp(prop.get());
    screen.reset();
    // Should anything else still hold the drawable, it no longer refers to the tileset's deck.
    if (prop) prop->setDeck(nullptr);
    prop.reset();
    grid.reset();
}

void TLMapLayer::printToAscii() const {
    cragholm::printToAscii(*this);
}

std::vector<TLMapLayer::PhysicalCell> TLMapLayer::physicalCells(const TLMapTileset& tileset) const {
    std::vector<PhysicalCell> out;
    const auto [cols, rows] = drawnSize();
    // Columns are the outer loop, unlike in the grid fill, and this sets the order of the result:
    // column 0, row 1 comes before column 1, row 0.
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            if (const auto tile = getTilesAt(r, c); isPhysical(tileset, tile))
                out.push_back({c, r, tile});
    return out;
}

}  // namespace cragholm

/*
 * Draws a loaded map and keeps its layers, tileset and physics bodies in step. After a loader has
 * filled the lists, init must hand each layer its map and screen before the first drawMapAt,
 * because layers build their drawables during that call. Each drawing stores the position in mapx
 * and mapy, which point lookups use as the grid's origin, while lastX and lastY remember how far
 * the bodies have followed. Visibility, alpha and level are passed on to the layers, and remove
 * tears everything down.
 */
#include "tiralon/extras/maps/tl_map.hpp"

#include <cstdio>

#include "core/log.hpp"
#include "tiralon/extras/maps/tl_map_paths.hpp"
#include "tiralon/extras/physics/tl_body.hpp"
#include "tiralon/tl_group.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm {

namespace {

// Names need not be unique: the earliest entry in list order wins. Entries are dereferenced
// unchecked, so the lists must hold no null pointers.
template <class T>
std::shared_ptr<T> firstNamed(const std::vector<std::shared_ptr<T>>& list,
                              const std::string& name) {
    for (const auto& e : list)
        if (e->getName() == name) return e;
    return nullptr;
}

// An absent attribute counts as 0, so a map without a width reports 0 columns.
double numberField(const TLMapRecord& r, const std::string& key) {
    auto v = field(r, key);
    return v ? asNumber(*v) : 0;
}

// The first index i from 0 below count with size * i + origin <= p <=
// size * (i + 1) + origin.
std::optional<int> cellAlong(double p, double size, double origin, int count) {
    // Both ends of a cell are inclusive, so a shared border matches two cells and the upward scan
    // settles on the lower one. With size 32 and origin 0, p = 32 gives index 0 and p = 33 gives
    // index 1.
    for (int i = 0; i < count; ++i)
        if (size * i + origin <= p && p <= size * (i + 1) + origin) return i;
    return std::nullopt;
}

}  // namespace

// Clears the loaded data only; the map position and the physics state stay as they are.
void TLMap::reset() {
    attributes.clear();
    properties.clear();
    propertiesSize = 0;
    tilesets.clear();
    layers.clear();
    objectgroups.clear();
}

std::string TLMap::getOrientation() const {
    auto v = field(attributes, "orientation");
    return v ? asText(*v) : std::string();
}
int TLMap::getCols() const {
    return asCount(numberField(attributes, "width"));
}
int TLMap::getRows() const {
    return asCount(numberField(attributes, "height"));
}
double TLMap::getTileWidth() const {
    return numberField(attributes, "tilewidth");
}
double TLMap::getTileHeight() const {
    return numberField(attributes, "tileheight");
}

std::shared_ptr<TLMapTileset> TLMap::getTileset(int index) const {
    if (index < 0 || index >= getTilesetSize()) return nullptr;
    return tilesets[static_cast<std::size_t>(index)];
}

std::string TLMap::getProperty(const std::string& key) const {
    auto v = field(properties, key);
    return v ? asText(*v) : std::string();
}

std::shared_ptr<TLMapTileset> TLMap::getFirstTilesetByName(const std::string& name) const {
    return firstNamed(tilesets, name);
}
std::shared_ptr<TLMapLayer> TLMap::getFirstLayerByName(const std::string& name) const {
    return firstNamed(layers, name);
}
std::shared_ptr<TLMapObjectGroup> TLMap::getFirstObjectGroupByName(const std::string& name) const {
    return firstNamed(objectgroups, name);
}

std::optional<std::pair<int, int>> TLMap::getRowAndColFromCoordinates(double x, double y,
                                                                      int tileset) const {
    // The cell size comes from the chosen tileset, not from the map's own tile size. With 32 by 32
    // tiles and the map at (100, 50), the point (170, 60) lies in column 2 (164 to 196) and row 0
    // (50 to 82), so the result is {0, 2}, row first.
    auto ts = getTileset(tileset);
    if (!ts || layers.empty()) return std::nullopt;
    const auto [cols, rows] = layers.front()->drawnSize();
    auto col = cellAlong(x, ts->getTileWidth(), mapx, cols);
    if (!col) return std::nullopt;
    auto row = cellAlong(y, ts->getTileHeight(), mapy, rows);
    if (!row) return std::nullopt;
    return std::pair{*row, *col};
}

void TLMap::init(const std::shared_ptr<TLScreen>& screen, const std::string& screenLayer) {
    // A map not held by a shared pointer gives its layers no map.
    auto self = std::static_pointer_cast<TLMap>(weak_from_this().lock());
    for (const auto& layer : layers)
        layer->init(self, screen, screenLayer);
}

void TLMap::drawMapAt(double x, double y, int tileset) {
    // Stored before the tileset check, so the map position changes even when nothing can be drawn.
    // lastX and lastY are not touched on that path, so the next successful drawing moves the
    // bodies by the whole distance.
    mapx = x;
    mapy = y;
    auto ts = getTileset(tileset);
    if (!ts) {
        if (!layers.empty()) print("[WARN] TLMap: no tileset", tileset, "to draw the map with");
        return;
    }
    // True as soon as one layer has no drawable yet; the tileset image is needed only for
    // building, not for moving finished grids.
    bool building = false;
    for (const auto& layer : layers)
        building = building || !layer->getProp();
    // This has to come before the layers are drawn, since a layer takes the tileset's deck while
    // building its drawable.
    if (building && !ts->getTileDeck2D()) {
        const auto path = mapFileUnder(folder, ts->getImage());
        if (path)
            ts->updateImageSource(*path);
        else
            print("[WARN] TLMap: refused tileset image path", ts->getImage());
    }
    for (const auto& layer : layers)
        layer->drawLayerAt(x, y, *ts, drawMode);
    // The flag lets the object-group bodies be made once, however often the map is redrawn. They
    // must exist before the step below moves them.
    if (!physicsIsStarted) {
        physicsIsStarted = true;
        createPhysicBodiesFromObjectLayer();
    }
    // Bodies are moved by differences, not to absolute positions. lastX and lastY start at 0, so
    // drawing at (10, 5) and then at (12, 5) gives the steps (10, 5) and (2, 0).
    movePhysics(x - lastX, y - lastY);
    lastX = x;
    lastY = y;
}

void TLMap::setVisible(bool v) {
    visible = v;
    for (const auto& layer : layers)
        layer->setVisible(v);
}

void TLMap::setAlpha(double a) {
    for (const auto& layer : layers)
        layer->setAlpha(a);
}

void TLMap::setLevel(int level) {
    for (const auto& layer : layers)
        layer->setLevel(level);
}

void TLMap::remove() {
    // The parent group may hold the last reference.
    auto keep = weak_from_this().lock();
    // Layers go before the tilesets, so that each drawable has let go of its deck by the time the
    // tilesets are removed.
    for (const auto& layer : layers)
        layer->remove();
    // Bodies left in the world would still collide and move with the next
    // map drawn.
    for (const auto& body : objectBodies)
        body->remove();
    objectBodies.clear();
    if (auto group = getParentGroup(); group && group->getType() == "TLGroup") {
        group->removeChild(idInGroup);
        parentGroup_.reset();
        idInGroup = 0;
    }
    for (const auto& ts : tilesets)
        ts->remove();
    layers.clear();
    tilesets.clear();
    objectgroups.clear();
}

// The pointer is not owning: the layer holds the drawable and drops it in its remove.
host::Prop* TLMap::getProp() const {
    return layers.empty() ? nullptr : layers.front()->getProp().get();
}

std::vector<host::Prop*> TLMap::getAllProps() const {
    std::vector<host::Prop*> out;
    for (const auto& layer : layers)
        if (layer->getProp()) out.push_back(layer->getProp().get());
    return out;
}

void printToAscii(const TLMapLayer& layer) {
    const auto [cols, rows] = layer.drawnSize();
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
            // The largest 32-bit tile number has 10 digits, which with brackets and terminator
            // takes 13 bytes, so 16 are enough.
            char cell[16];
            std::snprintf(cell, sizeof cell, "[%3u]", layer.getTilesAt(r, c));
            line += cell;
        }
        print(line);
    }
    print("name:", layer.getName());
    print("tiles:", layer.getTilesCount());
    print("cols:", layer.getCols(), "rows:", layer.getRows());
    print("opacity:", layer.getOpacity());
    for (const auto& [key, value] : layer.getProperties())
        print(key, "=", asText(value));
}

}  // namespace cragholm

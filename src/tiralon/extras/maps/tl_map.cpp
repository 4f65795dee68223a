#include "tiralon/extras/maps/tl_map.hpp"

#include <cstdio>

#include "core/log.hpp"

namespace cragholm {

namespace {

template <class T>
std::shared_ptr<T> firstNamed(const std::vector<std::shared_ptr<T>>& list,
                              const std::string& name) {
    for (const auto& e : list)
        if (e->getName() == name) return e;
    return nullptr;
}

double numberField(const TLMapRecord& r, const std::string& key) {
    auto v = field(r, key);
    return v ? asNumber(*v) : 0;
}

// The first index i from 0 below count with size * i + origin <= p <=
// size * (i + 1) + origin.
std::optional<int> cellAlong(double p, double size, double origin, int count) {
    for (int i = 0; i < count; ++i)
        if (size * i + origin <= p && p <= size * (i + 1) + origin) return i;
    return std::nullopt;
}

}  // namespace

void TLMap::reset() {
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
    return static_cast<int>(numberField(attributes, "width"));
}
int TLMap::getRows() const {
    return static_cast<int>(numberField(attributes, "height"));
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
    auto ts = getTileset(tileset);
    if (!ts || layers.empty()) return std::nullopt;
    const auto& first = *layers.front();
    auto col = cellAlong(x, ts->getTileWidth(), mapx, first.getCols());
    if (!col) return std::nullopt;
    auto row = cellAlong(y, ts->getTileHeight(), mapy, first.getRows());
    if (!row) return std::nullopt;
    return std::pair{*row, *col};
}

void printToAscii(const TLMapLayer& layer) {
    const int cols = layer.getCols();
    for (int r = 0; r < layer.getRows(); ++r) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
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

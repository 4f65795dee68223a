#include "tiralon/extras/maps/tl_map_tileset.hpp"

namespace cragholm {

namespace {

double numberField(const TLMapRecord& r, const std::string& key) {
    auto v = field(r, key);
    return v ? asNumber(*v) : 0;
}

}  // namespace

std::string TLMapTileset::getName() const {
    auto v = field(attributes, "name");
    return v ? asText(*v) : std::string();
}
double TLMapTileset::getFirstGid() const {
    return numberField(attributes, "firstgid");
}
double TLMapTileset::getTileWidth() const {
    return numberField(attributes, "tilewidth");
}
double TLMapTileset::getTileHeight() const {
    return numberField(attributes, "tileheight");
}

const TLMapRecord* TLMapTileset::getPropertiesForTile(int n) const {
    auto it = tilesproperties.find(n - 1);
    return it == tilesproperties.end() ? nullptr : &it->second;
}

std::optional<TLMapValue> TLMapTileset::getPropertyValueForTile(int n,
                                                                const std::string& name) const {
    const auto* r = getPropertiesForTile(n);
    return r ? field(*r, name) : std::nullopt;
}

std::string TLMapTileset::getImage() const {
    auto v = field(image, "source");
    return v ? asText(*v) : std::string();
}
double TLMapTileset::getWidth() const {
    return numberField(image, "width");
}
double TLMapTileset::getHeight() const {
    return numberField(image, "height");
}

int TLMapTileset::tilesCols() const {
    const double tw = getTileWidth();
    return tw > 0 ? static_cast<int>(getWidth() / tw) : 0;
}
int TLMapTileset::tilesRows() const {
    const double th = getTileHeight();
    return th > 0 ? static_cast<int>(getHeight() / th) : 0;
}

std::optional<std::pair<int, int>> TLMapTileset::tileCell(int n) const {
    const int c = tilesCols();
    if (n <= 0 || c <= 0) return std::nullopt;
    const int row = (n + c - 1) / c - 1;
    const int col = n % c == 0 ? c - 1 : n % c - 1;
    return std::pair{row, col};
}

}  // namespace cragholm

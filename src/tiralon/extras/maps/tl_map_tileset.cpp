/*
 * Answers questions about one tileset from its loosely typed records and turns tile numbers into
 * places in its image. updateImageSource has to run before tiles can be cut: it takes a deck from
 * the shared texture cache and writes the path and size into the image record. tilesCols,
 * tilesRows and tileCell work the grid out from that record. getTileImage loads the same path
 * again as a picture of its own and copies single tiles from it. remove gives the cache use back
 * and empties the image record.
 */
#include "tiralon/extras/maps/tl_map_tileset.hpp"

#include "core/log.hpp"
#include "host/sdl/texture.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {

// A missing field and one that does not read as a number both give 0, which the grid methods take
// as no tile size.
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

// The pointer leads into tilesproperties and holds until that record is erased.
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

// A partial column at the right edge is dropped: 100 pixels with tiles of 32 make 3 columns.
int TLMapTileset::tilesCols() const {
    const double tw = getTileWidth();
    return tw > 0 ? asCount(getWidth() / tw) : 0;
}
int TLMapTileset::tilesRows() const {
    const double th = getTileHeight();
    return th > 0 ? asCount(getHeight() / th) : 0;
}

std::optional<std::pair<int, int>> TLMapTileset::tileCell(int n) const {
    const int c = tilesCols();
    if (n <= 0 || c <= 0) return std::nullopt;
    // Adding c - 1 rounds the division up. With 4 columns, tile 4 gives row 7 / 4 - 1 = 0 and
    // column 3, and tile 5 gives row 8 / 4 - 1 = 1 and column 0.
    const int row = (n + c - 1) / c - 1;
    const int col = n % c == 0 ? c - 1 : n % c - 1;
    return std::pair{row, col};
}

void TLMapTileset::updateImageSource(const std::string& path) {
    auto& cache = graphicsManager();
    // The same picture cached as a single image is no tileset: it would show
    // whole in every cell.
    auto entry = cache.getGfxByPath(path);
    if (entry && dynamic_cast<const host::TileDeck*>(entry->deck.get()))
        ++entry->alloc_count;
    else
        entry = cache.allocateTileset(path, asCount(getTileWidth()), asCount(getTileHeight()));
    const auto* tiles = static_cast<const host::TileDeck*>(entry->deck.get());
    if (!tiles->texture()) print("[WARN] TLMapTileset: cannot load the tileset image", path);
    image["source"] = path;
    image["width"] = static_cast<double>(entry->width.value_or(0));
    image["height"] = static_cast<double>(entry->height.value_or(0));
    tileDeck = entry->deck;
}

std::shared_ptr<TLObject> TLMapTileset::getTileImage(int n) {
    // Only a path that went through updateImageSource has been checked.
    if (!tileDeck || getImage().empty()) return nullptr;
    // Loaded on the first call and kept. The size must be written before tileCell and tilesRows
    // run, since they derive the grid from it; after a failed load the next call tries again.
    if (!sourceImage_) {
        sourceImage_ = host::Image::load(getImage());
        if (!sourceImage_) return nullptr;
        image["width"] = static_cast<double>(sourceImage_->width());
        image["height"] = static_cast<double>(sourceImage_->height());
    }
    const auto cell = tileCell(n);
    // tileCell keeps the column inside the grid but knows no last row, so the row is checked here.
    if (!cell || cell->first >= tilesRows()) return nullptr;
    const int tw = asCount(getTileWidth()), th = asCount(getTileHeight());
    TLObject::CopyRectOptions rect;
    rect.srcXMin = cell->second * tw;
    rect.srcYMin = cell->first * th;
    rect.srcXMax = rect.srcXMin + tw;
    rect.srcYMax = rect.srcYMin + th;
    auto tile = TLObject::create();
    if (!tile->initCopyRect(sourceImage_, rect)) return nullptr;
    return tile;
}

void TLMapTileset::remove() {
    sourceImage_.reset();
    // The entry is looked up by the deck, so this comes before the deck is let go. A second call
    // finds no deck and leaves the count alone.
    if (tileDeck) {
        if (auto entry = graphicsManager().getGfxByDeck(tileDeck)) --entry->alloc_count;
    }
    tileDeck.reset();
    image.clear();
}

}  // namespace cragholm

#pragma once
// One tileset of a tiled map: its attributes, its image, its own
// properties and the properties of its tiles.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/sdl/deck.hpp"

#include "tiralon/extras/maps/tl_map_value.hpp"

namespace cragholm {

namespace host {
class Image;
}
class TLObject;

class TLMapTileset {
  public:
    // `name`, `firstgid`, `tilewidth`, `tileheight` and the rest as read.
    TLMapRecord attributes;
    // `source`, `width`, `height` and any other attribute of the image.
    TLMapRecord image;
    TLMapRecord properties;
    int propertiesSize = 0;
    // Per tile, keyed by its number within the tileset counted from 0.
    std::map<int, TLMapRecord> tilesproperties;
    int blankTileId = 0;

    std::string getName() const;
    double getFirstGid() const;
    double getTileWidth() const;
    double getTileHeight() const;
    int getBlankTileId() const { return blankTileId; }
    void setBlankTileId(int id) { blankTileId = id; }
    // Tile n (from 1) uses the record keyed n - 1; nothing when there is none.
    std::optional<TLMapValue> getPropertyValueForTile(int n, const std::string& name) const;
    const TLMapRecord* getPropertiesForTile(int n) const;
    const std::map<int, TLMapRecord>& getAllTilesProperties() const { return tilesproperties; }
    // The image's source path and size in pixels.
    std::string getImage() const;
    double getWidth() const;
    double getHeight() const;
    // Columns and rows of tiles in the image (0 without a tile size).
    int tilesCols() const;
    int tilesRows() const;
    // Where tile n (from 1) lies in the image: row and column.
    std::optional<std::pair<int, int>> tileCell(int n) const;

    // The tile deck over the image file at `path` (a working-folder path),
    // from the texture cache: a new entry of tile-sized cells, or the cached
    // one with its use count raised. The image's source and size then come
    // from that entry. A picture that cannot be loaded is logged; its deck
    // draws nothing.
    void updateImageSource(const std::string& path);
    // The deck made by updateImageSource (null before).
    const std::shared_ptr<host::Deck>& getTileDeck2D() const { return tileDeck; }
    // A new display object showing tile n (from 1): one tile's rectangle of
    // the image, on no screen. The image is read once, from the path given
    // to updateImageSource, and gives the image size. Null when there is no
    // such path, the image cannot be read or n lies outside it.
    std::shared_ptr<TLObject> getTileImage(int n);
    // Forgets the image and the deck, giving the cache entry back.
    void remove();

    std::shared_ptr<host::Deck> tileDeck;

  private:
    std::shared_ptr<host::Image> sourceImage_;
};

}  // namespace cragholm

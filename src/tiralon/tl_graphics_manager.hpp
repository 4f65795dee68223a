#pragma once
// The program-wide cache of what display objects draw with: single images,
// tile decks (tilesets and animation strips), texture-packer atlases and
// fonts, in one ordered list, found by path or atlas frame name. Entries
// carry a use count; nothing is released until cleanOrphans. A deck still
// drawn by a prop stays alive after its entry is gone.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/base/port.hpp"
#include "host/sdl/deck.hpp"

namespace cragholm {

namespace host {
class Font;
}

struct TLGfxEntry {
    struct Size {
        double w = 0, h = 0;
    };
    std::string path;
    std::shared_ptr<host::Deck> deck;  // none for fonts
    std::shared_ptr<host::Font> font;  // fonts only
    std::optional<int> width, height;  // images, tilesets, strips
    bool isInAtlas = false;
    std::map<std::string, int> names;  // atlas: frame name to frame number (from 1)
    std::vector<Size> sizes;           // atlas: by frame number - 1
    int alloc_count = 1;
};

class TLGraphicsManager {
  public:
    using Entry = std::shared_ptr<TLGfxEntry>;

    // A single image: a quad of its pixel size centred on the origin.
    // Nothing (and no entry) for an empty path, a missing file or an empty
    // picture.
    struct DeckAndEntry {
        std::shared_ptr<host::Deck> deck;
        Entry entry;
    };
    std::optional<DeckAndEntry> allocateDeck2DGfx(const std::string& path);
    // A tileset for tiled maps: cells tileW by tileH over the unit rectangle.
    Entry allocateTileset(const std::string& path, int tileW, int tileH);
    // An animation strip of frames sx by sy pixels.
    std::shared_ptr<host::Deck> allocateTileDeck2DGfx(const std::string& path, int sx, int sy);
    // An atlas from its descriptor (JSON: a "frames" list).
    void allocateTexturePackerAtlas(const std::string& imagePath,
                                    const std::string& descriptorPath);
    struct Atlas {
        std::shared_ptr<host::QuadListDeck> deck;
        std::map<std::string, int> names;
        std::vector<TLGfxEntry::Size> sizes;
    };
    std::optional<Atlas> loadAtlas(const std::string& descriptorPath, const std::string& imagePath);
    // A font entry (count 1, never lowered). Null when the file cannot be read.
    std::shared_ptr<host::Font> allocateFont(const std::string& path);

    struct DeckLookup {
        std::shared_ptr<host::Deck> deck;
        std::optional<int> frame;  // atlas frame matches only
    };
    std::optional<DeckLookup> getDeckByPath(const std::string& path, bool raise = false);
    Entry getGfxByPath(const std::string& path, bool raise = false);
    Entry getGfxByDeck(const std::shared_ptr<host::Deck>& deck, bool raise = false);
    std::shared_ptr<host::Font> getFontByPath(const std::string& path);
    bool getAlreadyAllocated(const std::string& path);
    // Removes the last entry of that path, whatever its count.
    void deallocateGfx(const std::string& path);
    // Removes every entry whose count is 0 or below.
    void cleanOrphans();

    const std::vector<Entry>& gfx() const { return gfx_; }

  private:
    // The first entry matching the path or an atlas frame name.
    Entry find(const std::string& path, std::optional<int>* frame);
    std::vector<Entry> gfx_;
};

inline TLGraphicsManager& graphicsManager() {
    return host::port<TLGraphicsManager>();
}

}  // namespace cragholm

/*
 * Loads pictures, tile sheets, atlases and fonts and keeps them in one ordered list, gfx_, that
 * the lookups search from the front. An allocate call that succeeds appends a new entry without
 * checking for an old one, so a path can be held twice; a caller that wants to share looks it up
 * first. Entries start with a count of 1, a lookup with `raise` adds one, and lowering the count
 * is left to whoever holds the entry. cleanOrphans then drops entries at 0 or below, while
 * deallocateGfx ignores the count.
 */
#include "tiralon/tl_graphics_manager.hpp"

#include <filesystem>

#include "core/files.hpp"
#include "core/json.hpp"
#include "core/log.hpp"
#include "host/sdl/font.hpp"
#include "host/sdl/texture.hpp"

namespace cragholm {

namespace {
// File system errors land in ec and read as false instead of throwing; a directory is false too.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A cache entry for one picture file drawn through `deck`, allocated once.
std::shared_ptr<TLGfxEntry> pictureEntry(const std::string& path, int width, int height,
                                         std::shared_ptr<host::Deck> deck) {
    auto e = std::make_shared<TLGfxEntry>();
    e->path = path;
    e->width = width;
    e->height = height;
    e->deck = std::move(deck);
    e->isInAtlas = false;
    e->alloc_count = 1;
    return e;
}
}  // namespace

std::optional<TLGraphicsManager::DeckAndEntry> TLGraphicsManager::allocateDeck2DGfx(
    const std::string& path) {
    // The cheap tests come first, so the texture loader is not called for an empty path or a
    // missing file.
    if (path.empty() || !fileExists(path)) return std::nullopt;
    auto texture = host::Texture::load(path);
    if (!texture) return std::nullopt;
    const int w = texture->width(), h = texture->height();
    if (w <= 0 || h <= 0) return std::nullopt;
    // The quad is centred by halving the size: a 64 by 32 picture spans -32 to 32 and -16 to 16,
    // with the whole texture as its uv range.
    auto deck = std::make_shared<host::QuadDeck>(
        texture, host::Rect{-w / 2.0, -h / 2.0, w / 2.0, h / 2.0}, host::Rect{0, 0, 1, 1});
    auto e = pictureEntry(path, w, h, deck);
    gfx_.push_back(e);
    return DeckAndEntry{deck, e};
}

TLGraphicsManager::Entry TLGraphicsManager::allocateTileset(const std::string& path, int tileW,
                                                            int tileH) {
    auto texture = host::Texture::load(path);
    const int w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
    // Integer division counts whole cells only: a 100 pixel wide picture with tileW 32 gives 3
    // columns and the last 4 pixels belong to none. A tile size of 0 or less gives 0 cells instead
    // of dividing by it. A texture that did not load gives size 0, and the entry is still
    // appended.
    const int cols = tileW > 0 ? w / tileW : 0, rows = tileH > 0 ? h / tileH : 0;
    auto e = pictureEntry(
        path, w, h,
        std::make_shared<host::TileDeck>(texture, cols, rows, host::Rect{-0.5, 0.5, 0.5, -0.5}));
    gfx_.push_back(e);
    return e;
}

std::shared_ptr<host::Deck> TLGraphicsManager::allocateTileDeck2DGfx(const std::string& path,
                                                                     int sx, int sy) {
    auto texture = host::Texture::load(path);
    const int w = texture ? texture->width() : 0, h = texture ? texture->height() : 0;
    // sx and sy are the size of a frame, not a number of frames: a 256 by 64 strip with sx 64 and
    // sy 32 gives 4 by 2 cells. Unlike in allocateTileset, the cell is drawn at its pixel size,
    // here from -32 to 32 across.
    const int px = sx > 0 ? w / sx : 0, py = sy > 0 ? h / sy : 0;
    auto deck = std::make_shared<host::TileDeck>(
        texture, px, py, host::Rect{-sx / 2.0, sy / 2.0, sx / 2.0, -sy / 2.0});
    auto e = pictureEntry(path, w, h, deck);
    gfx_.push_back(e);
    return deck;
}

std::optional<TLGraphicsManager::Atlas> TLGraphicsManager::loadAtlas(
    const std::string& descriptorPath, const std::string& imagePath) {
    auto descriptor = loadJSONFile(descriptorPath, false);
    // The tests run left to right, so "frames" is looked up only in a descriptor that loaded and
    // is an object.
    if (!descriptor || !descriptor->is_object() || !(*descriptor)["frames"].is_array()) {
        print("[WARN] TLGraphicsManager: cannot read the atlas", descriptorPath);
        return std::nullopt;
    }
    Atlas atlas;
    atlas.deck = std::make_shared<host::QuadListDeck>(host::Texture::load(imagePath));
    // A descriptor is data from outside the program: a value of the wrong
    // kind reads as absent (0, not rotated, no name) rather than failing.
    int i = 0;
    for (const Json& f : (*descriptor)["frames"]) {
        if (!f.is_object()) continue;
        // Counted after the skip, so a list item that is not an object uses up no number: object,
        // 5, object gives frames 1 and 2. The deck entry and the size below are added once per
        // counted frame, which keeps sizes[i - 1] in step with frame i.
        ++i;
        const Json uvr = record(f, "uvRect");
        const double u0 = number(uvr, "u0"), v0 = number(uvr, "v0"), u1 = number(uvr, "u1"),
                     v1 = number(uvr, "v1");
        host::QuadListDeck::Entry entry;
        // The rotated order is the same walk round the four corners, begun one corner later: the
        // first corner of the quad reads (u1, v0) instead of (u0, v0), which turns the stored
        // picture by a quarter.
        if (flag(f, "textureRotated")) {
            entry.uv = {host::Point{u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}};
        } else {
            entry.uv = {host::Point{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        }
        const Json r = record(f, "spriteColorRect");
        const double x = number(r, "x"), y = number(r, "y"), w = number(r, "width"),
                     h = number(r, "height");
        // x and y are the centre of the frame: x 10, y 20, width 8, height 6 gives 6, 23, 14, 17.
        entry.rect = {x - w / 2, y + h / 2, x + w / 2, y - h / 2};
        atlas.deck->add(entry);
        // When two frames share a name the later number replaces the earlier one; both frames stay
        // in the deck.
        atlas.names[text(f, "name")] = i;
        const Json src = record(f, "spriteSourceSize");
        atlas.sizes.push_back({number(src, "width"), number(src, "height")});
    }
    return atlas;
}

// Adds nothing when the descriptor is unusable. The entry's path is the image's, not the
// descriptor's, so lookups find the atlas by the image path or by a frame name. Its width and
// height stay absent.
void TLGraphicsManager::allocateTexturePackerAtlas(const std::string& imagePath,
                                                   const std::string& descriptorPath) {
    auto atlas = loadAtlas(descriptorPath, imagePath);
    if (!atlas) return;
    auto e = std::make_shared<TLGfxEntry>();
    e->deck = atlas->deck;
    e->names = std::move(atlas->names);
    e->sizes = std::move(atlas->sizes);
    e->isInAtlas = true;
    e->path = imagePath;
    e->alloc_count = 1;
    gfx_.push_back(e);
}

std::shared_ptr<host::Font> TLGraphicsManager::allocateFont(const std::string& path) {
    auto font = host::Font::open(path);
    // The test comes before the entry is made, so a font that fails to load leaves no trace in
    // gfx_ and can be tried again.
    if (!font) {
        print("[WARN] TLGraphicsManager: cannot load the font", path);
        return nullptr;
    }
    auto e = std::make_shared<TLGfxEntry>();
    e->path = path;
    e->font = font;
    e->isInAtlas = false;
    e->alloc_count = 1;
    gfx_.push_back(e);
    return font;
}

// List order decides: an earlier atlas with a frame of this name wins over a later entry whose
// path is the same string. `frame` is written only on a frame name match, so the caller must pass
// it in empty.
TLGraphicsManager::Entry TLGraphicsManager::find(const std::string& path,
                                                 std::optional<int>* frame) {
    for (const auto& e : gfx_) {
        if (e->path == path) return e;
        if (e->isInAtlas) {
            auto it = e->names.find(path);
            if (it != e->names.end()) {
                if (frame) *frame = it->second;
                return e;
            }
        }
    }
    return nullptr;
}

std::optional<TLGraphicsManager::DeckLookup> TLGraphicsManager::getDeckByPath(
    const std::string& path, bool raise) {
    std::optional<int> frame;
    auto e = find(path, &frame);
    if (!e) return std::nullopt;
    // For an atlas frame the count raised is that of the whole atlas entry.
    if (raise) ++e->alloc_count;
    // A font entry matches by path as well and gives a lookup whose deck is null, so a present
    // result does not promise a deck.
    return DeckLookup{e->deck, frame};
}

TLGraphicsManager::Entry TLGraphicsManager::getGfxByPath(const std::string& path, bool raise) {
    auto e = find(path, nullptr);
    if (e && raise) ++e->alloc_count;
    return e;
}

TLGraphicsManager::Entry TLGraphicsManager::getGfxByDeck(const std::shared_ptr<host::Deck>& deck,
                                                         bool raise) {
    // Font entries have a null deck, so without this test a null argument would match the first
    // font.
    if (!deck) return nullptr;
    for (const auto& e : gfx_) {
        if (e->deck == deck) {
            if (raise) ++e->alloc_count;
            return e;
        }
    }
    return nullptr;
}

std::shared_ptr<host::Font> TLGraphicsManager::getFontByPath(const std::string& path) {
    for (const auto& e : gfx_) {
        // The first entry with the path settles the answer: if it is a picture, its empty font is
        // returned.
        if (e->path == path) return e->font;
    }
    return nullptr;
}

bool TLGraphicsManager::getAlreadyAllocated(const std::string& path) {
    // Passes false so that asking leaves the count alone. Atlas frame names count as allocated
    // too.
    return getGfxByPath(path, false) != nullptr;
}

void TLGraphicsManager::deallocateGfx(const std::string& path) {
    for (auto it = gfx_.rbegin(); it != gfx_.rend(); ++it) {
        if ((*it)->path == path) {
            // A reverse iterator's base() is one element past the one it refers to, hence the step
            // before converting: with three entries and a match on the last, std::next(it).base()
            // is index 2.
            gfx_.erase(std::next(it).base());
            return;
        }
    }
}

void TLGraphicsManager::cleanOrphans() {
    // Erasing drops only the list's own reference; an entry or deck still held elsewhere lives on.
    std::erase_if(gfx_, [](const Entry& e) { return e->alloc_count <= 0; });
}

}  // namespace cragholm

namespace cragholm::host {
template <>
TLGraphicsManager& defaultPort<TLGraphicsManager>() {
    // Built on the first call and shared by later ones.
    static TLGraphicsManager manager;
    return manager;
}
}  // namespace cragholm::host

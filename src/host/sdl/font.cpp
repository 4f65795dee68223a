/*
 * Turns a font file into letter pictures packed in atlas pages, with the metrics needed to lay
 * text out. A font opens a face the first time a size is asked for, and the face measures and
 * renders each character once, then answers from its maps. New pictures go on the last page, left
 * to right on shelves, and mark it dirty so that its texture is refreshed when next asked for.
 * Growing a page rewrites the texture coordinates of the letters on it and drops its texture, so
 * fetch glyphs before the page's texture.
 */
#include "host/sdl/font.hpp"

#include <SDL_ttf.h>

#include <algorithm>

#include "host/base/log_sink.hpp"

namespace cragholm::host {

namespace {
// Atlas pages are this wide, and start as tall as their first letter needs
// (a power of two), doubling as shelves are added, up to this height.
constexpr int kPageSize = 512;
constexpr int kFirstPageHeight = 16;

// Doubles from the first height until the rows fit: 20 rows give 32, 16 give 16.
int pageHeightFor(int rows) {
    int h = kFirstPageHeight;
    while (h < rows)
        h <<= 1;
    return std::min(h, kPageSize);
}

bool ensureTtf() {
    // A failed start is not remembered, so opening the next font tries again.
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        logSink().write(std::string("[ERROR] cannot start the font system: ") + TTF_GetError() +
                        "\n");
        return false;
    }
    return true;
}
}  // namespace

FontFace::FontFace(TTF_Font* font, int size) : font_(font), size_(size) {}

FontFace::~FontFace() {
    // Closing a font after SDL_ttf has shut down would call into a library that is gone.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

bool FontFace::provides(char32_t ch) const {
    return font_ && TTF_GlyphIsProvided32(font_, static_cast<Uint32>(ch)) != 0;
}

double FontFace::advance(char32_t ch) {
    auto it = advances_.find(ch);
    if (it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) != 0) {
        // A failed measurement is stored as zero too, so it is not asked for again.
        adv = 0;
    }
    advances_[ch] = adv;
    return adv;
}

double FontFace::kerning(char32_t left, char32_t right) {
    return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(left),
                                          static_cast<Uint32>(right));
}

double FontFace::lineHeight() {
    return TTF_FontLineSkip(font_);
}

double FontFace::ascent() {
    return TTF_FontAscent(font_);
}

const FontFace::Glyph& FontFace::glyph(char32_t ch) {
    auto it = glyphs_.find(ch);
    // Map entries stay in place, so this reference survives later insertions and sees coordinates
    // rescaled by growPage(); a copy would not.
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.advance = advance(ch);
    SDL_Surface* s = nullptr;
    // Blanks get no picture: their page stays -1 and only the advance counts.
    if (ch != U' ' && ch != U'\t') {
        const SDL_Color white{255, 255, 255, 255};
        s = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(ch), white);
        // The rendered picture begins at the ink's left edge when that lies
        // left of the pen, and at the pen otherwise.
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv) ==
            0)
            g.x0 = std::min(minx, 0);
    }
    if (s) {
        auto img = Image::adopt(s);
        const int w = img->width(), h = img->height();
        // A picture too large for a page is left out, but the glyph is still cached with its
        // advance.
        if (w > 0 && h > 0 && w <= kPageSize && h <= kPageSize) {
            Page* p = pages_.empty() ? nullptr : &pages_.back();
            // The extra pixel is the gap between letters: at shelfX 500 a width of 11 still fits,
            // 12 starts a new shelf.
            if (p && p->shelfX + w + 1 > kPageSize) {
                p->shelfX = 0;
                p->shelfY += p->shelfH + 1;
                p->shelfH = 0;
            }
            if (!p || p->shelfY + h > kPageSize) {
                pages_.push_back({Image::blank(kPageSize, pageHeightFor(h)), nullptr});
                p = &pages_.back();
            } else if (p->shelfY + h > p->pixels->height()) {
                growPage(static_cast<int>(pages_.size()) - 1, pageHeightFor(p->shelfY + h));
            }
            // Read after any growth, since the vertical coordinates are fractions of the page's
            // present height.
            const double height = p->pixels->height();
            p->pixels->copyRect(*img, 0, 0, w, h, p->shelfX, p->shelfY, p->shelfX + w,
                                p->shelfY + h, false);
            g.page = static_cast<int>(pages_.size()) - 1;
            g.uv = {double(p->shelfX) / kPageSize, p->shelfY / height,
                    double(p->shelfX + w) / kPageSize, (p->shelfY + h) / height};
            g.w = w;
            g.h = h;
            p->shelfX += w + 1;
            p->shelfH = std::max(p->shelfH, h);
            p->dirty = true;
        }
    }
    return glyphs_.emplace(ch, g).first->second;
}

void FontFace::growPage(int page, int height) {
    Page& p = pages_[page];
    const int before = p.pixels->height();
    auto taller = Image::blank(kPageSize, height);
    taller->copyRect(*p.pixels, 0, 0, kPageSize, before, 0, 0, kPageSize, before, false);
    p.pixels = std::move(taller);
    // A texture of the old size may still be in a frame being drawn: it
    // keeps its own pixels, and the page gets a new one.
    p.texture.reset();
    // Heights are powers of two, so the scaled coordinates are exact.
    const double scale = static_cast<double>(before) / height;
    for (auto& [ch, g] : glyphs_)
        if (g.page == page) {
            // From 16 to 32 rows the scale is 0.5: an edge at 1.0 becomes 0.5, still row 16. The
            // width is fixed, so x stays.
            g.uv.y0 *= scale;
            g.uv.y1 *= scale;
        }
}

std::shared_ptr<Texture> FontFace::pageTexture(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    Page& p = pages_[page];
    if (!p.texture) {
        p.texture = Texture::sharing(p.pixels);
    } else if (p.dirty) {
        p.texture->refresh();
    }
    p.dirty = false;
    return p.texture;
}

const Image* FontFace::pageImage(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[page].pixels.get();
}

std::shared_ptr<Font> Font::open(const std::string& path) {
    if (path.empty() || !ensureTtf()) return nullptr;
    auto font = std::shared_ptr<Font>(new Font(path));
    // Opening one face proves the file readable, and provides() can use it later.
    if (!font->face(16)) {
        logSink().write("[WARN] cannot open the font " + path + ": " + TTF_GetError() + "\n");
        return nullptr;
    }
    return font;
}

Font::~Font() = default;

FontFace* Font::face(int size) {
    // Zero and negative sizes share the face of size 1.
    size = std::max(size, 1);
    auto it = faces_.find(size);
    if (it != faces_.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    // Failures are not stored, so a later call tries the file again.
    if (!f) return nullptr;
    auto* face = new FontFace(f, size);
    faces_.emplace(size, std::unique_ptr<FontFace>(face));
    return face;
}

bool Font::provides(char32_t ch) {
    // Which characters a file holds does not depend on size, so whichever face is open can answer.
    FontFace* any = faces_.empty() ? face(16) : faces_.begin()->second.get();
    return any && any->provides(ch);
}

}  // namespace cragholm::host

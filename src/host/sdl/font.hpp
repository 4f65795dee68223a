#pragma once
// Fonts through SDL2_ttf: a font file opened once per size (a face), each
// face with its metrics and a glyph atlas filled on demand.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/deck.hpp"
#include "host/sdl/text_layout.hpp"
#include "host/sdl/texture.hpp"

typedef struct _TTF_Font TTF_Font;

namespace cragholm::host {

class FontFace final : public GlyphMetrics {
  public:
    FontFace(TTF_Font* font, int size);
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    double advance(char32_t ch) override;
    double kerning(char32_t left, char32_t right) override;
    double lineHeight() override;
    double ascent() override;
    int size() const { return size_; }
    // Whether the font file holds a glyph of its own for the character.
    bool provides(char32_t ch) const;

    // A glyph's picture in the atlas: its page's texture, texture
    // coordinates, and its pixel box relative to (pen x, line top): the box
    // starts `x0` from the pen, left of it for a glyph whose ink reaches back
    // over the previous letter (the hook of a "j").
    struct Glyph {
        int page = -1;
        Rect uv;
        double x0 = 0;
        double w = 0, h = 0;
        double advance = 0;
    };
    const Glyph& glyph(char32_t ch);
    std::shared_ptr<Texture> pageTexture(int page);
    // The pixels of an atlas page (null for no such page).
    const Image* pageImage(int page) const;

  private:
    struct Page {
        std::shared_ptr<Image> pixels;     // shared with its texture
        std::shared_ptr<Texture> texture;  // uploaded again when glyphs were added
        int shelfX = 0, shelfY = 0, shelfH = 0;
        bool dirty = false;
    };
    // Makes a page taller, its letters where they were.
    void growPage(int page, int height);
    TTF_Font* font_;
    int size_;
    std::map<char32_t, Glyph> glyphs_;
    std::map<char32_t, double> advances_;
    std::vector<Page> pages_;
};

class Font {
  public:
    // Opens the file (checking that it reads as a font); null otherwise.
    static std::shared_ptr<Font> open(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    // The face at that size in pixels (at least 1); null when it cannot be made.
    FontFace* face(int size);
    // Whether the file holds a glyph for the character (false when no face
    // can be made).
    bool provides(char32_t ch);

  private:
    explicit Font(std::string path) : path_(std::move(path)) {}
    std::string path_;
    std::map<int, std::unique_ptr<FontFace>> faces_;
};

}  // namespace cragholm::host

#pragma once
// Pictures: CPU images (SDL surfaces, loaded through SDL2_image) and
// textures for drawing. A texture is shared by everything that draws it and
// lives while any of them holds it.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace cragholm::host {

// A picture in memory, 32-bit RGBA, straight (not premultiplied) alpha.
class Image {
  public:
    // Loads a PNG or JPG; null (with a log line) when it cannot be read.
    static std::shared_ptr<Image> load(const std::string& path);
    // A transparent picture of that size; null when a side is not above 0.
    static std::shared_ptr<Image> blank(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const;
    int height() const;
    SDL_Surface* surface() const { return surface_; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside.
    unsigned pixel(int x, int y) const;
    // Copies the rectangle (sx0, sy0)-(sx1, sy1) of `source` into the
    // rectangle (dx0, dy0)-(dx1, dy1) of this image, scaled to fit (linear
    // filtering when `filter`).
    void copyRect(const Image& source, int sx0, int sy0, int sx1, int sy1, int dx0, int dy0,
                  int dx1, int dy1, bool filter);
    // A copy enlarged to power-of-two sides, the picture at its top-left.
    std::shared_ptr<Image> enlargedToPowerOfTwo() const;
    bool savePNG(const std::string& path) const;
    // Whether every pixel is known to be fully opaque: a picture read
    // without an alpha channel (a JPG), and not drawn over since.
    bool opaque() const { return opaque_; }

    // Takes ownership of a surface (converted to RGBA32).
    static std::shared_ptr<Image> adopt(SDL_Surface* surface);

  private:
    explicit Image(SDL_Surface* s, bool opaque = false) : surface_(s), opaque_(opaque) {}
    SDL_Surface* surface_;
    bool opaque_;
};

// A picture on the display's renderer. One read from a file keeps no pixels
// of its own once uploaded: a renderer made later (the display lost or
// changed) reads the file again. One made from an image in memory keeps a
// copy of its pixels, which nothing else could give back. Until a renderer
// is open (a headless test) the pixels wait for the first draw.
class Texture {
  public:
    static std::shared_ptr<Texture> load(const std::string& path);
    static std::shared_ptr<Texture> fromImage(const Image& image);
    // A texture of an image that its maker keeps and changes (a glyph
    // atlas): the image is shared rather than copied, and refresh() shows
    // its changes.
    static std::shared_ptr<Texture> sharing(std::shared_ptr<Image> image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The renderer's texture, uploaded when needed; null without a renderer.
    SDL_Texture* sdl();
    // Replaces the pixels with those of an image of the same size (from then
    // on the texture keeps them, as one made in memory does). Refused, and
    // logged, for a texture made by sharing(): its pixels are its owner's
    // (a glyph page), which the owner alone changes, then calls refresh().
    bool update(const Image& image);
    // Uploads the pixels it holds again, after their owner changed them.
    void refresh();
    // Whether the texture holds a copy of its pixels (besides the renderer's).
    bool holdsPixels() const { return pixels_ != nullptr; }
    // That copy (null when it holds none).
    const Image* pixels() const { return pixels_.get(); }
    // The file the picture was read from (empty for one made in memory).
    const std::string& path() const { return path_; }
    // Whether every pixel is fully opaque (see Image::opaque): drawn at full
    // alpha it covers what lies below, so it needs no blending.
    bool opaque() const { return opaque_; }
    // Counts the changes to what any texture shows on a renderer (uploads
    // and updates), so that a frame can tell whether its pictures changed.
    static std::uint64_t changes();

  private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    SDL_Texture* texture_ = nullptr;
    std::weak_ptr<const void> renderer_;  // the renderer it was made on, while it lives
    std::uint64_t generation_ = 0;        // that renderer's generation
    std::shared_ptr<Image> pixels_;       // until uploaded, or for good when made in memory
    std::string path_;                    // the file read again for a new renderer
    bool opaque_ = false;
    bool sharesPixels_ = false;  // pixels_ belongs to the image's maker (sharing())
};

}  // namespace cragholm::host

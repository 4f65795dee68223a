#include "host/sdl/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "host/base/log_sink.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/display_loss.hpp"

namespace cragholm::host {

namespace {
std::uint64_t textureChanges = 0;

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
}  // namespace

std::shared_ptr<Image> Image::adopt(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // Without an alpha channel or a colour key every pixel comes out opaque.
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
                        !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) &&
                        !SDL_HasColorKey(surface);
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    return std::shared_ptr<Image>(new Image(surface, opaque));
}

std::shared_ptr<Image> Image::load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        logSink().write("[WARN] cannot load the picture " + path + ": " + IMG_GetError() + "\n");
        return nullptr;
    }
    return adopt(s);
}

std::shared_ptr<Image> Image::blank(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return std::shared_ptr<Image>(new Image(s));
}

Image::~Image() {
    if (surface_) SDL_FreeSurface(surface_);
}

int Image::width() const {
    return surface_ ? surface_->w : 0;
}
int Image::height() const {
    return surface_ ? surface_->h : 0;
}

unsigned Image::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;  // RGBA32: bytes R, G, B, A in memory
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

void Image::copyRect(const Image& source, int sx0, int sy0, int sx1, int sy1, int dx0, int dy0,
                     int dx1, int dy1, bool filter) {
    if (!surface_ || !source.surface_) return;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_Rect dst{dx0, dy0, dx1 - dx0, dy1 - dy0};
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    // What comes in replaces the pixels below it: the rectangle is opaque
    // only where the source is.
    opaque_ = opaque_ && source.opaque_;
    SDL_SetSurfaceBlendMode(source.surface_, SDL_BLENDMODE_NONE);
    if (src.w == dst.w && src.h == dst.h) {
        SDL_BlitSurface(source.surface_, &src, surface_, &dst);
    } else if (filter) {
        SDL_SoftStretchLinear(source.surface_, &src, surface_, &dst);
    } else {
        SDL_BlitScaled(source.surface_, &src, surface_, &dst);
    }
}

std::shared_ptr<Image> Image::enlargedToPowerOfTwo() const {
    auto out = blank(nextPowerOfTwo(width()), nextPowerOfTwo(height()));
    if (!out) return nullptr;
    out->copyRect(*this, 0, 0, width(), height(), 0, 0, width(), height(), false);
    return out;
}

bool Image::savePNG(const std::string& path) const {
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    auto image = Image::load(path);
    if (!image || image->width() <= 0 || image->height() <= 0) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    t->width_ = image->width();
    t->height_ = image->height();
    // The picture just read is the texture's until it is uploaded; then only
    // the renderer holds it.
    t->opaque_ = image->opaque();
    t->pixels_ = std::move(image);
    t->path_ = path;
    if (display().renderer()) t->sdl();
    return t;
}

std::shared_ptr<Texture> Texture::fromImage(const Image& image) {
    if (!image.surface() || image.width() <= 0 || image.height() <= 0) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    t->width_ = image.width();
    t->height_ = image.height();
    // Keep a private copy of the pixels until the texture is first drawn.
    auto copy = Image::blank(image.width(), image.height());
    if (!copy) return nullptr;
    copy->copyRect(image, 0, 0, image.width(), image.height(), 0, 0, image.width(), image.height(),
                   false);
    t->pixels_ = std::move(copy);
    if (display().renderer()) t->sdl();
    return t;
}

std::shared_ptr<Texture> Texture::sharing(std::shared_ptr<Image> image) {
    if (!image || !image->surface() || image->width() <= 0 || image->height() <= 0) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    t->width_ = image->width();
    t->height_ = image->height();
    t->pixels_ = std::move(image);
    t->sharesPixels_ = true;
    if (display().renderer()) t->sdl();
    return t;
}

SDL_Texture* Texture::sdl() {
    Display& d = display();
    if (texture_ && generation_ == d.generation() && d.renderer()) return texture_;
    auto token = d.rendererToken();
    SDL_Renderer* r = d.renderer();
    // The renderer that made it is gone (and took the texture with it).
    texture_ = nullptr;
    if (!r) return nullptr;
    if (!pixels_ && !path_.empty()) {
        // Uploaded to an earlier renderer: the file is read again (a picture
        // that is gone or changed size meanwhile draws nothing).
        auto image = Image::load(path_);
        if (image && (image->width() != width_ || image->height() != height_)) {
            logSink().write("[WARN] the picture " + path_ + " changed its size: not drawn\n");
            image.reset();
        }
        if (!image) {
            path_.clear();  // said once
            return nullptr;
        }
        opaque_ = image->opaque();
        pixels_ = std::move(image);
    }
    if (!pixels_) return nullptr;
    texture_ = SDL_CreateTextureFromSurface(r, pixels_->surface());
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    ++textureChanges;
    renderer_ = token;
    generation_ = d.generation();
    // A picture from a file is read again by a renderer opened later; one
    // made in memory keeps its pixels for it.
    if (!path_.empty()) pixels_.reset();
    return texture_;
}

bool Texture::update(const Image& image) {
    if (image.width() != width_ || image.height() != height_ || width_ <= 0) return false;
    if (sharesPixels_) {
        logSink().write("[WARN] a texture sharing its pixels cannot take others: not updated\n");
        return false;
    }
    if (!pixels_) {
        pixels_ = Image::blank(width_, height_);
        if (!pixels_) return false;
    }
    // Changed in memory: the file no longer tells what it shows.
    path_.clear();
    opaque_ = false;
    pixels_->copyRect(image, 0, 0, width_, height_, 0, 0, width_, height_, false);
    refresh();
    return true;
}

void Texture::refresh() {
    if (!pixels_ || !texture_ || renderer_.expired() || generation_ != display().generation())
        return;
    SDL_UpdateTexture(texture_, nullptr, pixels_->surface()->pixels, pixels_->surface()->pitch);
    ++textureChanges;
}

std::uint64_t Texture::changes() {
    return textureChanges;
}

Texture::~Texture() {
    if (texture_ && !renderer_.expired() && !displayConnectionLost()) SDL_DestroyTexture(texture_);
}

}  // namespace cragholm::host

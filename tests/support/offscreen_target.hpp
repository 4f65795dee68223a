#pragma once
// A small offscreen target for the drawing tests: `side` by `side` pixels
// showing as many world units through one layer, origin top left, y
// downwards, with a camera at the origin.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "host/sdl/display.hpp"
#include "support/fakes.hpp"

namespace cragholm::test {

class OffscreenTarget : public HostFixture {
  public:
    // Opens the target and shows the layer on it (asserts that it opened).
    void openTarget(int side = 64) {
        ASSERT_TRUE(screen.openOffscreen(side, side));
        viewport->setSize(side, side);
        viewport->setScale(side, -side);
        viewport->setOffset(-1, 1);
        layer->setViewport(viewport);
        layer->setCamera(std::make_shared<host::Camera>());
        screen.setRenderTable({layer});
    }
    // The colour of a pixel of the last frame (RGBA), 0 when none is there.
    unsigned at(int x, int y) {
        auto img = screen.snapshot();
        return img ? img->pixel(x, y) : 0;
    }
    // A picture of one colour.
    static std::shared_ptr<host::Texture> solid(int w, int h, Uint8 r, Uint8 g, Uint8 b,
                                                Uint8 a = 255) {
        auto img = host::Image::blank(w, h);
        SDL_FillRect(img->surface(), nullptr, SDL_MapRGBA(img->surface()->format, r, g, b, a));
        return host::Texture::fromImage(*img);
    }

    host::Display screen;
    host::ScopedPort<host::Display> port_{screen};
    std::shared_ptr<host::Viewport> viewport = std::make_shared<host::Viewport>();
    std::shared_ptr<host::Layer> layer = std::make_shared<host::Layer>();
};

}  // namespace cragholm::test

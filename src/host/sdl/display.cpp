#include "host/sdl/display.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/base/log_sink.hpp"
#include "host/sdl/box.hpp"
#include "host/sdl/display_loss.hpp"

namespace cragholm::host {

Display::~Display() {
    close();
}

void Display::close() {
    token_.end();
    if (lost_ || displayConnectionLost()) {
        // The connection is gone: SDL would hang on it. The process is ending.
        renderer_ = nullptr;
        window_ = nullptr;
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (target_) SDL_FreeSurface(target_);
    target_ = nullptr;
    width_ = height_ = 0;
}

namespace {

// SDL's video drivers that show nothing on a screen.
bool drawsUnseen(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// Whether the environment chose that video driver on purpose.
bool chosenDriver(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return driver && wanted && std::strstr(wanted, driver) != nullptr;
}

}  // namespace

bool Display::openWindow(const std::string& title, int width, int height, bool fullscreen) {
    close();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logSink().write(std::string("[ERROR] cannot start the video system: ") + SDL_GetError() +
                        "\n");
        return false;
    }
    // With no display (none named, or one that does not answer) SDL falls
    // back to a driver that draws where nobody sees it.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        drawsUnseen(driver) && !chosenDriver(driver)) {
        logSink().write(
            "[ERROR] No display found: the game needs a desktop session to show its window "
            "(DISPLAY or WAYLAND_DISPLAY names none that answers)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Pictures drawn larger or smaller than their pixels are filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!window_) {
        logSink().write(std::string("[ERROR] cannot open the window: ") + SDL_GetError() + "\n");
        return false;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        logSink().write(std::string("[ERROR] cannot make a renderer: ") + SDL_GetError() + "\n");
        close();
        return false;
    }
    SDL_GetWindowSize(window_, &width_, &height_);
    watchDisplayConnection(window_);
    token_.renew();
    ++generation_;
    return true;
}

bool Display::checkLost() {
    if (lost_ || !window_ || !displayConnectionLost()) return lost_;
    lost_ = true;
    logSink().write("[ERROR] The connection to the display was lost: closing the game\n");
    // Textures made on the renderer see it gone and never call SDL again.
    token_.end();
    renderer_ = nullptr;
    window_ = nullptr;
    width_ = height_ = 0;
    return true;
}

bool Display::openOffscreen(int width, int height) {
    close();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    if (!renderer_) {
        logSink().write(std::string("[ERROR] cannot make a software renderer: ") + SDL_GetError() +
                        "\n");
        close();
        return false;
    }
    width_ = width;
    height_ = height;
    token_.renew();
    ++generation_;
    return true;
}

namespace {

void outlineBox(DrawContext& dc, const Rect& r) {
    dc.drawLine(r.x0, r.y0, r.x1, r.y0);
    dc.drawLine(r.x1, r.y0, r.x1, r.y1);
    dc.drawLine(r.x1, r.y1, r.x0, r.y1);
    dc.drawLine(r.x0, r.y1, r.x0, r.y0);
}

// The world box first, then the model box over it (they coincide for a prop
// that is not turned).
void drawOutlines(DrawList& out, const Prop& prop, const Affine& worldToWindow) {
    Rect box;
    if (prop.worldBox(box)) {
        DrawContext dc(out, worldToWindow);
        dc.setPenColor(0.75, 0.75, 0.75, 1);
        dc.setPenWidth(2);
        outlineBox(dc, box);
    }
    if (prop.modelBounds(box)) {
        DrawContext dc(out, prop.modelToWorld().then(worldToWindow));
        dc.setPenColor(1, 1, 1, 1);
        dc.setPenWidth(2);
        outlineBox(dc, box);
    }
}

}  // namespace

void Display::render() {
    renderIfChanged(true);
}

bool Display::renderIfChanged(bool force) {
    if (force) {
        // Drawn whatever it holds: nothing to compare, so the list is built
        // over the last one shown, and the older one lets go of its textures.
        shown_.clear();
        buildList();
    } else {
        // The list of the frame shown last is kept to compare with.
        std::swap(list_, shown_);
        buildList();
        const bool same = anyShown_ && list_.sameAs(shown_) && shownGeneration_ == generation_ &&
                          shownTextureChanges_ == Texture::changes() && shownClear_.r == clear_.r &&
                          shownClear_.g == clear_.g && shownClear_.b == clear_.b &&
                          shownClear_.a == clear_.a;
        if (same) {
            // Nothing changed: the old list is the one shown (it holds its textures).
            std::swap(list_, shown_);
            return false;
        }
    }
    if (renderer_) {
        SDL_SetRenderDrawColor(renderer_, toByte(clear_.r), toByte(clear_.g), toByte(clear_.b),
                               toByte(clear_.a));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        list_.submit(renderer_);
        SDL_RenderPresent(renderer_);
    }
    anyShown_ = true;
    shownGeneration_ = generation_;
    shownTextureChanges_ = Texture::changes();
    shownClear_ = clear_;
    return true;
}

void Display::buildList() {
    list_.clear();
    // The table is copied: drawing must not be disturbed by a change to it.
    const auto table = table_;
    for (const auto& layer : table) {
        if (!layer) continue;
        const Affine xf = layer->worldToWindow();
        // A layer draws only inside its viewport's rectangle.
        const Rect* viewport = layer->viewport() ? &layer->viewport()->rect() : nullptr;
        list_.setClip(viewport);
        // What the target shows of the layer: its viewport, inside the target.
        // Props and quads wholly outside it are left out (on a target only:
        // the null display's list keeps everything).
        bool culling = renderer_ && width_ > 0 && height_ > 0;
        Rect shown{0, 0, static_cast<double>(width_), static_cast<double>(height_)};
        if (culling && viewport) {
            shown = {std::max(shown.x0, std::min(viewport->x0, viewport->x1)),
                     std::max(shown.y0, std::min(viewport->y0, viewport->y1)),
                     std::min(shown.x1, std::max(viewport->x0, viewport->x1)),
                     std::min(shown.y1, std::max(viewport->y0, viewport->y1))};
        }
        // A turned or degenerate view is drawn whole.
        if (culling && (xf.b != 0 || xf.c != 0 || xf.a == 0 || xf.d == 0)) culling = false;
        list_.setVisibleArea(culling ? &shown : nullptr);
        const auto& props = layer->drawOrder();
        Rect world;
        const std::vector<Rect>* boxes = nullptr;
        // Culling, only the props the layer finds in the shown area are visited.
        const std::vector<std::uint32_t>* showing = nullptr;
        if (culling) {
            // The world box around what is shown, with a pixel more on
            // each side, as the draw list does, and the width of a debug
            // outline.
            world =
                boxThrough(xf.inverse(), {shown.x0 - 3, shown.y0 - 3, shown.x1 + 3, shown.y1 + 3});
            boxes = &layer->worldBoxes();
            if (boxes->size() != props.size())
                boxes = nullptr;
            else
                showing = &layer->propsShowingIn(world);
        }
        const std::size_t count = showing ? showing->size() : props.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = showing ? (*showing)[k] : k;
            const auto& prop = props[i];
            if (!prop->getVisible()) continue;
            const QuadDeck* quad = prop->plainQuad();
            if (boxes) {
                const Rect& b = (*boxes)[i];
                if (!overlaps(b, world) && b.x0 <= b.x1 && (quad || prop->drawsInsideBox()))
                    continue;
            }
            if (quad) {
                list_.quad(*quad, prop->modelToWorld().then(xf), prop->getColor(),
                           prop->getBlendMode());
            } else {
                prop->draw(list_, xf);
            }
            if (debugLines_) drawOutlines(list_, *prop, xf);
        }
    }
}

std::shared_ptr<Image> Display::snapshot() const {
    if (!target_) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_RGBA32, 0);
    return Image::adopt(copy);
}

template <>
Display& defaultPort<Display>() {
    // Never destroyed: nothing of SDL may run from the handlers of exit(),
    // which a lost display server may call through Xlib.
    static Display* display = new Display;
    return *display;
}

}  // namespace cragholm::host

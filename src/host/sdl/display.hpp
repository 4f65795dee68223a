#pragma once
// The drawing target: a window with its renderer, an offscreen surface drawn
// by the software renderer (headless runs and pixel tests), or nothing at all
// (the null display, where everything but the pixels works). It draws the
// render table: its layers in order, each layer's props by priority.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/base/lifetime.hpp"
#include "host/base/port.hpp"
#include "host/sdl/deck.hpp"
#include "host/sdl/layer.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace cragholm::host {

class Display {
  public:
    Display() { token_.end(); }  // no renderer yet
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens a window of that size in pixels; false (with a log line) when the
    // video system or the window cannot be made, or when there is no display
    // to show it on (SDL would fall back to drawing offscreen unseen, unless
    // SDL_VIDEODRIVER asks for that).
    bool openWindow(const std::string& title, int width, int height, bool fullscreen = false);
    // A surface of that size drawn by the software renderer.
    bool openOffscreen(int width, int height);
    // Back to the null display; textures drawn later upload again.
    void close();
    // Whether the window's display server has gone away. The first call that
    // finds it gone logs it and lets go of the window and renderer without
    // calling SDL on the dead connection; from then on nothing is presented.
    bool checkLost();
    bool lost() const { return lost_; }

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // Lives exactly as long as the current renderer.
    std::weak_ptr<const void> rendererToken() const { return token_.token(); }
    // Counts the renderers opened: a texture made on an earlier one uploads again.
    std::uint64_t generation() const { return generation_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void setRenderTable(std::vector<std::shared_ptr<Layer>> layers) { table_ = std::move(layers); }
    const std::vector<std::shared_ptr<Layer>>& renderTable() const { return table_; }
    // Debug outlines: every drawn prop also shows its model box (white) and
    // the world box around it (light grey), 2 pixels wide.
    void setDebugLines(bool on) { debugLines_ = on; }
    bool debugLines() const { return debugLines_; }
    void setClearColor(const Color& c) { clear_ = c; }
    const Color& clearColor() const { return clear_; }

    // Builds the frame's draw list from the render table and, with a
    // renderer, clears, submits and presents it.
    void render();
    // The same, but the frame is only drawn and presented when it differs
    // from the last one shown (its triangles, textures and their pixels,
    // clips, clear colour or renderer), or when `force` asks for it (a
    // window shown again, an input). Whether it was drawn.
    bool renderIfChanged(bool force = false);
    // The draw list of the last render (filled under the null display too).
    const DrawList& lastFrame() const { return list_; }

    // The offscreen target's pixels (null for a window or the null display).
    SDL_Surface* target() const { return target_; }
    // A copy of what was drawn last (offscreen only).
    std::shared_ptr<Image> snapshot() const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    Lifetime token_;
    std::uint64_t generation_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::shared_ptr<Layer>> table_;
    Color clear_{0, 0, 0, 1};
    bool debugLines_ = false;
    bool lost_ = false;
    DrawList list_;
    // What the last frame shown was made of.
    DrawList shown_;
    bool anyShown_ = false;
    std::uint64_t shownGeneration_ = 0;
    std::uint64_t shownTextureChanges_ = 0;
    Color shownClear_;
    void buildList();
};

inline Display& display() {
    return port<Display>();
}

}  // namespace cragholm::host

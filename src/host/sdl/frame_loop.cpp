#include "host/sdl/frame_loop.hpp"

#include <SDL.h>

#include "host/base/clock.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/http_port.hpp"
#include "host/base/scheduler.hpp"
#include "host/sdl/action.hpp"

namespace cragholm::host {

void FrameLoop::deferRelease(std::shared_ptr<const void> what) {
    if (what) releases_.push_back(std::move(what));
}

void FrameLoop::deferCall(std::function<void()> fn) {
    if (fn) calls_.push_back(std::move(fn));
}

void FrameLoop::runFrame() {
    ++frames_;
    if (input_) input_();
    scheduler().update();
    actions().update();
    coroutines().runPass();
    if (physics_) physics_();
    // Releases queued by what runs here wait for the next frame.
    auto calls = std::move(calls_);
    calls_.clear();
    for (auto& c : calls)
        c();
    auto releases = std::move(releases_);
    releases_.clear();
    releases.clear();
    http().poll();
    if (draw_) draw_();
}

void FrameLoop::run(double fps) {
    const double period = fps > 0 ? 1.0 / fps : 0.0;
    while (!quit_) {
        const double start = clock().now();
        runFrame();
        const double left = period - (clock().now() - start);
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

template <>
FrameLoop& defaultPort<FrameLoop>() {
    static FrameLoop loop;
    return loop;
}

}  // namespace cragholm::host

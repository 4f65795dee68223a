#include "host/sdl/frame_loop.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
    const bool woken = woken_;
    woken_ = false;
    if (drawWhenChanged_) {
        if (drawWhenChanged_(woken)) ++drawn_;
    } else if (draw_) {
        draw_();
        ++drawn_;
    }
}

double FrameLoop::nextDue() const {
    constexpr double now = -std::numeric_limits<double>::infinity();
    if (woken_ || !calls_.empty() || !releases_.empty() || physics_) return now;
    if (actions().size() > 0 || http().pending() > 0) return now;
    return std::min(scheduler().nextDue(), coroutines().nextDue());
}

void FrameLoop::run(double fps) {
    const double period = fps > 0 ? 1.0 / fps : 0.0;
    while (!quit_) {
        const double start = clock().now();
        runFrame();
        if (quit_) break;
        const double now = clock().now();
        const double due = nextDue();
        if (due > start + period) {
            // Nothing to do before the next frame would start: wait for an
            // event or the due time (and look again now and then).
            // (A microsecond past the due time, so that it has come.) A
            // frame that ran past the due time waits no more: SDL would read
            // a negative time-out as "until the next event".
            const double wait = std::max(std::min(due - now + 1e-6, kLongestWait), 0.0);
            if (waiter_) {
                waiter_(wait);
            } else if (wait <= 0) {
                // The next frame at once.
            } else if (SDL_WasInit(SDL_INIT_EVENTS)) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
            } else {
                SDL_Delay(static_cast<Uint32>(std::ceil(wait * 1000.0)));
            }
            continue;
        }
        const double left = period - (now - start);
        if (left > 0.001) {
            if (waiter_) {
                waiter_(left);
            } else {
                SDL_Delay(static_cast<Uint32>(left * 1000.0));
            }
        }
    }
}

template <>
FrameLoop& defaultPort<FrameLoop>() {
    static FrameLoop loop;
    return loop;
}

}  // namespace cragholm::host

#pragma once
// The real frame loop (FrameLoop::run) on the test clock, recording every
// frame it makes and whether it drew one: the loop's waits move the clock,
// so a screen at rest shows as few frames, none of them drawn.
//
//   IdleLoop idle{loop, display, clock};
//   idle.runFor(1.0);
//   EXPECT_TRUE(idle.drawnBetween(0, 1).empty());
//   EXPECT_TRUE(idle.restedBetween(0, 1));
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "host/sdl/display.hpp"
#include "host/sdl/frame_loop.hpp"
#include "support/fakes.hpp"

namespace cragholm::test {

class IdleLoop {
  public:
    IdleLoop(host::FrameLoop& loop, host::Display& display, ManualClock& clock)
        : loop_(loop), display_(display), clock_(clock) {
        display_.render();
        loop_.setDrawWhenChanged([this](bool woken) {
            const bool drew = display_.renderIfChanged(woken);
            frames_.push_back({clock_.seconds, drew});
            return drew;
        });
        loop_.setWaiter([this](double s) {
            clock_.advance(s);
            if (event_ && !pushedAt_ && now() >= eventAt_) {
                SDL_PushEvent(&*event_);
                pushedAt_ = now();
            }
            if (onWait) onWait();
            if (clock_.seconds >= end_) loop_.quit();
        });
        start_ = clock_.seconds;
    }
    ~IdleLoop() {
        loop_.setWaiter(nullptr);
        loop_.setDraw(nullptr);
    }
    IdleLoop(const IdleLoop&) = delete;
    IdleLoop& operator=(const IdleLoop&) = delete;

    // Runs the loop for that many seconds of the clock (once: it ends on quit()).
    void runFor(double seconds) {
        end_ = clock_.seconds + seconds;
        loop_.run();
    }
    // The times (from the start) of the frames drawn in [from, to).
    std::vector<double> drawnBetween(double from, double to) const {
        std::vector<double> out;
        for (const auto& f : frames_)
            if (f.drew && f.at >= start_ + from && f.at < start_ + to) out.push_back(f.at - start_);
        return out;
    }
    // The frames made in [from, to), drawn or not.
    std::size_t framesBetween(double from, double to) const {
        std::size_t n = 0;
        for (const auto& f : frames_)
            if (f.at >= start_ + from && f.at < start_ + to) ++n;
        return n;
    }
    // Whether the loop waited through that span instead of making frames:
    // woken a few times a second at most, never at the frame rate.
    bool restedBetween(double from, double to) const {
        const auto most =
            2u + static_cast<std::size_t>((to - from) / host::FrameLoop::kLongestWait);
        return framesBetween(from, to) <= most;
    }
    double start() const { return start_; }
    double now() const { return clock_.seconds - start_; }

    // A player's mouse move (to a corner of the window) that comes while the
    // loop waits: pushed at the first wait `at` seconds or more from the start.
    void moveMouseAt(double at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 5;
        e.motion.y = 5;
        eventAt_ = at;
        event_ = e;
    }
    // When (from the start) the move of moveMouseAt() was pushed, if it was.
    std::optional<double> pushedAt() const { return pushedAt_; }

    // Called at each wait of the loop.
    std::function<void()> onWait;

  private:
    struct Frame {
        double at;
        bool drew;
    };
    host::FrameLoop& loop_;
    host::Display& display_;
    ManualClock& clock_;
    std::vector<Frame> frames_;
    double start_ = 0, end_ = 0;
    std::optional<SDL_Event> event_;
    double eventAt_ = 0;
    std::optional<double> pushedAt_;
};

}  // namespace cragholm::test

#pragma once
// The program's one frame loop. Each frame runs, in this order: input
// events, host timers and delayed calls, timed actions, coroutines, deferred
// releases, HTTP polling, drawing. Everything runs on this one thread; a
// test drives frames one at a time with runFrame() and a manual clock.
//
// When nothing is due (no timer, action, coroutine, call or request waiting
// before the next frame would start) run() stops making frames and waits for
// an event or the next due time; a draw phase that reports whether it drew
// (setDrawWhenChanged) shows a frame only when the picture changed, or when
// something outside the frame clock woke the loop (wake()).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/base/port.hpp"

namespace cragholm::host {

class FrameLoop {
  public:
    using Hook = std::function<void()>;

    // The phases that other parts fill in (each may be left empty); the
    // HTTP step polls host::http().
    void setInputPump(Hook h) { input_ = std::move(h); }
    void setDraw(Hook h) {
        draw_ = std::move(h);
        drawWhenChanged_ = nullptr;
    }
    // A draw phase that draws only when it must: called with whether the
    // loop was woken since the last frame (then it draws in any case), it
    // answers whether it drew.
    using DrawWhenChanged = std::function<bool(bool woken)>;
    void setDrawWhenChanged(DrawWhenChanged h) {
        drawWhenChanged_ = std::move(h);
        draw_ = nullptr;
    }
    // How run() waits for an event for at most that many seconds (SDL's wait
    // with a time-out unless set; tests move their clock instead).
    using Waiter = std::function<void(double seconds)>;
    void setWaiter(Waiter w) { waiter_ = std::move(w); }
    // The physics world's step (installed by the physics library when its
    // world starts).
    void setPhysicsStep(Hook h) { physics_ = std::move(h); }

    // Releases `what` in the release phase of the current (or next) frame,
    // so that nothing is destroyed under the code that is still using it.
    void deferRelease(std::shared_ptr<const void> what);
    void deferCall(std::function<void()> fn);

    // One frame.
    void runFrame();
    // Frames until quit(), about `fps` per second (waiting out the rest of
    // each frame's time), and none while nothing is due.
    void run(double fps = 60.0);
    // Something the frame clock does not know of happened (an input event,
    // the window shown again or resized, pictures made again): the next frame
    // runs at once and draws.
    void wake() { woken_ = true; }
    bool woken() const { return woken_; }
    // The clock time at which a frame has work to do: minus infinity when
    // the next one has; infinity when only an event can give it some.
    double nextDue() const;
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }
    std::uint64_t frames() const { return frames_; }
    // The frames whose draw phase drew (every frame with setDraw).
    std::uint64_t framesDrawn() const { return drawn_; }

    // The longest wait of run() between frames.
    static constexpr double kLongestWait = 0.25;

  private:
    Hook input_, draw_, physics_;
    DrawWhenChanged drawWhenChanged_;
    Waiter waiter_;
    std::uint64_t drawn_ = 0;
    bool woken_ = false;
    std::vector<std::shared_ptr<const void>> releases_;
    std::vector<std::function<void()>> calls_;
    std::uint64_t frames_ = 0;
    bool quit_ = false;
};

inline FrameLoop& frameLoop() {
    return port<FrameLoop>();
}

}  // namespace cragholm::host

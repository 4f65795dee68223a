#pragma once
// The program's one frame loop. Each frame runs, in this order: input
// events, host timers and delayed calls, timed actions, coroutines, deferred
// releases, HTTP polling, drawing. Everything runs on this one thread; a
// test drives frames one at a time with runFrame() and a manual clock.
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
    void setDraw(Hook h) { draw_ = std::move(h); }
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
    // each frame's time).
    void run(double fps = 60.0);
    void quit() { quit_ = true; }
    bool quitting() const { return quit_; }
    std::uint64_t frames() const { return frames_; }

  private:
    Hook input_, draw_, physics_;
    std::vector<std::shared_ptr<const void>> releases_;
    std::vector<std::function<void()>> calls_;
    std::uint64_t frames_ = 0;
    bool quit_ = false;
};

inline FrameLoop& frameLoop() {
    return port<FrameLoop>();
}

}  // namespace cragholm::host

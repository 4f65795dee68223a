#pragma once
// A fresh framework for one test: host fakes plus a frame loop, action
// manager, main thread and input manager of its own. frame(dt) advances the
// manual clock and runs one whole frame.
#include <gtest/gtest.h>

#include "host/sdl/action.hpp"
#include "host/sdl/frame_loop.hpp"
#include "support/fakes.hpp"
#include "tiralon/tl_listeners.hpp"
#include "tiralon/tl_thread.hpp"

namespace cragholm::test {

class TLFixture : public HostFixture {
  public:
    host::ActionManager actionManager;
    host::FrameLoop loop;
    TLThread thread;
    TLInputManager input;

    void frame(double dt = 1.0 / 60.0) {
        clock.advance(dt);
        loop.runFrame();
    }

  private:
    host::ScopedPort<host::ActionManager> actionsPort_{actionManager};
    host::ScopedPort<host::FrameLoop> loopPort_{loop};
    host::ScopedPort<TLThread> threadPort_{thread};
    host::ScopedPort<TLInputManager> inputPort_{input};
};

}  // namespace cragholm::test

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "host/base/coroutine.hpp"
#include "host/sdl/action.hpp"
#include "host/sdl/frame_loop.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

class FrameTest : public ::testing::Test, public test::HostFixture {
  protected:
    ActionManager actionManager;
    FrameLoop loop;
    ScopedPort<ActionManager> ap{actionManager};
    ScopedPort<FrameLoop> lp{loop};
    void frame(double dt = 0.1) {
        clock.advance(dt);
        loop.runFrame();
    }
};

Task counter(std::vector<std::uint64_t>& log, FrameLoop& loop, int n) {
    for (int i = 0; i < n; ++i) {
        log.push_back(loop.frames());
        co_await nextFrame();
    }
}

TEST_F(FrameTest, CoroutineFirstRunsOnTheNextPassThenOncePerFrame) {
    std::vector<std::uint64_t> frames;
    coroutines.spawn(counter(frames, loop, 3));
    EXPECT_TRUE(frames.empty());
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(coroutines.size(), 0u);  // finished and released
}

Task sleeper(std::vector<double>& at, test::ManualClock& c) {
    co_await seconds(0.5);
    at.push_back(c.now());
    co_await seconds(0.25);
    at.push_back(c.now());
}

TEST_F(FrameTest, SecondsWaitsForTheClock) {
    std::vector<double> at;
    const double t0 = clock.now();
    coroutines.spawn(sleeper(at, clock));
    for (int i = 0; i < 12; ++i)
        frame(0.1);
    ASSERT_EQ(at.size(), 2u);
    // Started at the first pass (t0 + 0.1), woke at the first frame 0.5 s later.
    EXPECT_NEAR(at[0], t0 + 0.6, 1e-9);
    EXPECT_NEAR(at[1], t0 + 0.9, 1e-9);
}

Task forever(int& n) {
    for (;;) {
        ++n;
        co_await nextFrame();
    }
}

TEST_F(FrameTest, OwnedCoroutineIsDroppedOnceItsOwnerIsGone) {
    int n = 0;
    auto owner = std::make_shared<int>(1);
    coroutines.spawn(owner, forever(n));
    frame();
    frame();
    EXPECT_EQ(n, 2);
    owner.reset();
    frame();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(coroutines.size(), 0u);
}

Task selfCancel(int& n) {
    ++n;
    coroutines().cancel(coroutines().current());
    co_await nextFrame();
    ++n;  // never reached
}

TEST_F(FrameTest, CoroutineMayCancelItselfAndOthers) {
    int a = 0, b = 0;
    coroutines.spawn(selfCancel(a));
    const auto id = coroutines.spawn(forever(b));
    frame();
    coroutines.cancel(id);
    frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(coroutines.size(), 0u);
}

Task awaitAction(std::shared_ptr<Action> a, std::vector<std::uint64_t>& at, FrameLoop& loop) {
    co_await a->done();
    at.push_back(loop.frames());
}

TEST_F(FrameTest, EasingActionReachesItsEndAndCanBeAwaited) {
    std::vector<double> values;
    auto a = startEasing(0.5, Ease::Linear, [&](double p) { values.push_back(p); });
    ASSERT_NE(a, nullptr);
    std::vector<std::uint64_t> at;
    coroutines.spawn(awaitAction(a, at, loop));
    for (int i = 0; i < 8; ++i)
        frame(0.1);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_NEAR(values[0], 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(values.back(), 1.0);
    EXPECT_FALSE(a->isBusy());
    // The action ended in frame 5 (actions run before coroutines).
    EXPECT_EQ(at, (std::vector<std::uint64_t>{5}));
    EXPECT_EQ(actionManager.size(), 0u);
}

TEST_F(FrameTest, EasingRefusesAZeroSpanAndStopCallsTheListenerOnce) {
    EXPECT_EQ(startEasing(0, Ease::Linear, [](double) {}), nullptr);
    EXPECT_EQ(startEasing(-2, Ease::Linear, [](double) {}), nullptr);
    int stops = 0;
    auto a = startEasing(1, Ease::Smooth, [](double) {});
    a->setListener([&] { ++stops; });
    frame();
    a->stop();
    a->stop();
    frame();
    EXPECT_EQ(stops, 1);
}

TEST(EaseTest, CurvesRunFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::Smooth, Ease::Flat}) {
        EXPECT_DOUBLE_EQ(easeValue(e, 0), 0.0);
        EXPECT_DOUBLE_EQ(easeValue(e, 1), 1.0);
        EXPECT_DOUBLE_EQ(easeValue(e, 2), 1.0);
    }
    EXPECT_DOUBLE_EQ(easeValue(Ease::EaseIn, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(easeValue(Ease::EaseOut, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(easeValue(Ease::Smooth, 0.5), 0.5);
}

TEST_F(FrameTest, FrameRunsItsPhasesInOrder) {
    std::vector<std::string> order;
    loop.setInputPump([&] { order.push_back("input"); });
    scheduler.start(0, [&] { order.push_back("timer"); });
    startEasing(0.05, Ease::Linear, [&](double) {
        if (order.empty() || order.back() != "action") order.push_back("action");
    });
    coroutines.spawn([](std::vector<std::string>& o) -> Task {
        o.push_back("coroutine");
        co_return;
    }(order));
    // The HTTP step is seen through the network port's poll count.
    loop.deferCall([&] {
        order.push_back("release");
        if (http.polls == 0) order.push_back("no http yet");
    });
    loop.setDraw([&] {
        if (http.polls == 1) order.push_back("http");
        order.push_back("draw");
    });
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "action", "coroutine", "release",
                                               "no http yet", "http", "draw"}));
}

TEST_F(FrameTest, TheHttpStepPollsTheNetworkPortEveryFrame) {
    frame();
    frame();
    EXPECT_EQ(http.polls, 2);
}

TEST_F(FrameTest, NextDueIsTheEarliestWorkWaitingOrNowForWhatRunsEveryFrame) {
    constexpr double never = std::numeric_limits<double>::infinity();
    const double t0 = clock.seconds;
    EXPECT_EQ(loop.nextDue(), never);
    const auto timer = scheduler.start(2.0, [] {});
    EXPECT_DOUBLE_EQ(loop.nextDue(), t0 + 2.0);
    scheduler.pause(timer);
    EXPECT_EQ(loop.nextDue(), never);
    scheduler.cancel(timer);
    // A coroutine is due at once until it first ran, then at its wait's end.
    coroutines.spawn([]() -> Task { co_await seconds(100); }());
    EXPECT_EQ(loop.nextDue(), -never);
    loop.runFrame();
    EXPECT_DOUBLE_EQ(loop.nextDue(), t0 + 100.0);
    // A loop over its own work: due when that work is.
    double work = t0 + 1.0;
    coroutines.spawn([](double& when) -> Task {
        for (;;)
            co_await nextFrameWhen([&when] { return when; });
    }(work));
    loop.runFrame();
    EXPECT_DOUBLE_EQ(loop.nextDue(), t0 + 1.0);
    work = never;
    EXPECT_DOUBLE_EQ(loop.nextDue(), t0 + 100.0);
    // Every frame: an action, a plain frame wait, a deferred call, a wake.
    const std::function<void()> everyFrame[] = {
        [&] { startEasing(1.0, Ease::Linear, [](double) {}); },
        [&] { coroutines.spawn([]() -> Task { co_await nextFrame(); }()); },
        [&] { loop.deferCall([] {}); },
        [&] { loop.wake(); },
    };
    for (std::size_t i = 0; i < std::size(everyFrame); ++i) {
        SCOPED_TRACE(i);
        everyFrame[i]();
        EXPECT_EQ(loop.nextDue(), -never);
        for (int f = 0; f < 12; ++f)
            frame();
        // Once it is over, the loop may rest again.
        EXPECT_DOUBLE_EQ(loop.nextDue(), t0 + 100.0);
    }
}

// A frame that runs past the time a timer was due at (a quest loading, a
// slow machine) is followed at once by the next, where the timer runs: the
// loop never waits on the system's events for a time already gone, which
// would hold the screen until the player moved the mouse.
TEST_F(FrameTest, AFrameLongerThanTheWaitToATimerIsFollowedAtOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::atomic<bool> fired = false;
    scheduler.start(0.1, [&] {
        fired = true;
        loop.quit();
    });
    bool first = true;
    loop.setDraw([&] {
        // The first frame takes 0.3 s of the clock, after its timers ran.
        if (std::exchange(first, false)) clock.advance(0.3);
    });
    // A watchdog ends a wait that would last until the next event.
    std::atomic<bool> watchdogWoke = false;
    std::thread watchdog([&] {
        for (int i = 0; i < 200 && !fired; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fired) return;
        watchdogWoke = true;
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    loop.run();
    watchdog.join();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_TRUE(fired);
    // Woken by nothing but its own timer: no wait for an event came between.
    EXPECT_FALSE(watchdogWoke);
}

}  // namespace
}  // namespace cragholm::host

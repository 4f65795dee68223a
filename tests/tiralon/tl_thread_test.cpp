/*
 * Checks two ways to run code over time on a hand-driven clock. Per-frame listeners and delayed
 * functions register with the thread object, get an integer id and run in registration order in
 * one pass per frame once the loop is started. Timers come from TLMainThread::addTimedAction, live
 * in the scheduler and tick here without the test calling thread.start(). Delays for runFunction
 * are in milliseconds, while frame steps and addTimedAction delays are in seconds. Nothing happens
 * between frames, so each expected count follows from the frame steps given before it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

class TLThreadTest : public ::testing::Test, public test::TLFixture {};

TEST_F(TLThreadTest, LoopStartsOnceAndFirstRunsOnTheNextFrame) {
    int calls = 0;
    thread.addEnterFrame([&](const TLFrameEvent*) { ++calls; });
    TLMainThread::startMainThread();
    TLMainThread::startMainThread();  // a second start adds no second loop
    EXPECT_TRUE(thread.started());
    // Starting the loop runs no pass by itself; the first call needs a frame.
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    frame();
    frame();
    EXPECT_EQ(calls, 3);
}

TEST_F(TLThreadTest, ListenerRegisteredDuringAPassFirstRunsOnTheNextFrame) {
    std::vector<std::string> seen;
    thread.addEnterFrame([&](const TLFrameEvent*) {
        seen.push_back("a");
        // True on the first call alone, so exactly one "b" listener is added. The second frame
        // then appends "a" and "b", which gives a, a, b.
        if (seen.size() == 1)
            thread.addEnterFrame([&](const TLFrameEvent*) { seen.push_back("b"); });
    });
    thread.start();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(TLThreadTest, LimitedActionRunsItsCountThenStaysRegisteredButNeverDue) {
    int calls = 0;
    // A delay of 0 is due on each frame, so the count of 3 is what stops the calls within the ten
    // frames.
    const int id = thread.runFunction(
        0, [&] { ++calls; }, 3);
    thread.start();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(calls, 3);
    // Using up the count does not unregister the action: its id stays valid until removeAction, so
    // the caller has to remove it.
    ASSERT_NE(thread.action(id), nullptr);
    thread.removeAction(id);
    EXPECT_EQ(thread.action(id), nullptr);
    EXPECT_TRUE(thread.orderList().empty());
}

TEST_F(TLThreadTest, DelayCountsFromTheFrameThatFirstExaminedTheAction) {
    std::vector<double> runs;
    thread.start();
    // Steps of 0.25 are exact in binary, so the clock lands on exactly one second and the strict
    // comparison is really put to the test.
    frame(0.25);  // the loop's first pass: nothing registered yet
    thread.runFunction(1000, [&] { runs.push_back(clock.now()); });
    const double registered = clock.now();
    frame(0.25);  // first examined here
    const double examined = clock.now();
    // Runs come at 1.25 s and 2.5 s after the examination; the loop ends at 3.25 s, before a third
    // at 3.75 s.
    while (clock.now() < examined + 3.2)
        frame(0.25);
    ASSERT_GE(runs.size(), 2u);
    // Exactly one second after the first examination is not "more than" it.
    EXPECT_DOUBLE_EQ(runs[0], examined + 1.25);
    // Registration was one frame before the examination, so the first run is 1.5 s after it, not
    // the 1.25 s that counting from registration would give.
    EXPECT_GT(runs[0], registered + 1.0);
    EXPECT_DOUBLE_EQ(runs[1], runs[0] + 1.25);
}

// Removing id 2 leaves a gap: the next registration gets 4, so an id kept by a caller can never
// come to mean another action.
TEST_F(TLThreadTest, IdsAreNeverReusedAndOperationsGoById) {
    int c1 = 0, c3 = 0, c4 = 0;
    EXPECT_EQ(thread.addEnterFrame([&](const TLFrameEvent*) { ++c1; }), 1);
    EXPECT_EQ(thread.addEnterFrame([&](const TLFrameEvent*) {}), 2);
    EXPECT_EQ(thread.addEnterFrame([&](const TLFrameEvent*) { ++c3; }), 3);
    thread.removeAction(2);
    EXPECT_EQ(thread.addEnterFrame([&](const TLFrameEvent*) { ++c4; }), 4);
    EXPECT_EQ(thread.orderList(), (std::vector<int>{1, 3, 4}));
    // Suspending keeps the action's place in the order list, so the list still holds three ids at
    // the end.
    thread.suspendAction(4);
    thread.start();
    frame();
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c3, 1);
    EXPECT_EQ(c4, 0);
    thread.resumeAction(4);
    frame();
    EXPECT_EQ(c4, 1);
    // Unknown ids do nothing.
    thread.removeAction(99);
    thread.suspendAction(99);
    thread.resumeAction(99);
    EXPECT_EQ(thread.orderList().size(), 3u);
}

TEST_F(TLThreadTest, ActionRemovingItselfNeitherRunsAgainNorSkipsTheNext) {
    std::vector<int> seen;
    // Captured by reference because the id is known only once addEnterFrame has returned; the
    // callback reads it on a later frame.
    int self = 0;
    self = thread.addEnterFrame([&](const TLFrameEvent*) {
        seen.push_back(1);
        thread.removeAction(self);
    });
    thread.addEnterFrame([&](const TLFrameEvent*) { seen.push_back(2); });
    thread.start();
    frame();
    frame();
    // Frame one gives 1 and 2, frame two only 2. Had the removal shifted the pass along the list,
    // the first 2 would be lacking.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
}

TEST_F(TLThreadTest, ActionRemovedDuringThePassIsNotRunAfterItsRemoval) {
    int second = 0;
    // Filled in after the first listener is registered, hence the capture by reference. That
    // listener comes earlier in the order, so it removes the second before its turn in the same
    // pass.
    int idB = 0;
    thread.addEnterFrame([&](const TLFrameEvent*) { thread.removeAction(idB); });
    idB = thread.addEnterFrame([&](const TLFrameEvent*) { ++second; });
    thread.start();
    frame();
    EXPECT_EQ(second, 0);
}

TEST_F(TLThreadTest, SuspendedActionWhoseDelayRanOutRunsOnTheFrameAfterResume) {
    int calls = 0;
    thread.start();
    const int id = thread.runFunction(500, [&] { ++calls; });
    frame(0.1);  // examined
    thread.suspendAction(id);
    // Suspension does not stop the delay: 1.0 s passes here against a delay of 0.5 s, so a frame
    // of just 0.01 s after the resume is enough. A paused timer, in contrast, keeps the rest of
    // its period.
    for (int i = 0; i < 10; ++i)
        frame(0.1);
    EXPECT_EQ(calls, 0);
    thread.resumeAction(id);
    frame(0.01);
    EXPECT_EQ(calls, 1);
}

struct CountingListener : TLEnterFrameListener {
    int calls = 0;
    // Held as a bare pointer for comparing addresses only; it does not keep the source alive.
    const TLEnterFrameListener* lastSource = nullptr;
    void enterFrame(const TLFrameEvent& e) override {
        ++calls;
        lastSource = e.source.get();
    }
};

TEST_F(TLThreadTest, ListenersRegisterPerFrameFunctionsAndObjects) {
    int plain = 0;
    auto listener = std::make_shared<CountingListener>();
    auto idPlain = TLListeners.addEventListener("enterFrame", [&] { ++plain; });
    auto idObj = TLListeners.addEventListener("enterFrame", listener);
    ASSERT_TRUE(idPlain && idObj);
    // The ids come from the thread's own counter, as the order list below confirms: both kinds of
    // listener become ordinary thread actions.
    EXPECT_EQ(*idPlain, 1);
    EXPECT_EQ(*idObj, 2);
    // A null listener, a null function and an unknown event register nothing.
    EXPECT_FALSE(TLListeners.addEventListener("enterFrame", std::shared_ptr<CountingListener>()));
    EXPECT_FALSE(TLListeners.addEventListener("enterFrame", std::function<void()>()));
    EXPECT_FALSE(TLListeners.addEventListener("frame", [] {}));
    EXPECT_EQ(thread.orderList().size(), 2u);
    thread.start();
    frame();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(listener->calls, 1);
    // For a listener object, the event's source is that object itself.
    EXPECT_EQ(listener->lastSource, listener.get());
    TLListeners.removeEventListener("enterFrame", idObj);
    frame();
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(listener->calls, 1);
}

// --- TLTimer / TLMainThread ---

TEST_F(TLThreadTest, FiniteTimerCallsAtWholePeriodsThenStops) {
    std::vector<double> at;
    // Times are taken relative to this start. Steps of 0.1 are not exact in binary, so they are
    // compared with a small tolerance.
    const double t0 = clock.now();
    auto timer = TLMainThread::addTimedAction(
        0.5, [&] { at.push_back(clock.now() - t0); }, 2);
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->toRepeat);
    EXPECT_EQ(timer->iterations, 2);
    // 3 s of frames would hold six periods of 0.5 s; the count of 2 ends the calls after 1.0 s.
    for (int i = 0; i < 30; ++i)
        frame(0.1);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.5, 1e-9);
    EXPECT_NEAR(at[1], 1.0, 1e-9);
    EXPECT_FALSE(timer->running());
}

TEST_F(TLThreadTest, EndlessTimerRunsUntilRemovedEvenWhenTheCallerDropsIt) {
    int calls = 0;
    // A weak pointer lets the test look at the timer later without being what keeps it alive.
    std::weak_ptr<TLTimer> weak;
    {
        auto timer = TLMainThread::addTimedAction(0.5, [&] { ++calls; });
        ASSERT_NE(timer, nullptr);
        // Leaving out the count makes the timer endless; iterations then reads 1 and does not
        // limit the calls.
        EXPECT_TRUE(timer->toRepeat);
        EXPECT_EQ(timer->iterations, 1);
        weak = timer;
    }
    // 20 frames of 0.1 s make 2.0 s, which is four periods of 0.5 s.
    for (int i = 0; i < 20; ++i)
        frame(0.1);
    EXPECT_EQ(calls, 4);
    auto timer = weak.lock();
    ASSERT_NE(timer, nullptr);
    TLMainThread::removeAction(timer);
    for (int i = 0; i < 20; ++i)
        frame(0.1);
    EXPECT_EQ(calls, 4);
}

TEST_F(TLThreadTest, AnOwnedTimerStopsAndIsReleasedWithItsOwner) {
    // Both states matter: a paused timer gets no calls in which it could notice that its owner has
    // gone, yet it has to be released as well.
    for (bool pausedWhenGone : {false, true}) {
        SCOPED_TRACE(pausedWhenGone);
        int calls = 0;
        auto screen = std::make_shared<int>(0);
        std::weak_ptr<TLTimer> weak;
        {
            auto timer = TLMainThread::addTimedAction(
                0.5, [&] { ++calls; }, std::nullopt, screen);
            ASSERT_NE(timer, nullptr);
            weak = timer;
        }
        for (int i = 0; i < 10; ++i)
            frame(0.1);
        EXPECT_EQ(calls, 2);
        if (pausedWhenGone) TLMainThread::suspendAction(weak.lock());
        // Drops the last reference to the owner. The timer must not keep the owner alive, or this
        // would end nothing.
        screen.reset();
        for (int i = 0; i < 20; ++i)
            frame(0.1);
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(scheduler.size(), 0u);
    }

    // init takes the owner too; a timer whose owner is already gone never ticks.
    int calls = 0;
    auto timer = TLTimer::create();
    // An owner that is passed but already expired differs from no owner at all: init refuses, and
    // the same timer object can be initialised again afterwards.
    EXPECT_FALSE(timer->init(
        10, [&] { ++calls; }, 3, std::weak_ptr<const void>()));
    EXPECT_FALSE(timer->running());
    auto owner = std::make_shared<int>(0);
    ASSERT_TRUE(timer->init(
        10, [&] { ++calls; }, 3, owner));
    // One frame makes one call, with the count of 3 not yet used up.
    frame(0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TLThreadTest, PausedTimerCallsNothingUntilUnpaused) {
    int calls = 0;
    auto timer = TLMainThread::addTimedAction(0.5, [&] { ++calls; });
    frame(0.2);
    TLMainThread::suspendAction(timer);
    for (int i = 0; i < 20; ++i)
        frame(0.1);
    EXPECT_EQ(calls, 0);
    TLMainThread::resumeAction(timer);
    // 0.2 s of the period had passed before the pause, so 0.3 s is left; 0.4 s of frames covers
    // that but not another whole period.
    for (int i = 0; i < 4; ++i)
        frame(0.1);
    EXPECT_EQ(calls, 1);  // the rest of the period (0.3 s) ran out
}

TEST_F(TLThreadTest, TimerRefusesADelayOfZeroOrLessAndAnEmptyCount) {
    int calls = 0;
    // Refusal is reported by a null result and a warning, so callers have to check the pointer
    // before they use it.
    EXPECT_EQ(TLMainThread::addTimedAction(0, [&] { ++calls; }), nullptr);
    EXPECT_EQ(TLMainThread::addTimedAction(-1, [&] { ++calls; }), nullptr);
    EXPECT_TRUE(log.contains("[WARN] TLMainThread: refused a timer"));
    // A count of 0 or below (other than -1 for endless) would be a timer of
    // no span.
    EXPECT_EQ(TLMainThread::addTimedAction(
                  0.5, [&] { ++calls; }, 0),
              nullptr);
    EXPECT_EQ(TLMainThread::addTimedAction(
                  0.5, [&] { ++calls; }, -2),
              nullptr);
    EXPECT_TRUE(log.contains("[WARN] TLMainThread: refused a timer with a count of\t0"));
    frame();
    EXPECT_EQ(calls, 0);
    // A refused timer leaves nothing behind in the scheduler.
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(TLThreadTest, TimerRemovingItselfFromItsTickIsSafe) {
    int calls = 0;
    // Declared before the call so that the callback can name its own timer. No count is given, so
    // the single call proves the removal and not a limit. This pointer also keeps the timer alive
    // while its tick runs.
    std::shared_ptr<TLTimer> timer;
    timer = TLMainThread::addTimedAction(0.1, [&] {
        ++calls;
        TLMainThread::removeAction(timer);
    });
    for (int i = 0; i < 10; ++i)
        frame(0.1);
    EXPECT_EQ(calls, 1);
}

// The frame loop rests until the main thread's next due action, and the
// actions still run on the frames they ran on before.
TEST_F(TLThreadTest, TheLoopCountsAsDueOnlyWhenAnActionIs) {
    // nextDue() gives plus infinity when nothing is due, minus infinity when a frame is wanted at
    // once, and otherwise the clock time of the next due action.
    constexpr double never = std::numeric_limits<double>::infinity();
    thread.start();
    frame();
    EXPECT_EQ(loop.nextDue(), never);
    int runs = 0;
    const int timed = thread.runFunction(500, [&] { ++runs; });
    // The delay starts at the first examination, so until a frame has examined the action there is
    // no time to wait for.
    EXPECT_EQ(loop.nextDue(), -never);  // never examined yet
    frame();
    EXPECT_NEAR(loop.nextDue(), clock.seconds + 0.5, 1e-5);
    thread.suspendAction(timed);
    EXPECT_EQ(loop.nextDue(), never);
    thread.resumeAction(timed);
    const int listener = thread.addEnterFrame([](const TLFrameEvent*) {});
    // An enter-frame listener wants each frame, so it outweighs the timed action, which is due
    // only later.
    EXPECT_EQ(loop.nextDue(), -never);
    thread.removeAction(listener);
    // Enough frames to carry the clock past the 0.5 s counted from the examination, but not past a
    // second delay.
    for (int i = 0; i < 31; ++i)
        frame();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace cragholm

/*
 * Drives the host's scheduler with a hand-moved clock and checks when timers fire, pause and go
 * away. Each step moves the clock on and lets the due timers run, so a test decides exactly which
 * pass a callback falls in. The last argument of start is the number of firings, with 0 for no
 * end, and the id it returns is what cancel, pause and resume take.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/base/scheduler.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

TEST(Scheduler, RepeatingTimerFiresAtWholePeriodsThenStops) {
    test::HostFixture host;
    std::vector<double> at;
    host.scheduler.start(
        0.5, [&] { at.push_back(host.clock.seconds); }, 2);
    for (int i = 0; i < 8; ++i)
        host.step(0.25);
    // The clock starts at 1000, so periods of 0.5 end at 1000.5 and 1001.0; the steps go on to
    // 1002 to show that no third firing comes.
    EXPECT_EQ(at, (std::vector<double>{1000.5, 1001.0}));
    EXPECT_EQ(host.scheduler.size(), 0u);
}

TEST(Scheduler, EndlessTimerRunsUntilCancelled) {
    test::HostFixture host;
    int ticks = 0;
    const auto id = host.scheduler.start(
        0.5, [&] { ++ticks; }, 0);
    for (int i = 0; i < 10; ++i)
        host.step(0.25);
    EXPECT_EQ(ticks, 5);
    host.scheduler.cancel(id);
    host.step(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(host.scheduler.isActive(id));
}

TEST(Scheduler, OwnedTimersGoWithTheirOwnerEvenWhilePaused) {
    test::HostFixture host;
    int ticks = 0;
    auto owner = std::make_shared<int>(0);
    auto held = std::make_shared<int>(0);  // what the callback keeps alive
    const auto running = host.scheduler.startOwned(
        owner, 0.5, [&, held] { ++ticks; }, 0);
    const auto paused = host.scheduler.startOwned(
        owner, 0.5, [&, held] { ++ticks; }, 0);
    // A paused timer never comes due, so its owner's end has to be noticed without waiting for a
    // firing.
    host.scheduler.pause(paused);
    host.step(0.5);
    EXPECT_EQ(ticks, 1);
    owner.reset();
    host.step(0.5);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(host.scheduler.isActive(running));
    EXPECT_FALSE(host.scheduler.isActive(paused));
    // Only the test's own pointer is left, which proves that both callbacks were destroyed and not
    // merely skipped.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Scheduler, PausedTimerKeepsItsRemainingTime) {
    test::HostFixture host;
    int ticks = 0;
    const auto id = host.scheduler.start(1.0, [&] { ++ticks; });
    host.step(0.75);
    host.scheduler.pause(id);
    EXPECT_TRUE(host.scheduler.isPaused(id));
    host.step(10);
    EXPECT_EQ(ticks, 0);
    host.scheduler.resume(id);
    host.step(0.2);
    EXPECT_EQ(ticks, 0);
    // 0.75 s had passed before the pause, leaving 0.25 s; the 10 s paused do not count, and 0.2 +
    // 0.05 uses up the rest.
    host.step(0.05);
    EXPECT_EQ(ticks, 1);
}

TEST(Scheduler, CallbacksMayCancelOthersAndThemselves) {
    test::HostFixture host;
    std::vector<int> fired;
    // The callbacks capture these by reference and read them when they fire, after the ids have
    // been assigned.
    Scheduler::TimerId second = 0, self = 0;
    host.scheduler.start(1, [&] {
        fired.push_back(1);
        host.scheduler.cancel(second);
    });
    second = host.scheduler.start(1, [&] { fired.push_back(2); });
    self = host.scheduler.start(
        1,
        [&] {
            fired.push_back(3);
            host.scheduler.cancel(self);
        },
        0);
    // All three are due in this pass, yet the first one's cancel must still keep the second from
    // running.
    host.step(1);
    host.step(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}

TEST(Scheduler, RefusesRepeatingTimersWithoutASpan) {
    test::HostFixture host;
    // Id 0 means that no timer was made.
    EXPECT_EQ(host.scheduler.start(
                  0, [] {}, 0),
              0u);
    EXPECT_EQ(host.scheduler.start(
                  -1, [] {}, 3),
              0u);
    EXPECT_EQ(host.scheduler.start(1, nullptr), 0u);
    EXPECT_NE(host.scheduler.start(-1, [] {}), 0u);  // a one-shot fires on the next update
}

}  // namespace
}  // namespace cragholm::host

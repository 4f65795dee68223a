/*
 * Ends, renews and destroys a Lifetime and checks that timers started with its token, or calls
 * wrapped by guard(), no longer run.
 */
#include "host/base/lifetime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "host/base/scheduler.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

static_assert(!std::is_copy_constructible_v<Lifetime>, "a copy would share its owner's token");
static_assert(!std::is_copy_assignable_v<Lifetime>);

TEST(Lifetime, TimersAndGuardedCallsStopWhenItEnds) {
    test::HostFixture host;
    Lifetime life;
    int ticks = 0, answers = 0;
    host.scheduler.startOwned(
        life.token(), 0.5, [&] { ++ticks; }, 0);
    auto answer = life.guard([&](int n) { answers += n; });
    host.step(0.5);
    answer(2);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(answers, 2);

    life.end();
    EXPECT_TRUE(life.ended());
    host.step(0.5);
    answer(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(answers, 2);
    // Size 0 shows that the scheduler has dropped the timer, not merely skipped its callback.
    EXPECT_EQ(host.scheduler.size(), 0u);
}

TEST(Lifetime, RenewDropsWhatTheOldTokenCarriedAndKeepsTheNew) {
    test::HostFixture host;
    Lifetime life;
    int old = 0, fresh = 0;
    host.scheduler.startOwned(life.token(), 0.5, [&] { ++old; });
    life.renew();
    EXPECT_FALSE(life.ended());
    // Both timers fall due in the same step, so only the token they were started with can tell
    // them apart.
    host.scheduler.startOwned(life.token(), 0.5, [&] { ++fresh; });
    host.step(0.5);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
}

TEST(Lifetime, GuardedCallsOutliveNothingOfTheirOwner) {
    // The function and the counter live outside the block, so call can still be invoked after life
    // is destroyed.
    std::function<void()> call;
    int runs = 0;
    {
        Lifetime life;
        call = life.guard([&] { ++runs; });
        call();
    }
    call();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace cragholm::host

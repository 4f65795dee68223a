/*
 * Checks delayed calls and the reading of UTC as local time. No test waits: host.step() moves the
 * fake clock on and runs the calls that are due.
 */
#include <gtest/gtest.h>

#include "core/delayed_call.hpp"
#include "core/time_utils.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// The steps add up: 0.49 is short of 0.5, and the next 0.01 reaches it.
TEST(CallWithDelay, RunsOnceWhenTheSpanHasPassed) {
    test::HostFixture host;
    int calls = 0;
    callWithDelay(0.5, [&] { ++calls; });
    host.step(0.49);
    EXPECT_EQ(calls, 0);
    host.step(0.01);
    EXPECT_EQ(calls, 1);
    host.step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host.scheduler.size(), 0u);  // released after firing
}

// Even with no delay, the inner call waits for the next step, so a callback that queues itself
// again cannot hold up a frame forever.
TEST(CallWithDelay, ACallQueuedFromACallbackRunsOnALaterFrame) {
    test::HostFixture host;
    std::vector<int> order;
    callWithDelay(0, [&] {
        order.push_back(1);
        callWithDelay(0, [&] { order.push_back(2); });
    });
    host.step(0.016);
    EXPECT_EQ(order, std::vector<int>{1});
    host.step(0.016);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(CallWithDelay, DroppedWhenItsOwnerIsGone) {
    test::HostFixture host;
    int calls = 0;
    auto screen = std::make_shared<int>(0);
    // One call is given the shared pointer and the other a weak one. Neither may keep the owner
    // alive, or reset() would not drop it.
    callWithDelay(
        1, [&] { ++calls; }, screen);
    callWithDelay(
        1, [&] { calls += 10; }, std::weak_ptr<const void>(screen));
    screen.reset();
    host.step(2);
    EXPECT_EQ(calls, 0);
}

TEST(Time, UtcReadingAsLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied, because setenv may overwrite the text that getenv points to.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(getUTCTime(1767225600), 1767225600);
    ::setenv("TZ", "EST5", 1);  // five hours behind UTC, no summer time
    ::tzset();
    EXPECT_EQ(getUTCTime(1767225600), 1767225600 + 5 * 3600);
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace cragholm

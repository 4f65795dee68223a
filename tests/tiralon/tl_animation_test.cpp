/*
 * Steps a fake host clock and records the frame numbers that a TLAnimation hands to its callback.
 * Sequences are added first, then play() picks one by name and the steps advance it. Stop
 * callbacks are counted apart from the frames, so the tests can tell a natural end from a pause or
 * a stop().
 */
#include <gtest/gtest.h>

#include "support/fakes.hpp"
#include "tiralon/tl_animation.hpp"

namespace cragholm {
namespace {

// host is declared before anim and so outlives it on destruction.
struct AnimationTest : ::testing::Test {
    test::HostFixture host;
    std::vector<int> shown;
    int stops = 0;
    TLAnimation anim{[this](int f) { shown.push_back(f); }};

    // The default step of 0.1 s is one keyframe at the speed of 10 used in most tests.
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            host.step(dt);
    }
};

TEST_F(AnimationTest, OnePassShowsTheFramesAndStopsAtTheNextPassesFirstKeyframe) {
    anim.newSequence("default", std::vector<int>{1, 2, 3}, 10.0, 1, [this] { ++stops; });
    anim.play();
    EXPECT_TRUE(anim.hasTimer());
    frames(3);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stops, 0);
    // The fourth step shows frame 1 again before the stop, so one pass over three frames makes
    // four calls.
    frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(anim.hasTimer());
    frames(5);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(anim.currentSequence->timeRepeated, 1);
}

TEST_F(AnimationTest, EndlessNeverStopsByItselfAndPauseHolds) {
    anim.newSequence("default", std::vector<int>{4, 5}, 10.0, 1);
    // The count of -1 given here overrides the single pass stored in the sequence.
    anim.play("", std::nullopt, -1, [this] { ++stops; });
    frames(7);
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 4, 5, 4, 5, 4}));
    anim.togglePause();
    EXPECT_TRUE(anim.pause);
    frames(5);
    EXPECT_EQ(shown.size(), 7u);
    anim.togglePause();
    frames(1);
    EXPECT_EQ(shown.size(), 8u);
    anim.stop();
    frames(3);
    EXPECT_EQ(shown.size(), 8u);
    EXPECT_EQ(stops, 0);
}

TEST_F(AnimationTest, SequencesByNameWithDefaults) {
    anim.newSequence("default", std::vector<int>{1, 2});
    anim.newSequence("walk");  // the first sequence's frames, speed 24, one pass
    anim.newSequence("walk", std::vector<int>{7}, 5.0, 2);
    ASSERT_EQ(anim.sequenceList.size(), 3u);
    EXPECT_EQ(anim.sequenceList[1]->frameOrder, (std::vector<int>{1, 2}));
    EXPECT_EQ(anim.sequenceList[1]->speed, 24);
    EXPECT_EQ(anim.sequenceList[1]->repeatTimes, 1);
    anim.play("walk");  // the last of that name
    EXPECT_EQ(anim.currentSequence, anim.sequenceList[2]);
    // Takes away one sequence, the last of that name, so the earlier walk with frames 1 and 2
    // remains.
    anim.removeSequence("walk");
    anim.removeSequence("default");  // never removed
    ASSERT_EQ(anim.sequenceList.size(), 2u);
    EXPECT_EQ(anim.sequenceList[1]->frameOrder, (std::vector<int>{1, 2}));
    // Unknown names and non-positive speeds play nothing.
    anim.play("run");
    EXPECT_FALSE(anim.hasTimer());
    anim.play("default", 0.0);
    EXPECT_FALSE(anim.hasTimer());
}

TEST_F(AnimationTest, TheStopCallbackMayDestroyTheAnimation) {
    auto owned = std::make_unique<TLAnimation>([this](int f) { shown.push_back(f); });
    // The callback destroys the animation that is calling it, so nothing of the animation may be
    // touched after the callback returns.
    owned->newSequence("default", std::vector<int>{1}, 10.0, 1, [&] { owned.reset(); });
    owned->play();
    frames(3);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(shown, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace cragholm

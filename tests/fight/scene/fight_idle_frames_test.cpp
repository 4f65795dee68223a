// A turn-based fight waiting for the player makes no frames: the real frame
// loop on the test clock waits instead, stand-alone and in the dungeon
// screen's column. A result shown then is drawn at once, outline and all,
// and once its fade is over the loop rests again.
#include <gtest/gtest.h>

#include "fight/scene/fight_fixture.hpp"
#include "host/base/scheduler.hpp"
#include "support/ui/idle_loop.hpp"

namespace cragholm::test {
namespace {

class FightIdleFramesTest : public ::testing::TestWithParam<bool>, public FightFixture {
  protected:
    void openAndSettle() {
        Open how;
        how.combined = GetParam();
        open(how);
        // The opening's movements and the hero's first turn.
        runSeconds(3);
        ASSERT_TRUE(scene());
        ASSERT_TRUE(canAttack());
    }
};
INSTANTIATE_TEST_SUITE_P(Screens, FightIdleFramesTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Combined" : "StandAlone"; });

TEST_P(FightIdleFramesTest, AFightWaitingForThePlayerDrawsNothingAndWaits) {
    openAndSettle();
    IdleLoop idle{loop, display, clock};
    idle.runFor(1.0);
    EXPECT_TRUE(idle.drawnBetween(0, 2).empty());
    EXPECT_TRUE(idle.restedBetween(0, 1.0)) << idle.framesBetween(0, 1.0) << " frames";
}

TEST_P(FightIdleFramesTest, AnInputIsDrawnAtOnceAndTheFightThenRestsAgain) {
    openAndSettle();
    IdleLoop idle{loop, display, clock};
    idle.moveMouseAt(1.0);
    idle.runFor(3.0);
    ASSERT_TRUE(idle.pushedAt());
    const double pushedAt = *idle.pushedAt();
    EXPECT_TRUE(idle.drawnBetween(0, pushedAt).empty());
    const auto after = idle.drawnBetween(pushedAt, 3.0);
    ASSERT_FALSE(after.empty());
    EXPECT_DOUBLE_EQ(after.front(), pushedAt);
    EXPECT_TRUE(idle.restedBetween(pushedAt + 1.0, 3.0));
}

TEST_P(FightIdleFramesTest, AResultIsDrawnWithItsOutlineAndFadesThenTheFightRests) {
    openAndSettle();
    auto s = scene();
    auto result = part<TLText>("monsterResult");
    ASSERT_TRUE(result);
    const SceneParams box{result->getY() - 6, result->getX() - 6, 420, 52};
    IdleLoop idle{loop, display, clock};
    const auto before = display.snapshot();
    double shownAt = 0;
    std::shared_ptr<host::Image> shown;
    host::scheduler().start(1.0, [&] {
        shownAt = idle.now();
        s->showMonsterMiss(3, 5);
    });
    bool looked = false;
    idle.onWait = [&] {
        // The first wait after the result: the frame drawn holds it.
        if (looked || shownAt == 0) return;
        looked = true;
        shown = display.snapshot();
    };
    idle.runFor(8.0);
    ASSERT_GT(shownAt, 0);
    EXPECT_TRUE(idle.drawnBetween(0, shownAt).empty());
    const auto drawn = idle.drawnBetween(shownAt, 8.0);
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR(drawn.front(), shownAt, 1e-5);
    // The fade moves frame by frame, then ends: the loop is at rest again.
    EXPECT_GT(drawn.size(), 10u);
    EXPECT_LT(drawn.back(), shownAt + 4.0);
    EXPECT_TRUE(idle.restedBetween(shownAt + 4.5, 8.0));
    EXPECT_FALSE(result->isVisible() && result->getAlpha().value_or(1) > 0);
    // The result came in yellow-green over a dark outline: both in the frame.
    ASSERT_TRUE(before && shown);
    const auto count = [&](const host::Image& picture, bool wantLight) {
        int n = 0;
        const int x0 = static_cast<int>(box.left), y0 = static_cast<int>(box.top);
        for (int y = y0; y < y0 + static_cast<int>(box.height); ++y)
            for (int x = x0; x < x0 + static_cast<int>(box.width); ++x) {
                const unsigned px = picture.pixel(x, y);
                const unsigned r = px >> 24 & 0xff, g = px >> 16 & 0xff, b = px >> 8 & 0xff;
                if (wantLight ? g > 200 && r < 80 && b < 80 : r < 45 && g < 35 && b < 25) ++n;
            }
        return n;
    };
    EXPECT_GT(count(*shown, true), count(*before, true) + 50);
    EXPECT_GT(count(*shown, false), count(*before, false) + 50);
}

}  // namespace
}  // namespace cragholm::test

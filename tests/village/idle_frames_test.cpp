// The frame loop over an idle village: nothing moves, so no frame is drawn
// and the loop waits instead of making frames; an input or a due timer
// draws at once. Driven by FrameLoop::run() on the test clock: the loop's
// waits move the clock.
#include <gtest/gtest.h>

#include <optional>

#include "core/sound.hpp"
#include "host/base/scheduler.hpp"
#include "support/ui/idle_loop.hpp"
#include "village/hub/village_hub.hpp"
#include "village/hub_fixture.hpp"

namespace cragholm {
namespace {

class IdleFramesTest : public ::testing::Test, public test::HubFixture {
  protected:
    void SetUp() override {
        auto hero = savedHero("warrior", "Alda");
        settingsSET(setting_keys::hero, *hero->saveId);
        // The chest was opened once: it does not blink for attention.
        settingsSET(setting_keys::chest_opened, 1);
        loadVillageScene();
        settle(120);  // the hub's openings and the saves behind them
        ASSERT_EQ(topScene(), "Village");
        idle.emplace(loop, display, clock);
    }
    void TearDown() override { idle.reset(); }
    // The real loop on the test clock, from the village at rest.
    std::optional<test::IdleLoop> idle;
};

TEST_F(IdleFramesTest, AnIdleVillageDrawsNothingAndWaits) {
    idle->runFor(1.0);
    EXPECT_TRUE(idle->drawnBetween(0, 2).empty());
    EXPECT_TRUE(idle->restedBetween(0, 1.0)) << idle->framesBetween(0, 1.0) << " frames";
}

TEST_F(IdleFramesTest, AnIdleVillageWithItsMusicPlayingRestsToo) {
    ASSERT_TRUE(startAudio());
    const Music music = loadMusicForFile("resources/common/Common/musics/village_1.ogg", true);
    ASSERT_TRUE(music);
    playMusic(music, true);
    idle->runFor(1.0);
    EXPECT_TRUE(idle->drawnBetween(0, 2).empty());
    EXPECT_TRUE(idle->restedBetween(0, 1.0)) << idle->framesBetween(0, 1.0) << " frames";
    EXPECT_EQ(musicState(music), MusicState::playing);
}

TEST_F(IdleFramesTest, AnInputDrawsTheNextFrameAndTheLoopThenRestsAgain) {
    idle->moveMouseAt(1.0);
    idle->runFor(3.0);
    ASSERT_TRUE(idle->pushedAt());
    const double pushedAt = *idle->pushedAt();
    EXPECT_TRUE(idle->drawnBetween(0, pushedAt).empty());
    // Drawn in the very frame that took the event in.
    const auto after = idle->drawnBetween(pushedAt, 3.0);
    ASSERT_FALSE(after.empty());
    EXPECT_DOUBLE_EQ(after.front(), pushedAt);
    // And at rest again a second later.
    EXPECT_TRUE(idle->drawnBetween(pushedAt + 1.0, 3.0).empty());
    EXPECT_TRUE(idle->restedBetween(pushedAt + 1.0, 3.0));
}

TEST_F(IdleFramesTest, ADueTimerRunsOnTimeAndWhatItChangesIsDrawnAtOnce) {
    auto hub = VillageHub::current();
    ASSERT_TRUE(hub);
    auto plate = findNamed("namePlate");
    auto object = std::dynamic_pointer_cast<TLObject>(plate);
    ASSERT_TRUE(object);
    double firedAt = 0;
    host::scheduler().start(1.5, [&] {
        firedAt = idle->now();
        object->setVisible(false);
    });
    idle->runFor(3.0);
    EXPECT_NEAR(firedAt, 1.5, 1e-5);
    EXPECT_TRUE(idle->drawnBetween(0, 1.5).empty());
    const auto after = idle->drawnBetween(1.5, 3.0);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after.front(), 1.5, 1e-5);
}

}  // namespace
}  // namespace cragholm

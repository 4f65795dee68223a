// The frame loop over an idle village: nothing moves, so no frame is drawn
// and the loop waits instead of making frames; an input or a due timer
// draws at once. Driven by FrameLoop::run() on the test clock: the loop's
// waits move the clock.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "core/sound.hpp"
#include "host/base/scheduler.hpp"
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
        display.render();
        loop.setDrawWhenChanged([this](bool woken) {
            const bool drew = display.renderIfChanged(woken);
            frameLog.push_back({clock.seconds, drew});
            return drew;
        });
        // The loop's waits move the clock; at each, `onWait` may act.
        loop.setWaiter([this](double s) {
            clock.advance(s);
            if (onWait) onWait();
            if (clock.seconds >= end) loop.quit();
        });
        start = clock.seconds;
    }
    void TearDown() override {
        loop.setWaiter(nullptr);
        loop.setDrawWhenChanged(nullptr);
    }
    // Runs the real loop for `seconds` of the clock (once a test: it ends on quit()).
    void runFor(double seconds) {
        end = clock.seconds + seconds;
        loop.run();
    }
    // The frames drawn from `from` seconds after the start, up to `to`.
    std::vector<double> drawnBetween(double from, double to) const {
        std::vector<double> out;
        for (const auto& f : frameLog)
            if (f.drew && f.at >= start + from && f.at < start + to) out.push_back(f.at - start);
        return out;
    }
    struct Frame {
        double at;
        bool drew;
    };
    std::vector<Frame> frameLog;
    double start = 0, end = 0;
    std::function<void()> onWait;
};

TEST_F(IdleFramesTest, AnIdleVillageDrawsNothingAndWaits) {
    runFor(1.0);
    EXPECT_TRUE(drawnBetween(0, 2).empty());
    // Woken a few times a second at most, never at the frame rate.
    EXPECT_LE(frameLog.size(), 2u + static_cast<std::size_t>(1.0 / host::FrameLoop::kLongestWait));
}

TEST_F(IdleFramesTest, AnIdleVillageWithItsMusicPlayingRestsToo) {
    ASSERT_TRUE(startAudio());
    const Music music = loadMusicForFile("resources/common/Common/musics/village_1.ogg", true);
    ASSERT_TRUE(music);
    playMusic(music, true);
    runFor(1.0);
    EXPECT_TRUE(drawnBetween(0, 2).empty());
    EXPECT_LE(frameLog.size(), 2u + static_cast<std::size_t>(1.0 / host::FrameLoop::kLongestWait));
    EXPECT_EQ(musicState(music), MusicState::playing);
}

TEST_F(IdleFramesTest, AnInputDrawsTheNextFrameAndTheLoopThenRestsAgain) {
    bool pushed = false;
    double pushedAt = 0;
    onWait = [&] {
        if (pushed || clock.seconds < start + 1.0) return;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 5;
        e.motion.y = 5;
        SDL_PushEvent(&e);
        pushed = true;
        pushedAt = clock.seconds - start;
    };
    runFor(3.0);
    ASSERT_TRUE(pushed);
    EXPECT_TRUE(drawnBetween(0, pushedAt).empty());
    // Drawn in the very frame that took the event in.
    const auto after = drawnBetween(pushedAt, 3.0);
    ASSERT_FALSE(after.empty());
    EXPECT_DOUBLE_EQ(after.front(), pushedAt);
    // And at rest again a second later.
    EXPECT_TRUE(drawnBetween(pushedAt + 1.0, 3.0).empty());
}

TEST_F(IdleFramesTest, ADueTimerRunsOnTimeAndWhatItChangesIsDrawnAtOnce) {
    auto hub = VillageHub::current();
    ASSERT_TRUE(hub);
    auto plate = findNamed("namePlate");
    auto object = std::dynamic_pointer_cast<TLObject>(plate);
    ASSERT_TRUE(object);
    double firedAt = 0;
    host::scheduler().start(1.5, [&] {
        firedAt = clock.seconds - start;
        object->setVisible(false);
    });
    runFor(3.0);
    EXPECT_NEAR(firedAt, 1.5, 1e-5);
    EXPECT_TRUE(drawnBetween(0, 1.5).empty());
    const auto after = drawnBetween(1.5, 3.0);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after.front(), 1.5, 1e-5);
}

}  // namespace
}  // namespace cragholm

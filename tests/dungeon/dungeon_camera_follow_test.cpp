// The board's camera keeps the walking hero in view (on the combined screen
// outside the hero panels' column), and the arrow keys look the way they
// point.
#include <gtest/gtest.h>

#include "core/settings.hpp"
#include "dungeon/dungeon_board_fixture.hpp"
#include "hero_ui/ui_hero_equipment.hpp"

namespace cragholm {
namespace {

class DungeonCameraFollowTest : public test::DungeonBoardFixture {
  protected:
    // The part of the screen that shows the board, in design units.
    double boardViewWidth() const {
        return kWidth - (config().combinedDungeonScreen ? UIHeroArmors::width + 10 : 0);
    }
    // The hero's tile lies wholly inside the board's part of the screen.
    ::testing::AssertionResult heroInView() const {
        const DungeonBoardTile& t = *dungeon->board()->tileById(*hero->tile_id);
        const auto [x, y] = onScreen(t.row, t.col);
        const double half = 32 / scene->camera().scale();
        if (x - half >= 0 && x + half <= boardViewWidth() && y - half >= 0 && y + half <= kHeight)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "hero on " << *hero->tile_id << " drawn at " << x << "," << y;
    }
    // Walks the hero to the tile, checking at every frame that he stays in
    // view (from his first step when he starts out of it).
    void walkWatching(const char* target, int firstFrames = 0) {
        scene->fog().moveHeroToTile(tile(target), true);
        int outOfView = 0;
        for (int i = 0; i < 2000 && (scene->fog().isWalking(*hero) || i < 3); ++i) {
            runFrames(1);
            if (i >= firstFrames && !heroInView()) ++outOfView;
        }
        settle();
        EXPECT_EQ(hero->tile_id, target);
        EXPECT_EQ(outOfView, 0) << "frames with the hero out of view";
        EXPECT_TRUE(heroInView());
    }
};

TEST_F(DungeonCameraFollowTest, TheCameraFollowsTheHeroOutOfThePanelColumnAndBack) {
    config().combinedDungeonScreen = true;
    makeBoard({}, 24, 60);
    openAndSettle();
    drawAll();
    for (const char* target : {"2x58", "23x58", "23x1", "2x2"}) {
        walkWatching(target);
        saveScreen(target);
    }
    config().combinedDungeonScreen = false;
}

TEST_F(DungeonCameraFollowTest, AtEveryZoomTheWalkingHeroStaysOnTheScreen) {
    makeBoard({}, 30, 70);
    openAndSettle();
    drawAll();
    for (double zoom : {0.5, 1.0, 3.0}) {
        scene->camera().setCameraScl(zoom);
        walkWatching("29x69");
        walkWatching("1x1");
    }
    // A camera that the player moved away comes back with the next step.
    for (int i = 0; i < 12; ++i)
        key(SDLK_RIGHT);
    EXPECT_FALSE(heroInView());
    walkWatching("1x2", 10);
    settingsSET("dungeon_zoom", 1, true);
}

TEST_F(DungeonCameraFollowTest, TheArrowKeysMoveTheViewTheWayTheyPoint) {
    makeBoard({}, 20, 40);
    openAndSettle();
    const auto [x0, y0] = onScreen(2, 2);
    struct Case {
        SDL_Keycode key;
        double dx, dy;  // how the board moves on the screen
    };
    // The view goes right: the board slides left under it, and so on.
    for (const Case& c : {Case{SDLK_RIGHT, -128, 0}, Case{SDLK_LEFT, 128, 0},
                          Case{SDLK_DOWN, 0, -128}, Case{SDLK_UP, 0, 128}}) {
        const auto [bx, by] = onScreen(2, 2);
        key(c.key);
        const auto [ax, ay] = onScreen(2, 2);
        EXPECT_DOUBLE_EQ(ax - bx, c.dx) << SDL_GetKeyName(c.key);
        EXPECT_DOUBLE_EQ(ay - by, c.dy) << SDL_GetKeyName(c.key);
    }
    EXPECT_DOUBLE_EQ(onScreen(2, 2).first, x0);
    EXPECT_DOUBLE_EQ(onScreen(2, 2).second, y0);
    // Inverted scrolling turns them round.
    settingsSET("inverted_scroll", 1, true);
    key(SDLK_RIGHT);
    EXPECT_DOUBLE_EQ(onScreen(2, 2).first, x0 + 128);
    settingsSET("inverted_scroll", 0, true);
}

}  // namespace
}  // namespace cragholm

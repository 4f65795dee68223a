// The dungeon scene's wheel, keys and pause, the teleports by objects, the
// start of a quest resumed from its quick-save, and the picture of a
// revealed board at the desktop design size.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/settings.hpp"
#include "dungeon/dungeon_board_fixture.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

class DungeonCameraKeysTest : public test::DungeonBoardFixture {
  protected:
    std::vector<std::string> renderTable() const {
        return ScenesManager::registry().scenes.at(scene->id()).renderTable;
    }
    // Wheel steps with the pointer over the board.
    void wheel(int steps) { drive.scroll(400, 400, steps); }
};

TEST_F(DungeonCameraKeysTest, TheWheelZoomsByStepsWithinTheLimitsAndStoresTheScale) {
    makeBoard();
    openAndSettle();
    std::vector<std::pair<bool, bool>> limits;
    scene->hooks().zoomLimitsChanged = [&](bool in, bool out) { limits.push_back({in, out}); };
    auto cam = camera();
    wheel(1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 1.25);
    EXPECT_EQ(settingsGET("dungeon_zoom"), Json(1.25));
    EXPECT_DOUBLE_EQ(cam->getLoc().x, 96 - 910 * 1.25);  // recentred on the hero
    for (int i = 0; i < 10; ++i)
        wheel(1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 3);
    EXPECT_EQ(limits.back(), std::make_pair(true, false));
    for (int i = 0; i < 12; ++i)
        wheel(-1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 0.5);
    EXPECT_EQ(limits.back(), std::make_pair(false, true));
    // Inverted: up zooms in.
    settingsSET("inverted_scroll", 1, true);
    wheel(-1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 0.75);
    settingsSET("inverted_scroll", 0, true);
    // Nothing while paused.
    scene->pauseGame(true);
    wheel(1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 0.75);
    scene->pauseGame(false);
    settingsSET("dungeon_zoom", 1, true);
}

TEST_F(DungeonCameraKeysTest, MAndIPressTheMenuAndInventoryButtonsAndOtherKeysDoNothing) {
    makeBoard();
    openAndSettle();
    std::vector<std::string> pressed;
    scene->hooks().pressMenuButton = [&] { pressed.push_back("menu"); };
    scene->hooks().pressInventoryButton = [&] { pressed.push_back("inventory"); };
    scene->hooks().selectInventoryTab = [&](const std::string& tab) { pressed.push_back(tab); };
    key(SDLK_m);
    key(SDLK_m, KMOD_LSHIFT);
    key(SDLK_i);
    key(SDLK_3);  // not the combined screen
    key(SDLK_x);
    EXPECT_EQ(pressed, (std::vector<std::string>{"menu", "menu", "inventory"}));
    const auto where = camera()->getLoc();
    key(SDLK_DOWN);
    EXPECT_DOUBLE_EQ(camera()->getLoc().y, where.y + 128);
}

TEST_F(DungeonCameraKeysTest, OnTheCombinedScreenTheDigitsPickInventoryTabsAndIHasNoButton) {
    config().combinedDungeonScreen = true;
    makeBoard();
    openAndSettle();
    EXPECT_EQ(renderTable(),
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonInventory",
                                        "DungeonArmors", "DungeonHUD"}));
    std::vector<std::string> pressed;
    scene->hooks().pressInventoryButton = [&] { pressed.push_back("inventory"); };
    scene->hooks().selectInventoryTab = [&](const std::string& tab) { pressed.push_back(tab); };
    for (SDL_Keycode k : {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_i})
        key(k);
    EXPECT_EQ(pressed,
              (std::vector<std::string>{"potions", "spells", "weapons", "articles", "armors"}));
    config().combinedDungeonScreen = false;
}

TEST_F(DungeonCameraKeysTest, PausesDoNotNestAndShowThePauseLayerOverTheRunningTable) {
    makeBoard();
    openAndSettle();
    std::vector<bool> fightPauses;
    scene->pauseGame(true);
    scene->pauseGame(true);
    EXPECT_TRUE(session().gamePaused());
    EXPECT_TRUE(scene->state().disableTouchEvent);
    EXPECT_EQ(renderTable(), (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD",
                                                       "Dungeonpaused"}));
    tapTile(4, 1);
    settle();
    EXPECT_EQ(hero->tile_id, "2x2");
    scene->pauseGame(false);
    EXPECT_FALSE(session().gamePaused());
    EXPECT_FALSE(scene->state().disableTouchEvent);
    EXPECT_EQ(renderTable(), (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD"}));
    // Taps disabled before the pause stay disabled after it.
    scene->state().disableTouchEvent = true;
    scene->pauseGame(true);
    scene->pauseGame(false);
    EXPECT_TRUE(scene->state().disableTouchEvent);
    scene->state().disableTouchEvent = false;
    // A fight inside the screen is paused first, and its layer is drawn.
    config().combinedDungeonScreen = true;
    ASSERT_TRUE(ScenesManager::registerLayerForScene(scene->id(), scene->layerId("Fight1")));
    EmbeddedFight fight;
    fight.layer = scene->layerId("Fight1");
    fight.pauseGame = [&](bool p) {
        EXPECT_NE(p, session().gamePaused());
        fightPauses.push_back(p);
    };
    scene->state().heroFight = fight;
    scene->pauseGame(true);
    EXPECT_EQ(renderTable(),
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonInventory",
                                        "DungeonFight1", "DungeonHUD", "Dungeonpaused"}));
    scene->pauseGame(false);
    EXPECT_EQ(fightPauses, (std::vector<bool>{true, false}));
    config().combinedDungeonScreen = false;
}

TEST_F(DungeonCameraKeysTest, ADoorListTeleportsToEachDestinationOnceBeforeAnyComesAgain) {
    makeBoard({"2x2|2x3"});
    auto portal = door("2x2", "2x3", Json::array({"5x5", "7x2", "1x9"}));
    auto pad = place<Furniture>("Furniture", "pad", "8x10");
    auto teleportSound = std::make_shared<test::FakeSound>("teleport.ogg");
    config().sounds["common/teleport"] = teleportSound;
    openAndSettle();
    std::set<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        scene->teleports().teleportHeroFromObject(*portal);
        settle();
        visited.insert(*hero->tile_id);
        // The camera follows the hero.
        const auto [x, y] =
            onScreen(tile(hero->tile_id->c_str()).row, tile(hero->tile_id->c_str()).col);
        EXPECT_DOUBLE_EQ(x, 910);
        EXPECT_DOUBLE_EQ(y, 512);
    }
    EXPECT_EQ(visited, (std::set<std::string>{"5x5", "7x2", "1x9"}));
    EXPECT_EQ(portal->teleport.size(), 3u);  // filled again
    EXPECT_TRUE(tile("1x9").visible || tile("5x5").visible);
    scene->teleports().teleportHeroFromObject(*portal);
    settle();
    EXPECT_TRUE(visited.count(*hero->tile_id));
    EXPECT_EQ(portal->teleport.size(), 2u);
    // An empty list does nothing; a piece of furniture has one destination.
    const auto where = hero->tile_id;
    portal->teleport = Json::array();
    scene->teleports().teleportHeroFromObject(*portal);
    settle();
    EXPECT_EQ(hero->tile_id, where);
    ASSERT_TRUE(pad);
    pad->teleport = "4x4";
    scene->teleports().teleportHeroFromObject(*pad);
    settle();
    EXPECT_EQ(hero->tile_id, "4x4");
    EXPECT_TRUE(scene->fog().isVisited("4x4"));
    // Each teleport played the scene's sound; a destination off the board
    // is logged and plays none.
    EXPECT_EQ(teleportSound->plays, 5);
    pad->teleport = "9x1";
    scene->teleports().teleportHeroFromObject(*pad);
    settle();
    EXPECT_EQ(hero->tile_id, "4x4");
    EXPECT_TRUE(logged("No teleport destination"));
    EXPECT_EQ(teleportSound->plays, 5);
}

TEST_F(DungeonCameraKeysTest, AQuestResumedFromItsQuickSaveShowsWhatWasDiscoveredWithItsMarks) {
    makeBoard();
    auto hermit = place<NonPlayingCharacter>("NonPlayingCharacter", "hermit", "7x8");
    auto chest = place<Furniture>("Furniture", "chest", "6x9");
    hermit->talked = true;
    chest->opened = true;
    for (const char* id : {"6x8", "6x9", "7x7", "7x8", "7x9", "8x8"})
        tile(id).visible = true;
    dungeon->quicksave = Json{{"hero_position", "7x7"}};
    int checks = 0;
    // The mission check is counted through the scene's hook.
    scene = loadDungeonScene(*dungeon, *hero, {}, {});
    scene->hooks().checkDungeonCompleted = [&] { ++checks; };
    runSeconds(0.2);
    settle();
    EXPECT_EQ(hero->tile_id, "7x7");
    EXPECT_EQ(checks, 1);
    for (const char* id : {"6x8", "6x9", "7x8", "7x9", "8x8"})
        EXPECT_TRUE(scene->boardView().isTileDrawn(id)) << id;
    EXPECT_FALSE(tile("2x2").visible);
    EXPECT_TRUE(scene->boardView().hasOverlay("7x8", "npc_talked_overlay"));
    EXPECT_TRUE(scene->boardView().hasOverlay("6x9", "object_inspected_overlay"));
    EXPECT_TRUE(scene->state().rezzedEntities["NonPlayingCharacter"].count(hermit));
}

TEST_F(DungeonCameraKeysTest, ARevealedBoardLooksAsCommitted) {
    // Walls, a door, a pillar, an exit, a goblin and the hero.
    makeBoard({"3x4|3x5", "4x4|4x5", "5x4|5x5", "6x6|7x6", "6x7|7x7"});
    block("2x7");
    block("6x2");
    door("4x4", "4x5");
    place<Monster>("Monster", "goblin", "5x7");
    openAndSettle();
    drawAll();
    runFrames(2);
    // The hero's tile is centred on the screen: the board covers 814..1454
    // across and 416..928 down.
    EXPECT_TRUE(matchesGolden({408, 806, 656, 528}, "dungeon_revealed_board.png"));
}

}  // namespace
}  // namespace cragholm

// The dungeon scene's wheel, keys and pause, the teleports by objects, the
// start of a quest resumed from its quick-save, and the picture of a
// revealed board at the desktop design size.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/settings.hpp"
#include "dungeon/dungeon_board_fixture.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

// Adds two helpers to the shared board fixture: the layer list of the running scene, and wheel
// input at one fixed point of the board. Both need an open scene, so a test builds the board first
// and then opens it.
class DungeonCameraKeysTest : public test::DungeonBoardFixture {
  protected:
    // Reads the table from the scene registry under the scene's id; at() throws when the scene is
    // not registered. Entries are the scene's id followed by the layer name, with later ones drawn
    // over earlier ones.
    std::vector<std::string> renderTable() const {
        return ScenesManager::registry().scenes.at(scene->id()).renderTable;
    }
    // Wheel steps with the pointer over the board.
    void wheel(int steps) { drive.scroll(400, 400, steps); }
};

TEST_F(DungeonCameraKeysTest, TheWheelZoomsByStepsWithinTheLimitsAndStoresTheScale) {
    makeBoard();
    openAndSettle();
    auto cam = camera();
    // A larger scale shows more of the board. One step is 0.25, so 1 becomes 1.25.
    wheel(1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 1.25);
    EXPECT_EQ(settingsGET("dungeon_zoom"), Json(1.25));
    // The hero stands on 2x2, whose centre is at 64 + 32 = 96. Half of the 1820 wide screen is
    // 910, so at scale 1.25 the camera's left edge is 96 - 1137.5 = -1041.5.
    EXPECT_DOUBLE_EQ(cam->getLoc().x, 96 - 910 * 1.25);  // recentred on the hero
    // Ten more steps would reach 1.25 + 2.5 = 3.75, so the upper limit of 3 has to stop them.
    for (int i = 0; i < 10; ++i)
        wheel(1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 3);
    // Twelve steps down from 3 would reach 0, so the scale has to stop at 0.5.
    for (int i = 0; i < 12; ++i)
        wheel(-1);
    EXPECT_DOUBLE_EQ(scene->camera().scale(), 0.5);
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
    // The wheel writes its scale to the settings, so the stored zoom is put back to 1.
    settingsSET("dungeon_zoom", 1, true);
}

TEST_F(DungeonCameraKeysTest, MAndIPressTheMenuAndInventoryButtonsAndOtherKeysDoNothing) {
    makeBoard();
    openAndSettle();
    // The key has to work with and without Shift. Escape closes the menu each time, so the second
    // round starts from the board again.
    for (SDL_Keymod mod : {KMOD_NONE, KMOD_LSHIFT}) {
        key(SDLK_m, mod);
        EXPECT_NE(topScene(), scene->id()) << mod;  // the menu
        key(SDLK_ESCAPE);
        ASSERT_EQ(topScene(), scene->id());
    }
    key(SDLK_i);
    EXPECT_EQ(topScene(), "Inventory");
    key(SDLK_ESCAPE);
    runFrames(3);
    ASSERT_EQ(topScene(), scene->id());
    key(SDLK_3);  // not the combined screen
    key(SDLK_x);
    EXPECT_EQ(topScene(), scene->id());
    const auto where = camera()->getLoc();
    key(SDLK_DOWN);
    // An arrow key moves the camera by 128 board units, which is two tiles of 64.
    EXPECT_DOUBLE_EQ(camera()->getLoc().y, where.y + 128);
}

TEST_F(DungeonCameraKeysTest, OnTheCombinedScreenTheDigitsPickInventoryTabsAndIHasNoButton) {
    config().combinedDungeonScreen = true;
    makeBoard();
    openAndSettle();
    // The combined screen adds the inventory and armors layers between the board and the HUD.
    EXPECT_EQ(renderTable(),
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonInventory",
                                        "DungeonArmors", "DungeonHUD"}));
    auto inventory = scene->hud().heroInventory();
    ASSERT_TRUE(inventory);
    const std::pair<SDL_Keycode, const char*> tabs[] = {{SDLK_1, "potions"},
                                                        {SDLK_2, "spells"},
                                                        {SDLK_3, "weapons"},
                                                        {SDLK_4, "articles"},
                                                        {SDLK_5, "armors"}};
    for (const auto& [k, tab] : tabs) {
        key(k);
        EXPECT_EQ(inventory->selectedTabId, tab);
    }
    key(SDLK_6);
    key(SDLK_i);
    EXPECT_EQ(inventory->selectedTabId, "armors");
    EXPECT_FALSE(logged("Dungeon> No inventory screen to open"));
    EXPECT_EQ(topScene(), scene->id());
    config().combinedDungeonScreen = false;
}

TEST_F(DungeonCameraKeysTest, PausesDoNotNestAndShowThePauseLayerOverTheRunningTable) {
    makeBoard();
    openAndSettle();
    std::vector<bool> fightPauses;
    scene->pauseGame(true);
    // The second pause must not count: the single resume further down has to end both.
    scene->pauseGame(true);
    EXPECT_TRUE(session().gamePaused());
    EXPECT_TRUE(scene->state().disableTouchEvent);
    EXPECT_EQ(renderTable(), (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD",
                                                       "Dungeonpaused"}));
    // Taps are off during the pause, so the hero must still be on 2x2 after the tap.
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
    // The fight's layer is registered with the scene before the fight is handed over, so that the
    // layer tables below can include it.
    ASSERT_TRUE(ScenesManager::registerLayerForScene(scene->id(), scene->layerId("Fight1")));
    EmbeddedFight fight;
    fight.layer = scene->layerId("Fight1");
    fight.pauseGame = [&](bool p) {
        // The fight is told before the session's flag changes: on a pause the flag is still clear,
        // on a resume it is still set. So the argument and the flag must differ in both calls.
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
    // The fake sound goes into the configuration before the scene opens, so that its play count
    // covers each teleport below.
    config().sounds["common/teleport"] = teleportSound;
    openAndSettle();
    std::set<std::string> visited;
    // Three teleports over three destinations fill the set with three tiles only if none is
    // repeated.
    for (int i = 0; i < 3; ++i) {
        scene->teleports().teleportHeroFromObject(*portal);
        settle();
        visited.insert(*hero->tile_id);
        // The camera follows the hero.
        const auto [x, y] =
            onScreen(tile(hero->tile_id->c_str()).row, tile(hero->tile_id->c_str()).col);
        // The middle of the 1820 by 1024 screen is 910, 512.
        EXPECT_DOUBLE_EQ(x, 910);
        EXPECT_DOUBLE_EQ(y, 512);
    }
    EXPECT_EQ(visited, (std::set<std::string>{"5x5", "7x2", "1x9"}));
    EXPECT_EQ(portal->teleport.size(), 3u);  // filled again
    EXPECT_TRUE(tile("1x9").visible || tile("5x5").visible);
    // With the list refilled to three, one more teleport takes one destination out and leaves two.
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
    // The board has eight rows, so row 9 is off it.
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
    // The saved position replaces the entrance as the hero's starting tile; the tiles marked
    // visible above stand for what the saved run had discovered.
    dungeon->quicksave = Json{{"hero_position", "7x7"}};
    // The key of the open mission was found in the saved run: the missions
    // checked at the start complete it.
    dungeon->collectedKeys.insert("dragon");
    scene = loadDungeonScene(*dungeon, *hero, {}, {});
    runSeconds(0.2);
    settle();
    EXPECT_EQ(hero->tile_id, "7x7");
    EXPECT_TRUE(dungeon->missions.front().completed);
    for (const char* id : {"6x8", "6x9", "7x8", "7x9", "8x8"})
        EXPECT_TRUE(scene->boardView().isTileDrawn(id)) << id;
    // The tile 2x2 was not among the discovered ones, so resuming must not reveal it.
    EXPECT_FALSE(tile("2x2").visible);
    EXPECT_TRUE(scene->boardView().hasOverlay("7x8", "npc_talked_overlay"));
    EXPECT_TRUE(scene->boardView().hasOverlay("6x9", "object_inspected_overlay"));
    EXPECT_TRUE(scene->state().rezzedEntities["NonPlayingCharacter"].count(hermit));
}

// The picture takes the board with a margin of 8 units on each side: 416 - 8 = 408 for the top,
// 814 - 8 = 806 for the left, 640 + 16 = 656 for the width and 512 + 16 = 528 for the height.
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

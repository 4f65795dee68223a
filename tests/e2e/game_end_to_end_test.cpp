// The whole game played as a player would, through the input driver, from
// the first launch on the game's own data: the language, the village, a new
// hero, a potion bought in the shop, the campaign's first quest, a walk under
// the fog, fights won through the fight scene, a door opened, a chest's key
// and gold kept, the potion drunk, the quest left by its exit and the hero
// back in the village as saved; a second start resumes that hero; a start
// killed in the middle of a quest resumes from the quick-save where the hero
// stood. Every stage checks the model and writes its screen to
// build/screens/.
#include <gtest/gtest.h>

#include <filesystem>

#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/e2e/game_run.hpp"
#include "support/fakes.hpp"
#include "world/board/dungeon_board.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {
namespace {

using test::GameRun;

// How many of an item the hero carries.
long carried(const Hero& hero, const std::string& classId) {
    long n = 0;
    for (const auto& item : hero.inventory)
        if (item->ent.classId == classId) n += item_facts::quantity(*item);
    return n;
}

class GameEndToEndTest : public ::testing::Test {
  protected:
    test::TempDir documents;
    std::string folder() const { return documents / "cragholm"; }
};

TEST_F(GameEndToEndTest, FirstLaunchToAQuestAndBackThenResumes) {
    std::string heroFile;
    {
        GameRun run(folder(), "1");
        // First launch: the language popup alone.
        ASSERT_EQ(run.scenesOnScreen(), (std::vector<std::string>{"PopupLanguageSelect"}));
        run.screen("language");
        run.tapNamed("btn_en");
        EXPECT_EQ(run.storedSettings()["lang"], "en");
        ASSERT_EQ(run.topScene(), "Splash");
        run.screen("splash");

        // The village, with no hero yet: the new hero's options, the class
        // list, the name.
        ASSERT_TRUE(run.runToVillage());
        ASSERT_EQ(run.topScene(), "PopupGameStyle");
        run.screen("new-hero");
        run.tapNamed("btnDone");
        run.tapNamed("slot1");
        run.tapNamed("btnSelect1");
        run.type("Brom");
        run.key(SDLK_RETURN);
        run.runFrames(10);
        ASSERT_EQ(run.topScene(), "Village");
        ASSERT_TRUE(session().hero);
        EXPECT_EQ(session().hero->ent.name, "Brom");
        ASSERT_EQ(run.heroFiles().size(), 1u);
        heroFile = run.heroFiles()[0];
        EXPECT_EQ(loadJSONFile(heroFile)->value("name", ""), "Brom");
        run.screen("village");

        // The village shop: a potion of strength bought with the starting
        // gold (a potion the hero may drink at full health).
        Hero& hero = *session().hero;
        const auto goldBefore = hero.gold;
        run.key(SDLK_s);
        auto shopScreen = run.sceneOf<InventoryScene>();
        ASSERT_TRUE(shopScreen);
        ASSERT_EQ(shopScreen->selectedTab(), "shop");
        auto shop = shopScreen->shopPanel();
        run.tapButton(shop->tabButton("potions"));
        const ShopEntry* strength = nullptr;
        for (const auto& entry : shop->entries())
            if (entry.item->ent.classId == "strength_potion") strength = &entry;
        ASSERT_TRUE(strength);
        ASSERT_EQ(strength->page, shop->entries().front().page);  // on the first page
        run.tapButton(shop->slot(strength->row).button);
        run.tapButton(shop->buyButton());
        run.tapNamed("btnBuy1");
        EXPECT_EQ(carried(hero, "strength_potion"), 1);
        EXPECT_EQ(hero.gold, goldBefore - 60);
        run.screen("shop");
        shop.reset();
        shopScreen.reset();
        run.tapNamed("btnClose");
        run.runFrames(10);
        ASSERT_EQ(run.topScene(), "Village");

        // The campaign and its first quest.
        run.key(SDLK_q);
        ASSERT_EQ(run.topScene(), "SelectDungeonsPackage");
        run.screen("campaigns");
        run.tapNamed("card1");
        ASSERT_EQ(run.topScene(), "PopupSelectDungeon");
        run.screen("quests");
        run.tapNamed("btnSelect");
        ASSERT_TRUE(run.runUntil([&] { return run.dungeonScene() && !VillageHub::current(); }));
        auto scene = run.dungeonScene();
        EXPECT_EQ(scene->state().dungeon.dungeonId, "barrowmoor/cellar");
        run.runSeconds(0.3);
        if (run.topScene() != scene->id()) run.key(SDLK_ESCAPE);  // the objectives menu
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }));
        EXPECT_EQ(run.heroTile(), "2x2");
        const int atEntrance = run.discoveredTiles();
        EXPECT_GT(atEntrance, 0);
        EXPECT_LT(atEntrance, scene->state().dungeon.board()->tileCount());
        run.screen("quest-start");

        // A walk under the fog shows more of the board.
        run.tapTile(3, 5);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }, 1200));
        EXPECT_EQ(run.heroTile(), "3x5");
        EXPECT_GT(run.discoveredTiles(), atEntrance);
        run.screen("walked");

        // Through the gap in the wall to the rat at 3x9: it or the hero
        // starts the fight, which the hero's attacks win.
        for (int col : {7, 8}) {
            if (run.fightScene()) break;
            run.tapTile(3, col);
            run.runFrames(2);
            ASSERT_TRUE(run.runUntil([&] { return run.fightScene() || run.walkDone(); }, 1200));
        }
        for (int i = 0; i < 600 && !run.fightScene(); ++i) {
            if (run.walkDone() && i % 60 == 0) run.tapTile(3, 9);
            run.frame();
        }
        ASSERT_TRUE(run.fightScene()) << "the hero is at " << run.heroTile();
        auto rat = scene->state().dungeon.board()->tileById("3x9")->entityInfo;
        ASSERT_TRUE(rat && rat->object);
        run.runSeconds(0.5);
        run.screen("fight");
        EXPECT_GT(run.attackUntilTheFightEnds(), 0);
        EXPECT_FALSE(run.fightScene());
        EXPECT_GT(hero.body, 0);
        EXPECT_EQ(scene->state().dungeon.board()->tileById("3x9")->entityInfo, nullptr);
        EXPECT_EQ(scene->state().dungeon.stats.count("Monster", "common", "giant_rat"), 1);
        run.runSeconds(1);
        run.screen("fight-won");

        // The door to the cellar's lower rooms, tapped from afar: the hero
        // walks to it and opens it.
        ASSERT_TRUE(run.playUntilCalm());
        DungeonDoor* door = nullptr;
        for (const auto& d : scene->state().dungeon.doors())
            if (!d->keyId) door = d.get();  // the one door without a key
        ASSERT_TRUE(door);
        EXPECT_FALSE(door->opened());
        run.tapTile(5, 3);
        run.runFrames(2);
        ASSERT_TRUE(run.runUntil([&] { return door->opened() || run.fightScene(); }, 1200));
        ASSERT_TRUE(run.playUntilCalm());
        EXPECT_TRUE(door->opened());
        EXPECT_TRUE(scene->state().dungeon.board()->tileById("5x3")->visible);
        run.screen("door-open");

        // The chest with the bronze key: searched, its key and gold kept.
        const auto goldInQuest = hero.gold;
        // (A monster that comes for the hero on the way is fought first.)
        for (int tries = 0; tries < 6 && !scene->state().dungeon.collectedKeys.count("bronze");
             ++tries) {
            if (!scene->state().dungeon.board()->tileById("6x6")->visible) {
                run.tapTile(7, 5);  // where the chest comes in sight
                run.runFrames(2);
                ASSERT_TRUE(run.playUntilCalm());
                continue;
            }
            run.tapTile(6, 6);
            ASSERT_TRUE(run.runUntil([&] { return run.topScene() != scene->id(); }, 1200));
            if (!run.fightScene()) run.screen("loot");
            ASSERT_TRUE(run.playUntilCalm());
        }
        EXPECT_TRUE(scene->state().dungeon.collectedKeys.count("bronze"));
        EXPECT_GT(hero.gold, goldInQuest);
        run.screen("looted");

        // The potion drunk from the dungeon's inventory screen: its effect
        // is in force in the quest.
        EXPECT_TRUE(scene->state().dungeon.activeMagic.empty());
        run.key(SDLK_i);
        auto bag = run.sceneOf<InventoryScene>();
        ASSERT_TRUE(bag);
        auto inventory = bag->inventory();
        run.tapButton(inventory->tabButton("potions"));
        const InventoryEntry* potion = nullptr;
        for (const auto& entry : inventory->entries())
            if (entry.item->ent.classId == "strength_potion") potion = &entry;
        ASSERT_TRUE(potion);
        run.tapButton(inventory->slot(potion->row, potion->col).button);
        run.tapButton(inventory->useButton());
        run.runSeconds(1);
        EXPECT_EQ(carried(hero, "strength_potion"), 0);
        EXPECT_FALSE(scene->state().dungeon.activeMagic.empty());
        run.screen("potion");
        inventory.reset();
        bag.reset();
        run.tapNamed("btnClose");
        run.runFrames(10);
        ASSERT_EQ(run.topScene(), scene->id());

        // Back to the entrance, which is an exit: its button leaves.
        run.tapTile(2, 2);
        run.runFrames(2);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }, 1200));
        EXPECT_EQ(run.heroTile(), "2x2");
        run.runFrames(5);
        run.screen("exit");
        ASSERT_TRUE(scene->hud().exitButtonShown());
        run.tapTile(1, 2);
        run.runFrames(5);
        ASSERT_EQ(run.topScene(), "PopupConfirm");
        run.screen("leaving");
        run.key(SDLK_RETURN);
        scene.reset();
        // Leaving before the missions are done is a flight: the hub comes
        // back with the hero as it left the village (the quest's gains and
        // the potion drunk in it are not kept).
        ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "Village"; }, 600));
        run.runFrames(10);
        ASSERT_TRUE(session().hero);
        EXPECT_EQ(session().hero->ent.name, "Brom");
        EXPECT_EQ(session().hero->gold, goldBefore - 60);
        EXPECT_EQ(carried(*session().hero, "strength_potion"), 1);
        EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
        auto saved = loadJSONFile(heroFile);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->value("gold", -1), goldBefore - 60);
        run.screen("back-in-village");
    }
    {
        // The second start: no language popup, the same hero in the village.
        GameRun run(folder(), "2");
        EXPECT_EQ(run.topScene(), "Splash");
        ASSERT_TRUE(run.runToVillage());
        run.runFrames(10);
        EXPECT_EQ(run.topScene(), "Village");
        ASSERT_TRUE(session().hero);
        EXPECT_EQ(session().hero->ent.name, "Brom");
        EXPECT_EQ(carried(*session().hero, "strength_potion"), 1);
        EXPECT_EQ(run.heroFiles(), std::vector<std::string>{heroFile});
        run.screen("village");

        // Into the quest again, a few steps, the menu (which quick-saves);
        // then the program is killed there.
        run.key(SDLK_q);
        run.tapNamed("card1");
        run.tapNamed("btnSelect");
        ASSERT_TRUE(run.runUntil([&] { return run.dungeonScene() && !VillageHub::current(); }));
        run.runSeconds(0.3);
        if (run.topScene() != run.dungeonScene()->id()) run.key(SDLK_ESCAPE);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }));
        run.tapTile(3, 4);
        run.runFrames(2);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }, 1200));
        ASSERT_EQ(run.heroTile(), "3x4");
        run.key(SDLK_m);
        ASSERT_EQ(run.topScene(), "PopupDungeonMenu");
        run.key(SDLK_ESCAPE);
        run.runFrames(5);
        auto quicksave = loadJSONFile(config().quicksaveFilename);
        ASSERT_TRUE(quicksave);
        EXPECT_EQ((*quicksave)["hero_position"], "3x4");
        run.screen("before-kill");
    }
    {
        // The start after the kill resumes the quest where the hero stood.
        GameRun run(folder(), "3");
        ASSERT_TRUE(run.runUntil([&] { return static_cast<bool>(run.dungeonScene()); }, 3000));
        auto scene = run.dungeonScene();
        EXPECT_EQ(scene->state().dungeon.dungeonId, "barrowmoor/cellar");
        run.runSeconds(0.5);
        ASSERT_TRUE(run.runUntil([&] { return run.walkDone(); }));
        EXPECT_EQ(run.heroTile(), "3x4");
        EXPECT_EQ(session().hero->ent.name, "Brom");
        EXPECT_GT(run.discoveredTiles(), 0);
        run.screen("resumed");
        scene.reset();
    }
}

}  // namespace
}  // namespace cragholm

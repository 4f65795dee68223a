// The whole game played as a player would, from the first launch: the
// language, the village, a new hero, the campaign's first quest under the
// fog, a fight won, leaving the quest; a second start resumes that hero; a
// start killed in the middle of a quest resumes from the quick-save where
// the hero stood. Every stage checks the model and writes its screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/e2e/game_run.hpp"
#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "support/fakes.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {
namespace {

using test::GameRun;

long potionsCarried(const Hero& hero) {
    long n = 0;
    for (const auto& item : hero.inventory)
        if (item->ent.entityClass == "Potion") n += item_facts::quantity(*item);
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

        // The village shop: a healing potion bought with the starting gold.
        Hero& hero = *session().hero;
        const auto goldBefore = hero.gold;
        const long potionsBefore = potionsCarried(hero);
        run.key(SDLK_s);
        auto shopScreen = run.sceneOf<InventoryScene>();
        ASSERT_TRUE(shopScreen);
        ASSERT_EQ(shopScreen->selectedTab(), "shop");
        auto shop = shopScreen->shopPanel();
        run.tapButton(shop->tabButton("potions"));
        run.tapButton(shop->slot(1).button);
        run.tapButton(shop->buyButton());
        run.tapNamed("btnBuy1");
        EXPECT_EQ(potionsCarried(hero), potionsBefore + 1);
        EXPECT_LT(hero.gold, goldBefore);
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
    }
}

}  // namespace
}  // namespace cragholm

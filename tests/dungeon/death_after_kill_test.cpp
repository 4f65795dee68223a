// A death in the aftermath of a won fight, on the game's own data: the
// bandit "boss" killed, its loot shown, the hero dead in the inventory screen
// a loot popup opened, then brought back by a resurrection. The quest must
// go on: no fight marks left behind, the dead bandit gone from the board,
// regeneration and fights running again.
#include <gtest/gtest.h>

#include "dungeon/play_fixture.hpp"
#include "dungeon/quick_fight.hpp"
#include "entities/magic/magic.hpp"

namespace cragholm {
namespace {

class DeathAfterKillTest : public test::PlayFixture {
  protected:
    DeathAfterKillTest() {
        // Beyond the wall, out of the hero's sight: only the test fights it.
        rat = place("Monster", "giant_rat", "rat", "1x7");
        Loot& loot = exactLoot(bandit());
        loot.armors.push_back(item("Armor", "leather_armor"));
        loot.articles.push_back(item("Article", "ruby"));
    }
    Monster& bandit() { return as<Monster>(PlayFixture::bandit); }
    static Magic resurrection() {
        Magic m;
        m.subject = "Hero";
        m.effect = "resurrect";
        m.duration = 30;
        return m.rez();
    }
    // Kills the bandit next to the hero and opens the inventory screen from
    // the armour's loot popup.
    void killBanditAndOpenTheInventory() {
        open();
        scene->setFightLauncher(test::quickFight(scene));
        heroTo("5x1");
        scene->startFight(bandit(), false);
        runSeconds(0.4);
        ASSERT_TRUE(log.contains("Fight Result=monster.dead"));
        ASSERT_TRUE(popupShown());
        ASSERT_EQ(popupTitle(), "Leather Armour");
        answer("btn3");  // Inventory
        ASSERT_TRUE(inventoryClosed);
    }

    std::shared_ptr<PlacedEntity> rat;
};

TEST_F(DeathAfterKillTest, AResurrectionEndsTheFightTheDeathInterruptedAndTheQuestGoesOn) {
    dungeon->activeMagic.push_back(resurrection());
    killBanditAndOpenTheInventory();
    ASSERT_TRUE(hero->fighting);  // until the loot is done
    hero->body = 0;               // a potion of the wrong kind
    hero->stamina = 0;
    inventoryClosed();
    runFrames(2);
    ASSERT_EQ(popupTitle(), "You Have Fallen") << popupMessage();
    saveScreen("resurrection");
    answer("btn2");              // back to the dungeon
    EXPECT_FALSE(popupShown());  // the ruby is never offered
    EXPECT_FALSE(paused());
    EXPECT_EQ(hero->tile_id, "2x2");
    EXPECT_EQ(hero->body, 10);

    // The fight is over: the hero is free, the dead bandit off the board.
    EXPECT_FALSE(hero->fighting);
    EXPECT_FALSE(dungeon->board()->tileById("6x1")->entityInfo);
    EXPECT_FALSE(scene->state().monsterMarks.count(bandit().rezId));
    EXPECT_EQ(dungeon->stats.count("Monster", "common", "bandit"), 1);
    EXPECT_TRUE(results.empty());

    // The quest runs: the hero regenerates and the next fight starts.
    runSeconds(3);
    EXPECT_GT(hero->stamina, 0);
    Monster& next = as<Monster>(rat);
    scene->startFight(next, false);
    EXPECT_TRUE(log.contains("Fight> stand-in fight with " + next.rezId));
    runSeconds(0.4);
    EXPECT_TRUE(log.contains("Fight Result=monster.dead"));
    saveScreen();
}

TEST_F(DeathAfterKillTest, WithoutAResurrectionTheDeathEndsTheQuest) {
    killBanditAndOpenTheInventory();
    hero->body = 0;
    inventoryClosed();
    runSeconds(0.4);
    EXPECT_EQ(results, std::vector<std::string>{"hero.dead"});
}

}  // namespace
}  // namespace cragholm

// A destroyed-item popup opened by the blow that ends the fight: the
// weapon's last use that kills the monster, the armour destroyed by the
// monster's fatal blow. The fight ends only once the popup is closed, so
// nothing of the dungeon (its clock, the next monster's fight) runs under it.
#include <gtest/gtest.h>

#include "fight/scene/fight_fixture.hpp"

namespace cragholm::test {
namespace {

class DestroyedItemPopupsTest : public ::testing::Test, public FightFixture {
  protected:
    ~DestroyedItemPopupsTest() override { settingsSET("turnbased_fight", 1, true); }
    // The popup stays while the fight waits, well past its 0.75 s end.
    void expectTheFightWaitsUnderThePopup(const std::string& title) {
        ASSERT_NE(topScene(), "Fight");
        EXPECT_EQ(textOf("title"), title);
        runSeconds(3);
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(session().gamePaused());
        ASSERT_NE(topScene(), "Fight");
        EXPECT_TRUE(scene() && scene()->isOpen());
        saveScreen("waiting");
    }
    // Back closes the popup; the fight then ends with the result.
    void expectTheFightEndsWhenThePopupCloses(FightResult result) {
        key(SDLK_ESCAPE);
        runFrames(3);
        EXPECT_EQ(results, std::vector<FightResult>{result});
        EXPECT_FALSE(session().gamePaused());
        EXPECT_EQ(scenesOnScreen(), std::vector<std::string>{host->id()});  // the popup is gone
        runSeconds(1);
        EXPECT_EQ(results.size(), 1u);  // once
    }
};

TEST_F(DestroyedItemPopupsTest, AWeaponsLastUseThatKillsEndsTheFightOnceItsPopupIsClosed) {
    auto dagger = give(*hero, "Weapon", "dagger");
    weaponFieldsOf(dagger.get())->num_attack = 1;
    hero->selectedWeapon = dagger;
    goblin->body = 1;
    open();
    runUntil([&] { return canAttack(); });
    script({0, 1, 3, 6});  // a hit
    attack();
    EXPECT_TRUE(log.contains("goblin Is Dead"));
    EXPECT_EQ(weaponFieldsOf(dagger.get())->num_attack, 0);
    expectTheFightWaitsUnderThePopup("Dagger");
    expectTheFightEndsWhenThePopupCloses(FightResult::monsterDead);
}

TEST_F(DestroyedItemPopupsTest, ClosingThePopupEndsOnlyItsOwnPause) {
    auto dagger = give(*hero, "Weapon", "dagger");
    weaponFieldsOf(dagger.get())->num_attack = 1;
    hero->selectedWeapon = dagger;
    goblin->body = 1;
    open();
    runUntil([&] { return canAttack(); });
    script({0, 1, 3, 6});  // a hit that kills with the weapon's last use
    attack();
    expectTheFightWaitsUnderThePopup("Dagger");
    // Someone else (a menu, the exit prompt) pauses the game under the popup.
    auto other = session().takePause();
    key(SDLK_ESCAPE);
    runFrames(3);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::monsterDead});
    EXPECT_TRUE(session().gamePaused());  // neither the popup nor the fight's end ended it
    other.release();
    EXPECT_FALSE(session().gamePaused());
}

TEST_F(DestroyedItemPopupsTest, AnArmourDestroyedByTheFatalBlowEndsTheFightOnceItsPopupIsClosed) {
    auto dog = item("Armor", "war_dog");
    armorFieldsOf(dog.get())->num_defense = 1;
    hero->armors["pet"] = dog;
    hero->body = 1;
    settingsSET("turnbased_fight", 0, true);  // the turns run on the clock
    open();
    runUntil([&] { return canAttack(); });
    script({0, 2, 2, 2});     // the hero misses
    script({1, 1, 1, 1, 4});  // the goblin's 3 skulls against 1 shield
    attack();
    runUntil([&] { return log.contains("has been destroyed"); }, 400);
    ASSERT_TRUE(log.contains("warrior is dead"));
    EXPECT_FALSE(hero->armors.count("pet"));
    expectTheFightWaitsUnderThePopup("War Dog");
    expectTheFightEndsWhenThePopupCloses(FightResult::heroDead);
}

}  // namespace
}  // namespace cragholm::test

// The fight's turns on the test clock: the real-time hero timer and its
// images, the monster's turn at the next whole second, and what each item
// action costs in a turn-based fight.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/magic/magic.hpp"
#include "entities/registry/misc_values.hpp"
#include "fight/scene/fight_fixture.hpp"

namespace cragholm::test {
namespace {

class FightTurnsSceneTest : public ::testing::Test, public FightFixture {
  protected:
    int timerImagesShown() const {
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            if (auto img = part<TLObject>("timer" + std::to_string(i)); img && img->isVisible())
                ++n;
        return n;
    }
    double wholeSecond() const { return std::floor(clock.seconds); }
    // Frames until the clock reads that whole second.
    void runToSecond(double second) {
        while (wholeSecond() < second)
            frame();
        frame();  // a tick past the turn of the second
        frame();
        runFrames(15);
    }
    // Uses the item in the fight's own panel: its tab, its slot, the use
    // button, then the panel's delay.
    void useFromPanel(const std::string& tab, const std::shared_ptr<Entity>& item) {
        auto panel = scene()->state().heroInventory;
        ASSERT_TRUE(panel);
        panel->setSelectedTab(tab, true);
        for (const auto& e : panel->entries())
            if (e.item == item) panel->setSelectedSlot(e.row, e.col);
        ASSERT_TRUE(panel->selectedEntry());
        ASSERT_EQ(panel->selectedEntry()->item, item);
        ASSERT_TRUE(panel->selectedEntry()->verdict.canUse) << item->ent.classId;
        panel->useSelected();
        runSeconds(0.8);
    }
    int remaining() const { return scene()->state().turns->remainingActionPoints; }
    bool visible(const char* name) const { return shown(part(name)); }
    // A hero with the mana and mind for a magic missile casts it from the
    // panel; the panel's delay has run, the bolt flies.
    void castMagicMissile() {
        hero->mana = hero->mana_max = 20;
        hero->mind = 5;
        give(*hero, "Spell", "magic_missile", 1);
        open();
        runUntil([&] { return canAttack(); });
        auto panel = scene()->state().heroInventory;
        panel->setSelectedTab("spells", true);
        panel->setSelectedSlot(1, 1);
        ASSERT_TRUE(panel->selectedEntry());
        ASSERT_TRUE(panel->selectedEntry()->verdict.canUse);
        panel->useSelected();
        runSeconds(0.8);
    }
};

TEST_F(FightTurnsSceneTest, RealTimeHeroTurnCountsItsFiveSecondsThenTheMonsterStrikes) {
    settingsSET("turnbased_fight", 0, true);
    script({6, 6, 6, 4, 4});  // the goblin's attack, parried
    open();
    runUntil([&] { return !turns.empty(); }, 60);
    const double T = wholeSecond();
    EXPECT_EQ(turns, std::vector<int>{1});
    EXPECT_TRUE(canAttack());
    EXPECT_EQ(timerImagesShown(), 5);
    runToSecond(T + 1);
    EXPECT_EQ(timerImagesShown(), 5);
    runToSecond(T + 2);
    EXPECT_EQ(timerImagesShown(), 4);
    runToSecond(T + 3);
    EXPECT_EQ(timerImagesShown(), 3);
    runToSecond(T + 4);
    EXPECT_EQ(timerImagesShown(), 2);
    EXPECT_EQ(turns.size(), 1u);
    // At T + 5 the time is over: the monster's turn, its images hidden; it
    // strikes at the next whole second, and the hero's turn comes back.
    runToSecond(T + 5);
    EXPECT_EQ(turns, (std::vector<int>{1, -1}));
    EXPECT_EQ(timerImagesShown(), 0);
    EXPECT_FALSE(canAttack());
    EXPECT_FALSE(log.contains("ThrowDice> Monster Attack"));
    runToSecond(T + 6);
    EXPECT_TRUE(log.contains("ThrowDice> Monster Attack=1 Hero Defense=2"));
    EXPECT_EQ(turns, (std::vector<int>{1, -1, 1}));
    EXPECT_EQ(timerImagesShown(), 5);
    EXPECT_TRUE(canAttack());
}

TEST_F(FightTurnsSceneTest, RealTimeMonsterThatEngagedStrikesAtTheNextWholeSecond) {
    settingsSET("turnbased_fight", 0, true);
    script({6, 6, 6, 4, 4});
    Open how;
    how.startWithMonster = true;
    open(how);
    runUntil([&] { return !turns.empty(); }, 60);
    EXPECT_EQ(turns, std::vector<int>{-1});
    const double T = wholeSecond();
    EXPECT_FALSE(log.contains("ThrowDice> Monster Attack"));
    runToSecond(T + 1);
    EXPECT_TRUE(log.contains("ThrowDice> Monster Attack"));
    EXPECT_EQ(turns, (std::vector<int>{-1, 1}));
}

TEST_F(FightTurnsSceneTest, ARefreshOfTheWeaponInTheMonstersTurnLeavesTheHeroWaiting) {
    script({0, 2, 2, 2});  // the hero misses; the turn passes
    open();
    runUntil([&] { return canAttack(); });
    attack();
    ASSERT_EQ(turns, (std::vector<int>{1, -1}));
    // A monster's cast refreshes the weapon display: the hero still waits.
    scene()->updateSelectedWeapon();
    EXPECT_FALSE(canAttack());
    const int body = goblin->body;
    attack();
    EXPECT_EQ(goblin->body, body);
    EXPECT_EQ(turns, (std::vector<int>{1, -1}));
}

TEST_F(FightTurnsSceneTest, TurnBasedHeroTurnWaitsWithoutTimeLimit) {
    open();
    runUntil([&] { return !turns.empty(); });
    runSeconds(20);
    EXPECT_EQ(turns, std::vector<int>{1});
    EXPECT_TRUE(canAttack());
    // The images show the action points (6, of which 5 images exist).
    EXPECT_EQ(remaining(), 6);
    EXPECT_EQ(timerImagesShown(), 5);
}

TEST_F(FightTurnsSceneTest, EveryItemActionCostsItsPointsAndTheLastPointEndsTheTurn) {
    auto potion = give(*hero, "Potion", "healing_potion", 2);
    auto dagger = give(*hero, "Weapon", "dagger");
    auto sword = give(*hero, "Weapon", "short_sword");
    hero->body = 6;
    open();
    runUntil([&] { return canAttack(); });
    ASSERT_EQ(remaining(), 6);

    // A potion: 2 points; the attack stays closed for a second after it.
    useFromPanel("potions", potion);
    EXPECT_EQ(remaining(), 4);
    EXPECT_FALSE(canAttack());
    runSeconds(1);
    EXPECT_TRUE(canAttack());
    // A weapon: 2 points.
    useFromPanel("weapons", dagger);
    EXPECT_EQ(hero->selectedWeapon, dagger);
    EXPECT_EQ(remaining(), 2);
    // Armour costs 3: not with 2 left; the panel says so once the gate
    // opens again (a potion of 2 is allowed, a spell of 3 is not).
    auto panel = scene()->state().heroInventory;
    EXPECT_FALSE(panel->globalCanUsePotions);
    runSeconds(1);
    EXPECT_FALSE(panel->globalCanUseArmors);
    EXPECT_TRUE(panel->globalCanUseWeapons);
    EXPECT_FALSE(panel->globalCanUseSpells);
    EXPECT_TRUE(panel->globalCanUsePotions);
    // The last points on a weapon end the hero's turn at once.
    EXPECT_EQ(turns, std::vector<int>{1});
    useFromPanel("weapons", sword);
    EXPECT_EQ(turns, (std::vector<int>{1, -1}));
    EXPECT_FALSE(canAttack());
}

TEST_F(FightTurnsSceneTest, ItemsCostNothingInRealTimeAndDropsCostLikeUses) {
    settingsSET("turnbased_fight", 0, true);
    auto potion = give(*hero, "Potion", "healing_potion", 2);
    hero->body = 6;
    open();
    runUntil([&] { return canAttack(); });
    const int before = remaining();
    useFromPanel("potions", potion);
    EXPECT_EQ(remaining(), before);
    EXPECT_TRUE(canAttack());
    scene()->clearScene(FightResult::exit);
    runFrames(2);

    // Turn-based, a drop reported by the caller's panel costs as a use.
    settingsSET("turnbased_fight", 1, true);
    Open how;
    how.combined = true;
    auto f = open(how);
    runUntil([&] { return canAttack(); });
    struct Case {
        const char* cls;
        const char* id;
        int cost;
    };
    for (const Case& c : {Case{"Potion", "healing_potion", 2}, Case{"Spell", "fireball", 3},
                          Case{"Weapon", "dagger", 2}, Case{"Armor", "chainmail", 3},
                          Case{"Article", "ancient_map", 0}}) {
        scene()->state().turns->remainingActionPoints = 6;
        f.HeroInventoryCallbacks.onItemDropped(item(c.cls, c.id), 1.0, nullptr);
        EXPECT_EQ(remaining(), 6 - c.cost) << c.id;
    }
}

TEST_F(FightTurnsSceneTest, ASpellFliesItsBoltsBeforeItsEffectAndCostsItsMana) {
    const int goblinBody = goblin->body;
    castMagicMissile();
    // The bolt flies: nothing is applied yet and the hero may not act.
    EXPECT_GT(UIUtils::effects().activeMagicParticles, 0);
    EXPECT_FALSE(canAttack());
    EXPECT_EQ(goblin->body, goblinBody);
    runSeconds(1.5);
    EXPECT_LT(goblin->body, goblinBody);
    EXPECT_LT(hero->mana, 20);
}

TEST_F(FightTurnsSceneTest, ABoltLandingAfterTheFightClosedAppliesNothing) {
    const int goblinBody = goblin->body;
    castMagicMissile();
    ASSERT_GT(UIUtils::effects().activeMagicParticles, 0);
    scene()->clearScene(FightResult::exit);
    runSeconds(3);
    EXPECT_EQ(goblin->body, goblinBody);
    EXPECT_EQ(hero->mana, 20);
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::exit});
}

}  // namespace
}  // namespace cragholm::test

namespace cragholm::test {
namespace {

TEST_F(FightTurnsSceneTest, StandAloneRegenerationGivesTwiceItsRateOnTurnChangesOnly) {
    // Turn-based: 5 stamina a second, twice on a tick whose turn changed, 0
    // on the others.
    hero->stamina = 100;
    open();
    runUntil([&] { return !turns.empty(); });
    runSeconds(1.1);
    EXPECT_EQ(hero->stamina, 110);
    runSeconds(3);
    EXPECT_EQ(hero->stamina, 110);
    // Not while the fight is paused.
    fight.pauseGame(true);
    hero->stamina = 100;
    runSeconds(2);
    EXPECT_EQ(hero->stamina, 100);
    fight.pauseGame(false);
    hero->stamina = 110;
    runSeconds(2);
    EXPECT_EQ(hero->stamina, 110);
}

TEST_F(FightTurnsSceneTest, AFractionalRefillAddsUpInTheStandAloneFight) {
    // Real time: half a point of stamina and a quarter of mana every tick.
    ASSERT_TRUE(config().MiscValues);
    auto misc = std::make_shared<MiscValues>(*config().MiscValues);
    misc->values["stamina_replenish_per_second"] = 0.5;
    misc->values["mana_replenish_per_second"] = 0.25;
    config().MiscValues = misc;
    settingsSET("turnbased_fight", 0, true);
    hero->stamina = 100;
    hero->mana = 0;
    hero->mana_max = 10;
    open();
    runUntil([&] { return hero->stamina != 100; });
    EXPECT_EQ(hero->stamina, 101);
    runSeconds(2);
    EXPECT_EQ(hero->stamina, 102);
    EXPECT_EQ(hero->mana, 1);
}

TEST_F(FightTurnsSceneTest, RegenerationStopsWithTheMonstersDeath) {
    // Real time: 5 stamina on every tick while below the maximum.
    settingsSET("turnbased_fight", 0, true);
    hero->stamina = 100;
    goblin->body = 2;
    open();
    runUntil([&] { return canAttack(); });
    // Just after a regeneration tick, half a second on: the next tick falls
    // between the death and the end of the fight.
    const int before = hero->stamina;
    runUntil([&] { return hero->stamina != before; });
    runSeconds(0.5);
    ASSERT_TRUE(canAttack());
    script({0, 1, 3, 6});  // a hit for 2
    attack();
    ASSERT_EQ(goblin->body, 0);
    const int atDeath = hero->stamina;
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(results, std::vector<FightResult>{FightResult::monsterDead});
    EXPECT_EQ(hero->stamina, atDeath);
}

TEST_F(FightTurnsSceneTest, ActiveMagicFillsTheSlotsShortestFirst) {
    open();
    runUntil([&] { return !turns.empty(); });
    const auto add = [&](const char* id, double ttl, const char* caster) {
        Magic magic;
        magic.subject = "Hero";
        magic.effect = "attack_plus";
        magic.rezId = std::string("Magic_") + id;
        magic.ttl = ttl;
        magic.ownerInstance = item("Potion", "strength_potion");
        magic.spellCasterClass = caster;
        dungeon->activeMagic.push_back(magic);
    };
    add("long", 30, "Hero");
    add("short", 5, "Monster");
    dungeon->activeMagicLastUpdated += 1;
    runSeconds(1.1);
    EXPECT_TRUE(visible("magicSlot1"));
    EXPECT_EQ(textOf(part<TLText>("magicSlotLabel1")), "5");
    EXPECT_EQ(textOf(part<TLText>("magicSlotLabel2")), "30");
    EXPECT_FALSE(visible("magicSlot3"));
    // The durations count down in place.
    dungeon->activeMagic[1].ttl = 4;
    runSeconds(1);
    EXPECT_EQ(textOf(part<TLText>("magicSlotLabel1")), "4");
    // A tap shows the owner item over a paused fight; closing resumes it.
    tap(part("magicSlot1"));
    EXPECT_TRUE(session().gamePaused());
    key(SDLK_ESCAPE);
    EXPECT_FALSE(session().gamePaused());
    // A change of the list empties the slots first.
    dungeon->activeMagic.clear();
    dungeon->activeMagicLastUpdated += 1;
    runSeconds(1.1);
    EXPECT_FALSE(visible("magicSlot1"));
}

}  // namespace
}  // namespace cragholm::test

// The hero's potions and spells in a fight: what they cost, where the bolts
// start, and a whole headless fight ended by magic on either side.
#include "fight/rules/fight_items.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "fight/rules/fight_magic_fixture.hpp"
#include "fight/rules/headless_fight.hpp"

namespace cragholm::test {
namespace {

using namespace cragholm::fight;

// The two costs these tests use fill a turn exactly: a potion takes 2 points and a spell 4, so one
// of each empties the 6. Changing any of the three moves the point where the turn passes to the
// monster.
const ActionPointCosts kCosts{6, 2, 4, 3, 3, 1};

class FightItemsTest : public FightMagicFixture {
  protected:
    // Body starts at 5 of the knight's 10 so that a healing potion has room to show. Two potions
    // leave one after a drink, while the single zap is used up by its first cast. Both are made
    // with "Hero" as holder, which aims their effects from the hero's side.
    FightItemsTest() {
        hero = knight();
        hero->body = 5;
        hero->mana = 10;
        shaman = monster("shaman");
        potion = item("Potion", "heal", 2, "Hero");
        hero->inventory.push_back(potion);
        spell = item("Spell", "zap", 1, "Hero");
        hero->inventory.push_back(spell);
    }
    // Equal speeds of 100 give the hero one attack and the full 6 points a turn. The points are
    // filled by changeTurn, so the turn has to be opened before anything is charged.
    FightTurns heroTurn() {
        FightTurns turns({}, computeAttackSpeed(100, 100, kCosts.total));
        turns.changeTurn(true, 1);  // the hero's first turn, its points reset
        return turns;
    }
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Monster> shaman;
    std::shared_ptr<Entity> potion;
    std::shared_ptr<Entity> spell;
};

TEST_F(FightItemsTest, APotionAndASpellMidTurnChangeThemAndCostTheirPoints) {
    auto turns = heroTurn();
    ASSERT_EQ(turns.remainingActionPoints, 6);

    // Using and charging are two steps: this call applies the effect and takes one unit, and
    // chargeItemUse then takes the points and the mana.
    ASSERT_TRUE(heroUsesMagicItem(*hero, *shaman, nullptr, *potion));
    EXPECT_EQ(hero->body, 10);
    EXPECT_EQ(potion->inventoryItem()->quantity, 1);
    const auto drunk = chargeItemUse(*hero, *potion, kCosts, &turns, 2);
    EXPECT_EQ(drunk.cost, 2);
    EXPECT_EQ(drunk.mana, 0);
    EXPECT_FALSE(drunk.turnOver);
    EXPECT_EQ(turns.turn, HERO_TURN);

    ASSERT_TRUE(heroUsesMagicItem(*hero, *shaman, nullptr, *spell));
    EXPECT_EQ(shaman->body, 12 - 3);
    EXPECT_EQ(hero->mana, 10);  // mana is taken with the charge, after the effect
    const auto cast = chargeItemUse(*hero, *spell, kCosts, &turns, 3);
    EXPECT_EQ(cast.cost, 4);
    EXPECT_EQ(cast.mana, 2);
    EXPECT_EQ(hero->mana, 8);
    // 6 - 2 - 4: no point left, the monster's turn began.
    EXPECT_TRUE(cast.turnOver);
    EXPECT_EQ(turns.turn, MONSTER_TURN);
    // The last zap is gone from the hero.
    EXPECT_EQ(std::count(hero->inventory.begin(), hero->inventory.end(), spell), 0);
    // Mana 8 and mind 5 would still allow a zap, so the refusal here comes from the used-up spell.
    EXPECT_FALSE(heroUsesMagicItem(*hero, *shaman, nullptr, *spell));
}

TEST_F(FightItemsTest, DropsCostTheSamePointsAndRealTimeCostsNone) {
    auto turns = heroTurn();
    const auto dropped = chargeItemDrop(*potion, kCosts, &turns, 2);
    EXPECT_EQ(dropped.cost, 2);
    EXPECT_EQ(turns.remainingActionPoints, 4);
    // Dropping a spell takes its 4 points but no mana. With the potion's 2 already gone, 4 - 4
    // leaves 0 and the turn passes.
    EXPECT_EQ(chargeItemDrop(*spell, kCosts, &turns, 2).mana, 0);
    EXPECT_EQ(hero->mana, 10);
    EXPECT_EQ(turns.turn, MONSTER_TURN);

    // Real time: no points; a spell still costs its mana, never below 0.
    hero->mana = 1;
    // A null turn engine stands for real time. The charge does not refuse a hero who is short of
    // mana: zap costs 2, he has 1, so 1 is taken and reported.
    const auto cast = chargeItemUse(*hero, *spell, kCosts, nullptr, 2);
    EXPECT_EQ(cast.cost, 0);
    EXPECT_EQ(cast.mana, 1);
    EXPECT_EQ(hero->mana, 0);
}

TEST_F(FightItemsTest, ASpellNeedsItsMindAndMana) {
    hero->mana = 1;
    EXPECT_FALSE(heroCanUseMagicItem(*hero, *spell, nullptr));
    hero->mana = 2;
    EXPECT_TRUE(heroCanUseMagicItem(*hero, *spell, nullptr));
    hero->mind = 1;
    EXPECT_FALSE(heroCanUseMagicItem(*hero, *spell, nullptr));
    EXPECT_TRUE(heroCanUseMagicItem(*hero, *potion, nullptr));
    // The use makes the same check itself, so a refused spell leaves the monster's body at 12.
    EXPECT_FALSE(heroUsesMagicItem(*hero, *shaman, nullptr, *spell));
    EXPECT_EQ(shaman->body, 12);
}

// With both at 0 the monster's death is reported, so its body must be tested before the hero's.
TEST_F(FightItemsTest, TheMonstersDeathWinsOverTheHeros) {
    shaman->body = 0;
    hero->body = 0;
    EXPECT_EQ(fightEndAfterMagic(*hero, *shaman), FightEnd::MonsterDead);
    shaman->body = 1;
    EXPECT_EQ(fightEndAfterMagic(*hero, *shaman), FightEnd::HeroDead);
    hero->body = 1;
    EXPECT_EQ(fightEndAfterMagic(*hero, *shaman), FightEnd::None);
}

TEST(HeroBoltStartPoints, RowsForOneToFiveBoltsAndMoreInTurn) {
    // A column 768 wide from 100: L 180, C 484, R 788; 80 above the bottom.
    const std::vector<std::vector<double>> rows = {{484},
                                                   {180, 788},
                                                   {484, 180, 788},
                                                   {180, 364, 604, 788},
                                                   {484, 180, 364, 604, 788},
                                                   {484, 180, 364, 604, 788, 484, 180}};
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        // L is 100 + 80, R is 100 + 768 - 80 and C is the middle, 100 + 384; the inner pair stands
        // 120 to either side of C. Bolts six and seven start over at the head of the row of five.
        const auto points = heroBoltStartPoints(static_cast<int>(n), 100, 768, 1000);
        ASSERT_EQ(points.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(points[i].left, rows[n - 1][i]) << n << " bolt " << i + 1;
            EXPECT_DOUBLE_EQ(points[i].top, 920);
        }
    }
    EXPECT_TRUE(heroBoltStartPoints(0, 0, 640, 100).empty());
}

TEST_F(FightItemsTest, BoltCountIsAtLeastOne) {
    EXPECT_EQ(spellBoltCount(*spell), 3);
    EXPECT_EQ(spellBoltCount(*potion), 1);
    // A spell set to no bolts still counts as one, as does a potion.
    spell->magicItem()->num_bolts = 0;
    EXPECT_EQ(spellBoltCount(*spell), 1);
}

// Whole fights, headless, through the same rules.
class HeadlessMagicFightTest : public FightItemsTest {
  protected:
    HeadlessFightOptions options() {
        HeadlessFightOptions o;
        o.costs = kCosts;
        o.maxRounds = 50;
        return o;
    }
};

// Zap takes exactly the 3 body left. The cast leaves the hero 2 points, yet he must not be asked
// for another item once the monster is dead, and the killing spell is still paid for: 10 - 2 mana.
TEST_F(HeadlessMagicFightTest, AHeroSpellThatKillsTheMonsterWinsOnce) {
    shaman->body = 3;
    auto o = options();
    int asked = 0;
    o.heroItem = [&](const Hero&, const Monster&) {
        ++asked;
        return spell;
    };
    const auto r = runHeadlessFight(*hero, *shaman, o);
    EXPECT_EQ(r.outcome, FightOutcome::MonsterDead);
    EXPECT_EQ(r.heroItemsUsed, 1);
    EXPECT_EQ(r.rounds, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shaman->body, 0);
    EXPECT_EQ(hero->mana, 8);
}

// The poison is aimed at its holder and the hero has only 5 body, so the fight ends before the
// monster loses any.
TEST_F(HeadlessMagicFightTest, APotionThatKillsTheHeroLosesTheFight) {
    const auto poison = item("Potion", "poison", 1, "Hero");
    hero->inventory.push_back(poison);
    auto o = options();
    o.heroItem = [&](const Hero&, const Monster&) { return poison; };
    const auto r = runHeadlessFight(*hero, *shaman, o);
    EXPECT_EQ(r.outcome, FightOutcome::HeroDead);
    EXPECT_EQ(r.heroItemsUsed, 1);
    EXPECT_EQ(shaman->body, 12);
}

TEST_F(HeadlessMagicFightTest, TheMonsterStocksAndCastsUntilTheHeroFalls) {
    // Only zap is held in full: the monster (weaker than a fifth of the
    // hero's defense, so it casts whenever it can) stocks 3 more of it.
    shaman->attack = 0;
    shaman->body = 50;
    shaman->body_max = 50;
    // Three casts of 3 are needed to bring 7 to 0, which is just what a stock of three allows. The
    // monster's body of 50 keeps the hero's own attacks from ending the fight first.
    hero->body = 7;
    script({3});  // the stock's quantity; the rest of the draws do not matter
    const auto r = runHeadlessFight(*hero, *shaman, options());
    EXPECT_EQ(r.outcome, FightOutcome::HeroDead);
    EXPECT_EQ(r.monsterCasts, 3);  // 7 - 3 - 3 - 3 (floored at 0)
    EXPECT_EQ(hero->body, 0);
    // Stops the test here on an empty list, since back() on one is undefined.
    ASSERT_FALSE(shaman->spells.empty());
    EXPECT_EQ(shaman->spells.back()->ent.classId, "zap");
    EXPECT_EQ(shaman->spells.back()->inventoryItem()->quantity, 0);
    EXPECT_TRUE(log.contains("Monster spells += zap (3)"));
}

// Mind 0 stocks no spells and rules out a cast before any chance is drawn, so plain attacks must
// settle the fight within the 50 rounds.
TEST_F(HeadlessMagicFightTest, AMonsterWithoutMindNeverCasts) {
    auto brute = monster("brute");
    const auto r = runHeadlessFight(*hero, *brute, options());
    EXPECT_EQ(r.monsterCasts, 0);
    EXPECT_NE(r.outcome, FightOutcome::Draw);
}

}  // namespace
}  // namespace cragholm::test

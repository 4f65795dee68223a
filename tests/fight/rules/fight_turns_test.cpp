// Action points, attacks per turn and the turn engine, with whole-second
// clock readings passed in.
#include "fight/rules/fight_turns.hpp"

#include <gtest/gtest.h>

#include "support/fakes.hpp"

namespace cragholm::test {
namespace {

using namespace cragholm::fight;

TEST(ActionPoints, EveryActionCostsItsConfiguredPoints) {
    const auto values = MiscValues::fromJSON(Json::parse(R"({"default_action_points": {
        "total": 6, "change_weapon": 2, "change_armor": 3, "change_target": 1,
        "drink_potion": 2, "cast_spell": 4}})"));
    const auto costs = ActionPointCosts::fromMiscValues(*values);
    EXPECT_EQ(costs.total, 6);
    EXPECT_EQ(costs.change_target, 1);
    const std::pair<const char*, int> table[] = {{"Weapon", 2}, {"Armor", 3},   {"Potion", 2},
                                                 {"Spell", 4},  {"Article", 0}, {"Gold", 0}};
    for (const auto& [cls, cost] : table)
        EXPECT_EQ(costs.costOf(cls), cost) << cls;
    // A missing record or a key of the wrong kind costs nothing.
    const auto broken = ActionPointCosts::fromMiscValues(
        *MiscValues::fromJSON(Json::parse(R"({"default_action_points": {"total": "6"}})")));
    EXPECT_EQ(broken.total, 0);
    EXPECT_EQ(broken.costOf("Spell"), 0);
}

TEST(AttackSpeedRules, AttacksDurationAndPointsFollowBothSpeeds) {
    struct Case {
        int hero, monster;
        AttackSpeed expected;
    };
    const Case cases[] = {
        {250, 100, {3, 5, 1, 15}},  // 3 hero attacks, 1 monster attack
        {100, 50, {2, 5, 1, 9}},    // the slow monster gives 50: 150, ceil(1.5 x 6)
        {100, 201, {1, 5, 3, 6}},   // ceil(2.01)
        {40, 100, {1, 2, 1, 3}},    // ceil(5 x 0.4) s, ceil(0.4 x 6)
        {0, 100, {1, 0, 1, 0}},     // a turn of no time and no points
        {-20, 0, {1, 5, 1, 6}},     // speeds floored at 0 and 1
    };
    for (const auto& c : cases) {
        const auto s = computeAttackSpeed(c.hero, c.monster, 6);
        EXPECT_EQ(s.heroNumAttacksTotal, c.expected.heroNumAttacksTotal)
            << c.hero << "/" << c.monster;
        EXPECT_EQ(s.heroAttackDuration, c.expected.heroAttackDuration)
            << c.hero << "/" << c.monster;
        EXPECT_EQ(s.monsterNumAttacksTotal, c.expected.monsterNumAttacksTotal)
            << c.hero << "/" << c.monster;
        EXPECT_EQ(s.actionPoints, c.expected.actionPoints) << c.hero << "/" << c.monster;
    }
}

TurnRules rules(bool turnBased) {
    TurnRules r;
    r.turnBased = turnBased;
    return r;
}

class FightTurnsTest : public ::testing::Test, public HostFixture {};

TEST_F(FightTurnsTest, TurnsPassBetweenTheSidesByAttacksLeft) {
    FightTurns turns(rules(true), computeAttackSpeed(200, 100, 6));
    EXPECT_EQ(turns.tick(100, false), FightTurns::Tick::FirstTurn);
    EXPECT_TRUE(turns.changeTurn(true, 100));
    EXPECT_EQ(turns.turn, HERO_TURN);
    EXPECT_EQ(turns.heroNumAttacksTurn, 2);
    EXPECT_TRUE(turns.heroGateOpen);
    EXPECT_TRUE(log.contains("Hero's Turn, attack#2"));
    // The first attack keeps the turn (no callback), the second passes it.
    EXPECT_FALSE(turns.changeTurn(false, 101));
    EXPECT_EQ(turns.turn, HERO_TURN);
    EXPECT_TRUE(turns.changeTurn(false, 101));
    EXPECT_EQ(turns.turn, MONSTER_TURN);
    EXPECT_FALSE(turns.heroGateOpen);
    EXPECT_DOUBLE_EQ(turns.turnEnds, 101.5);
    EXPECT_TRUE(log.contains("Monster's Turn, attack#1"));
    // The monster acts once the whole-second clock passes the end.
    EXPECT_EQ(turns.tick(101, false), FightTurns::Tick::Nothing);
    EXPECT_EQ(turns.tick(102, true), FightTurns::Tick::Nothing);  // a bolt still flies
    EXPECT_EQ(turns.tick(102, false), FightTurns::Tick::MonsterActs);
    turns.turnEnds = 102;
    EXPECT_TRUE(turns.changeTurn(true, 102));
    EXPECT_EQ(turns.turn, HERO_TURN);
    EXPECT_EQ(turns.remainingActionPoints, 12);
    // Turn-based hero turns have no time limit.
    EXPECT_EQ(turns.tick(1000, false), FightTurns::Tick::Nothing);
}

TEST_F(FightTurnsTest, MonsterWithSeveralAttacksKeepsTheTurn) {
    FightTurns turns(rules(false), computeAttackSpeed(100, 300, 6));
    turns.changeTurn(true, 10);
    turns.changeTurn(false, 11);
    ASSERT_EQ(turns.turn, MONSTER_TURN);
    EXPECT_DOUBLE_EQ(turns.turnEnds, 11.25);
    EXPECT_TRUE(turns.changeTurn(true, 12));  // forced: the callback is due
    EXPECT_EQ(turns.turn, MONSTER_TURN);
    EXPECT_EQ(turns.monsterNumAttacksTurn, 2);
    turns.changeTurn(true, 12);
    turns.changeTurn(true, 12);
    EXPECT_EQ(turns.turn, HERO_TURN);
}

TEST_F(FightTurnsTest, RealTimeImagesCountTheWholeSecondsLeft) {
    FightTurns turns(rules(false), computeAttackSpeed(100, 100, 6));
    turns.changeTurn(true, 50);  // a 5-s turn from second 50
    EXPECT_EQ(turns.timerImages(50), 5);
    EXPECT_EQ(turns.timerImages(51), 5);
    EXPECT_EQ(turns.timerImages(52), 4);
    EXPECT_EQ(turns.timerImages(54), 2);
    EXPECT_EQ(turns.tick(54, false), FightTurns::Tick::Nothing);
    EXPECT_EQ(turns.tick(55, true), FightTurns::Tick::Nothing);
    EXPECT_EQ(turns.tick(55, false), FightTurns::Tick::HeroTimeOver);
    EXPECT_LE(turns.timerImages(56), 0);
}

TEST_F(FightTurnsTest, MonsterEngagedRealTimeHandsTheTurnOverAtOnce) {
    FightTurns turns(rules(false), computeAttackSpeed(100, 100, 6));
    turns.startWithMonster();
    EXPECT_EQ(turns.tick(7, false), FightTurns::Tick::HeroTimeOver);
    turns.changeTurn(true, 7);
    EXPECT_EQ(turns.turn, MONSTER_TURN);
    // Turn-based, the hero's open turn ends after one attack.
    FightTurns tb(rules(true), computeAttackSpeed(300, 100, 6));
    tb.startWithMonster();
    EXPECT_EQ(tb.tick(7, false), FightTurns::Tick::Nothing);
    tb.changeTurn(false, 8);
    EXPECT_EQ(tb.turn, MONSTER_TURN);
}

TEST_F(FightTurnsTest, SpendingTheLastPointEndsTheHeroTurn) {
    FightTurns turns(rules(true), computeAttackSpeed(100, 100, 6));
    turns.changeTurn(true, 1);
    EXPECT_TRUE(turns.canAfford(6));
    EXPECT_FALSE(turns.spendActionPoints(2, 1));  // a potion
    EXPECT_EQ(turns.remainingActionPoints, 4);
    EXPECT_FALSE(turns.canAfford(5));  // a spell of 5 cannot be cast now
    EXPECT_TRUE(turns.canAfford(4));
    EXPECT_TRUE(turns.spendActionPoints(4, 2));  // one of 4 can, and ends the turn
    EXPECT_EQ(turns.turn, MONSTER_TURN);
    EXPECT_FALSE(turns.spendActionPoints(9, 2));  // never below 0
    EXPECT_EQ(turns.remainingActionPoints, 0);
}

TEST(Regeneration, GainsByModeAndDevice) {
    EXPECT_EQ(regenerationGain(5, 1, false, false, false).stamina, 5);
    EXPECT_EQ(regenerationGain(5, 1, true, false, false).mana, 5);
    EXPECT_EQ(regenerationGain(5, 1, false, true, false).stamina, 0);
    EXPECT_EQ(regenerationGain(5, 1, false, true, true).stamina, 10);
    EXPECT_EQ(regenerationGain(5, 1, true, true, true).mana, 10);
    // Fractions are kept for the hero to add up.
    EXPECT_EQ(regenerationGain(0.5, 0.25, false, false, false).stamina, 0.5);
    EXPECT_EQ(regenerationGain(0.5, 0.25, false, true, true).mana, 0.5);
}

}  // namespace
}  // namespace cragholm::test

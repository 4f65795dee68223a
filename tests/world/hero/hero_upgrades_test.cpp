// Upgrades bought with upgrade points: the class's table, the raises, the
// refusals.
#include "world/hero/hero_upgrades.hpp"

#include <gtest/gtest.h>

#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

using HeroUpgrades::Rule;

// Each test gets a new fixture, whose constructor writes the tuning values afresh, so a list set
// by one test does not reach the next.
class HeroUpgradesTest : public ::testing::Test, public test::HeroFixture {
  protected:
    // The tuning values with a `heroes` list.
    static void setHeroes(const Json& heroes) {
        // This replaces the whole set of tuning values, not just the list. The mana rate has to be
        // given again because a raise of mind computes the new mana maximum from it.
        config().MiscValues =
            MiscValues::fromJSON(Json{{"mana_per_mind_point", 10}, {"heroes", heroes}});
    }
};

// Rule holds the cost first and the raise second, the reverse of the order in the JSON rows: add 3
// with cost 4 reads as Rule{4, 3}.
TEST_F(HeroUpgradesTest, TheTuningListWinsAndTheClassFileStandsInForAMissingEntry) {
    auto knight = newHero("knight");
    ASSERT_TRUE(knight);
    // No list: the knight's own file.
    EXPECT_EQ(HeroUpgrades::rule(*knight, "body"), (Rule{2, 5}));
    // A list naming the knight: its entry, even where the file says otherwise.
    setHeroes(Json::parse(R"([{"class": "elve", "upgrade": {"body": {"add": 9, "cost": 9}}},
        {"class": "knight", "upgrade": {"body": {"add": 3, "cost": 4}}},
        {"class": "knight", "upgrade": {"body": {"add": 7, "cost": 7}}}])"));
    // The knight is listed twice and the first entry counts, so the later row of 7 and 7 is not
    // used.
    EXPECT_EQ(HeroUpgrades::rule(*knight, "body"), (Rule{4, 3}));
    // The fallback works per class, not per row: once the list names the knight, a row absent from
    // its entry is not looked up in the class file.
    EXPECT_FALSE(HeroUpgrades::rule(*knight, "attack"));  // the entry holds no attack row
    // A list without the knight: the file again.
    setHeroes(Json::parse(R"([{"class": "elve", "upgrade": {"body": {"add": 9, "cost": 9}}}])"));
    EXPECT_EQ(HeroUpgrades::rule(*knight, "stamina"), (Rule{1, 10}));
}

TEST_F(HeroUpgradesTest, ARowWithoutAPositiveRaiseOrWithANegativeCostCannotBeBought) {
    auto knight = newHero("knight");
    // Enough points for every row below, so a refusal can only come from the row itself. The three
    // valid rows cost 3, 0 and 3.
    knight->upgrade_points = 100;
    struct Case {
        const char* row;
        std::optional<Rule> rule;
    };
    // The raise is cut to a whole number and the cost is rounded up: 2.7 gives 2 and 2.1 gives 3.
    // A raise of 0.5 is therefore 0 and cannot be bought, while a cost of 0 is allowed. Text in
    // place of a number, a missing raise and a row that is no object give no rule.
    for (const Case& c : std::vector<Case>{
             {R"({"add": 2, "cost": 3})", Rule{3, 2}},
             {R"({"add": 2, "cost": 0})", Rule{0, 2}},
             {R"({"add": 2.7, "cost": 2.1})", Rule{3, 2}},
             {R"({"add": 0, "cost": 3})", std::nullopt},
             {R"({"add": 0.5, "cost": 3})", std::nullopt},
             {R"({"add": 2, "cost": -1})", std::nullopt},
             {R"({"add": "2", "cost": 3})", std::nullopt},
             {R"({"cost": 3})", std::nullopt},
             {R"(7)", std::nullopt},
         }) {
        SCOPED_TRACE(c.row);
        // The nested braces build a list with one knight entry, which holds nothing but the
        // defense row.
        setHeroes(Json{{{"class", "knight"}, {"upgrade", {{"defense", Json::parse(c.row)}}}}});
        EXPECT_EQ(HeroUpgrades::rule(*knight, "defense"), c.rule);
        const int before = knight->defense;
        EXPECT_EQ(HeroUpgrades::buy(*knight, "defense"), c.rule.has_value());
        // The stat builds up over the loop, so it is compared with its value just before the
        // purchase.
        EXPECT_EQ(knight->defense, before + (c.rule ? c.rule->add : 0));
    }
    // A name that is no stat is refused, and its shown value is 0.
    EXPECT_FALSE(HeroUpgrades::buy(*knight, "luck"));
    EXPECT_EQ(HeroUpgrades::shownValue(*knight, "luck"), 0);
}

TEST_F(HeroUpgradesTest, EachRaiseFollowsItsStat) {
    setHeroes(Json::parse(R"([{"class": "knight", "upgrade": {
        "body": {"add": 2, "cost": 3}, "attack": {"add": 1, "cost": 8},
        "defense": {"add": 1, "cost": 6}, "mind": {"add": 1, "cost": 10},
        "stamina": {"add": 25, "cost": 3}, "attack_speed": {"add": 100, "cost": 60}}}])"));
    auto knight = newHero("knight");
    knight->upgrade_points = 1000;

    // Body: the maximum rises and a wounded hero is healed to it.
    knight->body = 3;
    // The maximum is read before the purchase; the wound at 3 shows that the refill goes up to the
    // new maximum and does not just add 2.
    const int bodyMax = knight->body_max;
    ASSERT_TRUE(HeroUpgrades::buy(*knight, "body"));
    EXPECT_EQ(knight->body_max, bodyMax + 2);
    EXPECT_EQ(knight->body, bodyMax + 2);
    EXPECT_EQ(HeroUpgrades::shownValue(*knight, "body"), bodyMax + 2);
    EXPECT_EQ(knight->upgrade_points, 997);

    // Attack: the stat alone.
    const int attack = knight->attack, defense = knight->defense, body = knight->body;
    // Taken here but compared only after the attack speed purchase below, so it would also reveal
    // a change made by the purchases in between.
    const int attackSpeedMax = knight->attack_speed_max;
    ASSERT_TRUE(HeroUpgrades::buy(*knight, "attack"));
    EXPECT_EQ(knight->attack, attack + 1);
    EXPECT_EQ(knight->defense, defense);
    EXPECT_EQ(knight->body, body);
    EXPECT_EQ(HeroUpgrades::shownValue(*knight, "attack"), attack + 1);

    // Mind: mind and its maximum, and the mana from the new maximum.
    knight->mind = 1;
    knight->mana = 0;
    const int mindMax = knight->mind_max;
    ASSERT_TRUE(HeroUpgrades::buy(*knight, "mind"));
    EXPECT_EQ(knight->mind_max, mindMax + 1);
    EXPECT_EQ(knight->mind, mindMax + 1);
    // Ten mana for each point of the new maximum: a mind maximum of 6 would give 60.
    EXPECT_EQ(knight->mana_max, 10 * (mindMax + 1));
    EXPECT_EQ(knight->mana, knight->mana_max);

    // Stamina and attack speed: maximum raised, stat refilled.
    knight->stamina = 5;
    const int staminaMax = knight->stamina_max;
    ASSERT_TRUE(HeroUpgrades::buy(*knight, "stamina"));
    EXPECT_EQ(knight->stamina, staminaMax + 25);
    ASSERT_TRUE(HeroUpgrades::buy(*knight, "attack_speed"));
    EXPECT_EQ(knight->attack_speed_max, attackSpeedMax + 100);
    EXPECT_EQ(knight->attack_speed, knight->attack_speed_max);
    // Defense is in the table but not bought, so its 6 is not subtracted; 916 points remain.
    EXPECT_EQ(knight->upgrade_points, 1000 - 3 - 8 - 10 - 3 - 60);
}

TEST_F(HeroUpgradesTest, PointsThatDoNotCoverTheCostChangeNothing) {
    setHeroes(Json::parse(R"([{"class": "knight", "upgrade": {
        "body": {"add": 2, "cost": 3}, "attack": {"add": 1, "cost": 8},
        "defense": {"add": 1, "cost": 6}, "mind": {"add": 1, "cost": 10},
        "stamina": {"add": 25, "cost": 3}, "attack_speed": {"add": 100, "cost": 60}}}])"));
    auto knight = newHero("knight");
    knight->upgrade_points = 8;
    EXPECT_TRUE(HeroUpgrades::canBuy(*knight, "attack"));  // exactly the cost
    EXPECT_FALSE(HeroUpgrades::canBuy(*knight, "mind"));
    // Comparing the whole save record catches a change in any saved field, not only in mind or the
    // points.
    const Json saved = knight->toSaveJSON();
    EXPECT_FALSE(HeroUpgrades::buy(*knight, "mind"));
    EXPECT_EQ(knight->toSaveJSON(), saved);
    ASSERT_TRUE(HeroUpgrades::buy(*knight, "attack"));
    EXPECT_EQ(knight->upgrade_points, 0);
    EXPECT_FALSE(HeroUpgrades::buy(*knight, "attack"));
    EXPECT_EQ(knight->upgrade_points, 0);

    // Only stamina is affordable: the village does not offer the tab.
    knight->upgrade_points = 3;
    EXPECT_TRUE(HeroUpgrades::canBuyAnyButStamina(*knight));  // body costs 3 too
    // The new list drops the attack, defense, mind and attack speed rows, leaving body at 4 as the
    // only purchase besides stamina. With 3 points only stamina can be bought; with 4, body can
    // too.
    setHeroes(Json::parse(R"([{"class": "knight", "upgrade": {
        "body": {"add": 2, "cost": 4}, "stamina": {"add": 25, "cost": 3}}}])"));
    EXPECT_TRUE(HeroUpgrades::canBuy(*knight, "stamina"));
    EXPECT_FALSE(HeroUpgrades::canBuyAnyButStamina(*knight));
    knight->upgrade_points = 4;
    EXPECT_TRUE(HeroUpgrades::canBuyAnyButStamina(*knight));
}

}  // namespace
}  // namespace cragholm

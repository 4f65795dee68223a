// The tavern's meal and the blacksmith's repairs: prices, payments at and
// below the price.
#include "world/hero/hero_upkeep.hpp"

#include <gtest/gtest.h>

#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

class HeroUpkeepTest : public ::testing::Test, public test::HeroFixture {
  protected:
    static void setPrices(double full, double min) {
        config().MiscValues =
            MiscValues::fromJSON(Json{{"tavern_meal_price", full}, {"tavern_meal_price_min", min}});
    }
};

TEST_F(HeroUpkeepTest, TheMealCostsTheMissingShareOfTheFullPriceAndAtLeastTheMinimum) {
    auto hero = newHero("knight");
    struct Case {
        double full, min;
        int body, bodyMax;
        double price;
    };
    for (const Case& c : std::vector<Case>{
             {60, 5, 0, 10, 60},    // at 0 body: the whole price
             {61.5, 5, 0, 10, 62},  // rounded up
             {60, 70, 0, 10, 70},   // the minimum when higher
             {60, 5, 9, 10, 6},     // one short: ceil(60 / 10)
             {40, 5, 9, 10, 5},     // one short: ceil(40 / 10) = 4, below the minimum
             {60, 5, 10, 10, 5},    // already full: the minimum
             {60, 5, 12, 10, 5},    // above the maximum: the minimum
             {7, 0, 1, 3, 5},       // the product first: ceil(2 * 7 / 3)
             {60, 5, 0, 0, 60},     // no maximum: as at 0 body
         }) {
        SCOPED_TRACE(testing::Message()
                     << c.full << " " << c.min << " " << c.body << "/" << c.bodyMax);
        setPrices(c.full, c.min);
        hero->body = c.body;
        hero->body_max = c.bodyMax;
        EXPECT_EQ(HeroUpkeep::tavernMealPrice(*hero), c.price);
    }
    config().MiscValues = MiscValues::fromJSON(Json::object());
    hero->body = 0;
    hero->body_max = 10;
    EXPECT_EQ(HeroUpkeep::tavernMealPrice(*hero), 0);
    EXPECT_TRUE(log.contains("[WARN] Tavern> misc_values.json gives no number for"));
}

TEST_F(HeroUpkeepTest, TheMealIsBoughtWithExactlyThePriceAndRefusedBelowIt) {
    setPrices(60, 5);
    auto hero = newHero("knight");
    hero->body = 4;
    hero->stamina = 1;
    hero->gold = 35;
    const double price = HeroUpkeep::tavernMealPrice(*hero);
    ASSERT_EQ(price, 36);
    EXPECT_FALSE(HeroUpkeep::buyTavernMeal(*hero, price));
    EXPECT_EQ(hero->gold, 35);
    EXPECT_EQ(hero->body, 4);
    hero->gold = 36;
    EXPECT_TRUE(HeroUpkeep::buyTavernMeal(*hero, price));
    EXPECT_EQ(hero->gold, 0);
    EXPECT_EQ(hero->body, hero->body_max);
    EXPECT_EQ(hero->stamina, 1);  // the meal heals only the body
}

TEST_F(HeroUpkeepTest, RepairsAddUsesForTheirPriceAndAreRefusedBelowIt) {
    auto hero = newHero("knight");
    // A weapon at 3 gold a use: 10 uses cost 7.5, paid as whole gold 7.
    auto sword = item("Weapon", "sword", Json{{"price_per_q1", 3}, {"num_attack", 0}});
    auto helmet = item("Armor", "helmet", Json{{"price_per_q1", 10}, {"num_defense", 2}});
    ASSERT_TRUE(sword && helmet);
    EXPECT_EQ(HeroUpkeep::repairPrice(*sword, 10), 7);
    EXPECT_EQ(HeroUpkeep::repairPrice(*sword, 100), 75);
    EXPECT_EQ(HeroUpkeep::repairPrice(*helmet, 50), 150);

    hero->gold = 6;
    EXPECT_FALSE(HeroUpkeep::buyRepair(*hero, *sword, 10));
    EXPECT_EQ(weapon(sword).num_attack, 0);
    EXPECT_EQ(hero->gold, 6);
    hero->gold = 7;
    EXPECT_TRUE(HeroUpkeep::buyRepair(*hero, *sword, 10));
    EXPECT_EQ(weapon(sword).num_attack, 10);
    EXPECT_EQ(hero->gold, 0);

    hero->gold = 200;
    const int defense = armor(helmet).defense;
    EXPECT_TRUE(HeroUpkeep::buyRepair(*hero, *helmet, 50));
    EXPECT_EQ(armor(helmet).num_defense, 52);
    EXPECT_EQ(armor(helmet).defense, defense);
    EXPECT_EQ(hero->gold, 50);

    // Unlimited uses are not made limited; other classes have no repair.
    auto axe = item("Weapon", "axe", Json{{"price_per_q1", 3}});
    ASSERT_EQ(weapon(axe).num_attack, -1);
    EXPECT_FALSE(HeroUpkeep::buyRepair(*hero, *axe, 10));
    EXPECT_EQ(weapon(axe).num_attack, -1);
    auto potion = item("Potion", "heal");
    EXPECT_FALSE(HeroUpkeep::repairPrice(*potion, 10));
    EXPECT_FALSE(HeroUpkeep::buyRepair(*hero, *potion, 10));
    EXPECT_EQ(hero->gold, 50);
}

}  // namespace
}  // namespace cragholm

// A second's regeneration: whole stamina and mana, the fraction of a point
// kept until it adds up, caps, and the save file's whole numbers.
#include <gtest/gtest.h>

#include <vector>

#include "support/world/hero_fixture.hpp"

namespace cragholm {
namespace {

class HeroRegenerationTest : public ::testing::Test, public test::HeroFixture {
  protected:
    // Both values start well below their maximum, so a test reaches a cap only when it sets one
    // up.
    HeroRegenerationTest() {
        hero = newHero("knight");
        hero->stamina_max = 350;
        hero->stamina = 100;
        hero->mana_max = 50;
        hero->mana = 10;
    }
    std::shared_ptr<Hero> hero;
};

TEST_F(HeroRegenerationTest, FractionsOfAPointAddUpOverTheSeconds) {
    struct Case {
        const char* what;
        double stamina, mana;  // gained each second
        int seconds;
        int staminaAfter, manaAfter;
    };
    // Only whole points show: nine halves make 4.5, so stamina rises by 4. Ten times 0.1 sums to
    // slightly less than 1 in binary floating point, so plain truncation would lose that point.
    const Case cases[] = {
        {"half a point", 0.5, 0.5, 1, 100, 10},
        {"half a point twice", 0.5, 0.5, 2, 101, 11},
        {"half a point nine times", 0.5, 0.5, 9, 104, 14},
        {"a quarter and one and a half", 0.25, 1.5, 3, 100, 14},
        {"a tenth ten times is a point", 0.1, 0.1, 10, 101, 11},
        {"whole points as before", 5, 1, 3, 115, 13},
        {"no stamina gain of 0 or below", -0.5, 0, 4, 100, 10},
        {"mana falls with a negative gain", 0, -0.5, 4, 100, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new hero for each case, since a fraction left by the previous one would shift the
        // result.
        auto h = newHero("knight");
        h->stamina_max = 350;
        h->stamina = 100;
        h->mana_max = 50;
        h->mana = 10;
        for (int i = 0; i < c.seconds; ++i)
            h->regain(c.stamina, c.mana);
        EXPECT_EQ(h->stamina, c.staminaAfter);
        EXPECT_EQ(h->mana, c.manaAfter);
    }
}

TEST_F(HeroRegenerationTest, ACappedValueKeepsNoFraction) {
    hero->stamina = 349;
    hero->mana = 50;
    // 349 + 1.5 passes the maximum, so stamina stops at 350 and the extra half is dropped. The
    // answer is true because stamina changed, though mana was already full.
    EXPECT_TRUE(hero->regain(1.5, 0.75));
    EXPECT_EQ(hero->stamina, 350);
    EXPECT_EQ(hero->mana, 50);
    EXPECT_EQ(hero->staminaFraction, 0);
    EXPECT_EQ(hero->manaFraction, 0);
    // Spent again, the next half point gives nothing yet.
    hero->stamina = 300;
    // False means no whole point was gained; the half is kept and completes a point on the next
    // call.
    EXPECT_FALSE(hero->regain(0.5, 0));
    EXPECT_EQ(hero->stamina, 300);
    EXPECT_TRUE(hero->regain(0.5, 0));
    EXPECT_EQ(hero->stamina, 301);
    // A huge gain stops at the maximum.
    EXPECT_TRUE(hero->regain(1e300, 1e300));
    // The gain must be limited while it is still a double, since converting 1e300 to an integer
    // type is undefined.
    EXPECT_EQ(hero->stamina, 350);
    EXPECT_EQ(hero->mana, 50);
}

TEST_F(HeroRegenerationTest, TheSaveHoldsWholePointsAndReadsBackAsBefore) {
    hero->regain(0.5, 0.5);
    hero->regain(0.5, 0.25);
    const Json saved = hero->toSaveJSON();
    // The type is checked separately because the JSON comparison below would also accept 101.0.
    // Mana gained 0.75, so it is still 10.
    ASSERT_TRUE(saved["stamina"].is_number_integer()) << saved["stamina"];
    ASSERT_TRUE(saved["mana"].is_number_integer()) << saved["mana"];
    EXPECT_EQ(saved["stamina"], 101);
    EXPECT_EQ(saved["mana"], 10);
    auto back = Hero::restoreFromJSON("test", saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stamina, 101);
    EXPECT_EQ(back->mana, 10);
    EXPECT_EQ(back->staminaFraction, 0);
}

}  // namespace
}  // namespace cragholm

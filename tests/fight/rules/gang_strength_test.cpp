// The gang fight's harder monsters for a quest completed before: which
// values are raised, from which ranges, and the log of each raise.
#include "fight/rules/gang_strength.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fight/rules/fight_magic_fixture.hpp"

namespace cragholm::test {
namespace {

using namespace cragholm::fight;

class GangFightStrength : public FightMagicFixture {};

// Draws are clamped into the asked range: kLow draws its lowest end,
// kHigh its highest.
constexpr std::int64_t kLow = -1000000, kHigh = 1000000;

TEST_F(GangFightStrength, WeakValuesAreRaisedWithinTheirRangesAndLogged) {
    struct Case {
        const char* what;
        MonsterStrength monster;
        std::vector<std::int64_t> draws;
        MonsterStrength expected;
        std::vector<std::string> logs;
    };
    // Against a hero of attack 10 and defense 10: attack below 4 draws from
    // 3 to 8, defense below 4 from 2 to 6, body below 5 from 2 to 20.
    const Case cases[] = {
        {"weak, highest draws",
         {2, 2, 3, 3},
         {kHigh, kHigh, kHigh},
         {8, 6, 20, 20},
         {"Adjust monster attack points : \t2\t8\t10\t",
          "Adjust monster defense points : \t2\t6\t10\t",
          "Adjust monster body points : \t3\t20\t10\t"}},
        {"weak, lowest draws",
         {2, 1, 1, 1},
         {kLow, kLow, kLow},
         {3, 2, 2, 2},
         {"Adjust monster attack points : \t2\t3\t10\t",
          "Adjust monster defense points : \t1\t2\t10\t",
          "Adjust monster body points : \t1\t2\t10\t"}},
        {"draws not above the values", {3, 3, 4, 4}, {kLow, kLow, kLow}, {3, 3, 4, 4}, {}},
        {"a wounded monster is not healed",
         {1, 1, 2, 30},
         {kLow, kLow, 15},
         {3, 2, 2, 30},
         {"Adjust monster attack points : \t1\t3\t10\t",
          "Adjust monster defense points : \t1\t2\t10\t"}},
        {"strong enough: no draw", {4, 4, 5, 5}, {}, {4, 4, 5, 5}, {}},
        {"no attack and no defense stay so", {0, 0, 5, 5}, {}, {0, 0, 5, 5}, {}},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        random.integers.assign(c.draws.begin(), c.draws.end());
        random.integerDraws = 0;
        EXPECT_EQ(raisedStrength(c.monster, 10, 10), c.expected) << c.what;
        EXPECT_EQ(random.integerDraws, static_cast<int>(c.draws.size())) << c.what;
        std::vector<std::string> adjusts;
        for (const auto& line : log.trimmed())
            if (line.rfind("Adjust monster", 0) == 0) adjusts.push_back(line);
        EXPECT_EQ(adjusts, c.logs) << c.what;
    }
}

TEST_F(GangFightStrength, RaiseReachesTheMonsterOnlyForAQuestCompletedBefore) {
    auto hero = knight();
    EXPECT_FALSE(gangIsStrengthened(*hero, "crypt"));
    hero->dungeons_completed["crypt"] = 0;
    EXPECT_FALSE(gangIsStrengthened(*hero, "crypt"));
    hero->dungeons_completed["crypt"] = 2;
    EXPECT_TRUE(gangIsStrengthened(*hero, "crypt"));
    EXPECT_FALSE(gangIsStrengthened(*hero, "tower"));

    // The brute (attack 4, defense 2, body 20) against attack 50 and
    // defense 20: attack from 6 to 15, defense from 10 to 30, body from 10
    // to 100.
    auto brute = monster("brute");
    ASSERT_TRUE(brute);
    brute->body_max = 20;
    random.integers.assign({kHigh, 12, kLow});
    raiseStrength(*brute, AttackDefensePoints{50, 0, 20, 0});
    EXPECT_EQ(brute->attack, 15);
    EXPECT_EQ(brute->defense, 12);
    EXPECT_EQ(brute->body, 20);  // 10 is not above 20
    EXPECT_EQ(brute->body_max, 20);
}

}  // namespace
}  // namespace cragholm::test

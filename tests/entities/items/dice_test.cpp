/*
 * Checks how a number from 1 to 6 becomes a die face, and how yes-or-no rolls are answered from
 * that face. Exact tests queue numbers in the host fixture's random source and count the draws, so
 * a roll that draws too often or too seldom fails. The tests on odds install a StdRandomSource
 * through ScopedPort and compare long tallies with the number of sides showing each face.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "entities/items/dice.hpp"
#include "host/base/random_source.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

using enum FaceType;
namespace Die = AttackDefenseDie;

TEST(Dice, EachDrawnNumberShowsItsFace) {
    struct Case {
        int drawn;
        FaceType white;
        FaceType black;
    };
    const std::vector<Case> cases = {
        {1, WHITE_SKULL, BLACK_SKULL},  {2, NOOP, BLACK_SHIELD}, {3, WHITE_SKULL, BLACK_SKULL},
        {4, WHITE_SHIELD, BLACK_SKULL}, {5, NOOP, BLACK_SHIELD}, {6, WHITE_SKULL, NOOP},
    };
    for (const auto& c : cases) {
        test::HostFixture host;
        // The same number is queued twice because the white and the black roll each take one.
        host.random.integers = {c.drawn, c.drawn};
        EXPECT_EQ(Die::roll(Die::WhiteDie), c.white) << "drawn " << c.drawn;
        EXPECT_EQ(Die::roll(Die::BlackDie), c.black) << "drawn " << c.drawn;
        EXPECT_EQ(host.random.integerDraws, 2);
    }
}

TEST(Dice, RollOperationsAnswerForTheirOwnFace) {
    struct Case {
        bool (*roll)();
        // Numbers from 1 to 6 for which the roll must answer true; the other numbers must give
        // false.
        std::vector<int> trueOn;
    };
    const std::vector<Case> cases = {
        {Die::whiteSkullRoll, {1, 3, 6}},
        {Die::whiteShieldRoll, {4}},
        {Die::blackSkullRoll, {1, 3, 4}},
        {Die::blackShieldRoll, {2, 5}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (int n = 1; n <= 6; ++n) {
            test::HostFixture host;
            host.random.integers = {n};
            const bool expected = std::find(cases[i].trueOn.begin(), cases[i].trueOn.end(), n) !=
                                  cases[i].trueOn.end();
            EXPECT_EQ(cases[i].roll(), expected) << "operation " << i << ", drawn " << n;
            EXPECT_EQ(host.random.integerDraws, 1) << "one fresh draw per roll";
        }
    }
}

TEST(Dice, SkullThenShieldIsTwoRolls) {
    test::HostFixture host;
    // The first roll sees 4 (no white skull), the second sees 1 (no white shield):
    // reading one die twice would have answered the shield.
    host.random.integers = {4, 1};
    EXPECT_FALSE(Die::whiteSkullRoll());
    EXPECT_FALSE(Die::whiteShieldRoll());
    EXPECT_EQ(host.random.integerDraws, 2);
}

TEST(Dice, AnyListOfFacesRolls) {
    // No integers are queued here, so the one-face rolls have to get by without a draw.
    test::HostFixture host;
    const std::vector<FaceType> one = {BLACK_SHIELD};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Die::roll(one), BLACK_SHIELD);
    EXPECT_EQ(host.random.integerDraws, 0);  // a one-face die needs no draw

    const std::vector<FaceType> none;
    EXPECT_EQ(Die::roll(none), NOOP);

    const std::vector<FaceType> three = {WHITE_SHIELD, NOOP, BLACK_SKULL};
    host::StdRandomSource source(11);
    host::ScopedPort<host::RandomSource> port(source);
    std::map<FaceType, int> seen;
    for (int i = 0; i < 3000; ++i)
        ++seen[Die::roll(three)];
    // A face that was never rolled has no entry in the map, so the loop below would pass over it;
    // the size check catches that first.
    ASSERT_EQ(seen.size(), 3u);
    // 3000 rolls over three faces give about 1000 each, and 120 is over four standard deviations
    // of about 26.
    for (const auto& [face, count] : seen)
        EXPECT_NEAR(count, 1000, 120) << static_cast<int>(face);
}

TEST(Dice, LongRunOddsFollowTheFaces) {
    host::StdRandomSource source(2026);
    host::ScopedPort<host::RandomSource> port(source);
    const int n = 12000;
    int whiteSkull = 0, whiteShield = 0, blackSkull = 0, blackShield = 0;
    for (int i = 0; i < n; ++i) {
        // Each bool adds 0 or 1. White skull is on three of six sides, so about 6000 of the 12000
        // rolls should count, and the margin of 0.02 allows 240 either way.
        whiteSkull += Die::whiteSkullRoll();
        whiteShield += Die::whiteShieldRoll();
        blackSkull += Die::blackSkullRoll();
        blackShield += Die::blackShieldRoll();
    }
    EXPECT_NEAR(whiteSkull / double(n), 1.0 / 2, 0.02);
    EXPECT_NEAR(blackSkull / double(n), 1.0 / 2, 0.02);
    EXPECT_NEAR(blackShield / double(n), 1.0 / 3, 0.02);
    EXPECT_NEAR(whiteShield / double(n), 1.0 / 6, 0.02);
}

}  // namespace
}  // namespace cragholm

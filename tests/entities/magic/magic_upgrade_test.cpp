/*
 * Checks the growth of a spell cast by a mind stronger than the spell needs: first the
 * coefficient, then the quantity multiplied by it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/magic/magic_upgrade.hpp"

namespace cragholm {
namespace {

TEST(MagicUpgrade, Coefficient) {
    // In the comments of the rows, m is itemMind and d is casterMind - itemMind, capped at 10. For
    // minds 10 and 12, d is 2 and 2^9 = 512, so the exponent is 9 there.
    struct Case {
        double itemMind, casterMind, percent, expected;
        const char* what;
    };
    // P = 100 shows d^e directly: k = 1 + d^e.
    const std::vector<Case> cases = {
        {2, 5, 100, 1 + 3.6769, "m 2, d 3"},
        {5, 15, 100, 1 + 18.9574, "m 5, d 10"},
        {5, 40, 100, 1 + 18.9574, "d above 10 counts as 10"},
        {10, 12, 100, 1 + 512, "m 10, d 2"},
        {7, 8, 100, 2, "d 1 gives 1 whatever the mind"},
        {3, 3, 100, 1, "d 0: no upgrade"},
        {3, 1, 100, 1, "caster below the item: no upgrade"},
        {0, 9, 100, 1, "an item without mind"},
        {11, 20, 100, 1, "mind 11: the divisor 11 - m is 0"},
        {20, 25, 100, 1, "mind 20: the divisor 20 - m is 0"},
        {15, 18, 100, 1, "mind above 11"},
        {2, 5, 0, 1, "no growth percent"},
    };
    for (const auto& c : cases) {
        const double k = magicUpgradeCoefficient(c.itemMind, c.casterMind, c.percent);
        // A zero divisor in the exponent could yield infinity or NaN; both must end as a plain 1.
        EXPECT_TRUE(std::isfinite(k)) << c.what;
        EXPECT_NEAR(k, c.expected, 1e-3) << c.what;
    }
}

TEST(MagicUpgrade, Quantities) {
    // With P 10, quantity 5 of a mind-2 spell cast with mind 5 becomes 6.
    const double k = magicUpgradeCoefficient(2, 5, 10);
    // The coefficient is 1 + 0.1 x 3.6769 = 1.3677, and 5 x 1.3677 = 6.84 is cut to 6.
    EXPECT_EQ(upgradedMagicQuantity(5, k), 6);
    EXPECT_EQ(upgradedMagicQuantity(0, k), 0);
    EXPECT_EQ(upgradedMagicQuantity(5, 1), 5);
    EXPECT_EQ(upgradedMagicQuantity(2.5, 1), 2.5);  // no upgrade leaves it as it is
    EXPECT_EQ(upgradedMagicQuantity(3, 2.5), 7);    // whole part of 7.5
}

}  // namespace
}  // namespace cragholm

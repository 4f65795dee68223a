/*
 * Tables of worked numbers for the selling, repair and upgrade arithmetic of equipment. Selling
 * and repair round down, while upgrade costs and new prices round up, so fractions go against the
 * player. Upgrade values come back as an optional that is empty under the same conditions that
 * make canUpgrade false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "entities/items/equipment_prices.hpp"

namespace cragholm {
namespace {

namespace eq = equipment;

TEST(EquipmentPrices, Sale) {
    struct Case {
        double buy, perCharge;
        int charges;
        double expected;
        const char* what;
    };
    // The price is the smaller of per-charge price x 0.75 x charges and the ceiling buy x 0.75,
    // rounded down. For 95, 10 and 10 that is 75 against 71.25, so 71. Zero charges give 0, but a
    // zero price per charge with charges left gives the ceiling instead of 0.
    const std::vector<Case> cases = {
        {100, 5, 8, 30, "by charges: 5 x 0.75 x 8"},
        {100, 5, 20, 75, "capped at the ceiling 100 x 0.75"},
        {150, 0, -1, 112, "unlimited: 112.5 rounded down"},
        {150, 0, -7, 112, "any negative count is unlimited"},
        {150, 10, 0, 0, "worn out"},
        {95, 10, 4, 30, "armour by charges"},
        {95, 10, 10, 71, "armour ceiling 71.25 rounded down"},
        {100, 0, 5, 75, "charges without a price per charge: the ceiling"},
        {100, 0, 1, 75, "one charge without a price per charge: the ceiling"},
        {1, 0, -1, 0, "0.75 rounds down to 0"},
        {0, 0, -1, 0, "free piece"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eq::sellPrice(c.buy, c.perCharge, c.charges), c.expected) << c.what;
}

TEST(EquipmentPrices, Repair) {
    struct Case {
        double perCharge;
        int charges;
        double factor, expected;
    };
    // Rounding down absorbs a product that lands a hair above a whole number, but one that falls
    // just short loses the whole unit.
    const std::vector<Case> cases = {
        {5, 10, 0.25, 12},                       // 12.5 rounded down
        {5, 50, 0.25, 62},                       // 62.5
        {5, 100, 0.25, 125}, {10, 10, 0.4, 40},  // a pet
        {10, 10, 0.3, 30},                       // a shield: 30.000000000000004 stays 30
        {3, 1, 0.3, 0},                          // 0.8999999999999999
        {0, 100, 0.25, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eq::repairPrice(c.perCharge, c.charges, c.factor), c.expected)
            << c.perCharge << " x " << c.charges << " x " << c.factor;
}

TEST(EquipmentPrices, UpgradeAllowed) {
    struct Case {
        int charges, level;
        double buy;
        bool expected;
    };
    // Three conditions must hold together: a negative charge count, a level below 10 and a price
    // above 5000. The limits are tested from both sides, with 5000 against 5000.5 and 5001, and
    // level 9 against 10.
    const std::vector<Case> cases = {
        {-1, 0, 5001, true},    {-1, 0, 5000, false},  {-1, 9, 6000, true},
        {-1, 10, 6000, false},  {-1, 11, 6000, false}, {1, 0, 6000, false},
        {1000, 0, 6000, false}, {0, 0, 6000, false},   {-3, 0, 5000.5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eq::canUpgrade(c.charges, c.level, c.buy), c.expected)
            << "charges " << c.charges << " level " << c.level << " price " << c.buy;
}

TEST(EquipmentPrices, UpgradeValues) {
    struct Case {
        int main, bonus, handicap;
        double buy;
        // Percentages in the order main value, bonus, handicap, cost and price growth.
        eq::UpgradePercents pct;
        // The side value joins bonus and handicap in one signed number: a bonus is positive and a
        // handicap negative.
        int mainAfter, sideAfter;
        double cost, newPrice;
        const char* what;
    };
    // Main value and bonus round up, so 5.5 becomes 6 and 1.1 becomes 2. A handicap is divided and
    // rounded down in size: 3 / 1.5 leaves -2, and 1 / 1.5 leaves 0.
    const std::vector<Case> cases = {
        {5,
         0,
         0,
         6000,
         {10, 0, 0, 10, 10},
         6,
         0,
         600,
         6601,
         "5 x 1.1 = 5.5 rounds up; 6000 x 1.1 lands a hair above 6600"},
        {10, 0, 0, 6000, {10, 0, 0, 10, 10}, 11, 0, 600, 6601, "10 x 1.1 is exactly 11"},
        {4, 0, 0, 8000, {25, 0, 0, 5, 20}, 5, 0, 400, 9600, "armour 4 x 1.25"},
        {5, 0, 3, 6000, {10, 0, 50, 10, 10}, 6, -2, 600, 6601, "handicap 3 / 1.5"},
        {5, 0, 1, 6000, {10, 0, 50, 10, 10}, 6, 0, 600, 6601, "handicap 1 drops to 0"},
        {5, 0, 1, 6000, {10, 0, 0, 10, 10}, 6, -1, 600, 6601, "no handicap shrink"},
        {5, 1, 0, 6000, {10, 10, 0, 10, 10}, 6, 2, 600, 6601, "bonus 1 x 1.1 rounds up"},
        {5, 4, 0, 6000, {10, 0, 0, 10, 10}, 6, 4, 600, 6601, "bonus without growth"},
        {5, 0, 0, 5001, {10, 0, 0, 10, 10}, 6, 0, 501, 5502, "cost 500.1, price 5501.1"},
        {5, 0, 0, 7000, {0, 0, 0, 7, 0}, 5, 0, 490, 7000, "7000 x 7 / 100 is exactly 490"},
    };
    for (const auto& c : cases) {
        // Charges of -1 and level 0 permit the upgrade, and each price in the table is above 5000,
        // so a result is due.
        const auto v = eq::upgradeValues(c.main, c.bonus, c.handicap, -1, 0, c.buy, c.pct);
        ASSERT_TRUE(v) << c.what;
        EXPECT_EQ(v->main, c.mainAfter) << c.what;
        EXPECT_EQ(v->side, c.sideAfter) << c.what;
        EXPECT_EQ(v->cost, c.cost) << c.what;
        EXPECT_EQ(v->newPrice, c.newPrice) << c.what;
    }
}

TEST(EquipmentPrices, NoUpgradeValuesWhenTheUpgradeIsRefused) {
    const eq::UpgradePercents pct{10, 10, 10, 10, 10};
    // Each call breaks one condition: the price is not above 5000, then the charges are limited,
    // then the level has reached 10.
    EXPECT_FALSE(eq::upgradeValues(5, 0, 0, -1, 0, 5000, pct));
    EXPECT_FALSE(eq::upgradeValues(5, 0, 0, 20, 0, 9000, pct));
    EXPECT_FALSE(eq::upgradeValues(5, 0, 0, -1, 10, 9000, pct));
}

TEST(EquipmentPrices, ClampToInt) {
    EXPECT_EQ(eq::clampToInt(2.9), 2);
    EXPECT_EQ(eq::clampToInt(-2.9), -2);
    // Converting a double outside the range of int is undefined in C++, so huge values must be
    // pinned to the limits first; NaN has no nearest limit and becomes 0.
    EXPECT_EQ(eq::clampToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(eq::clampToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(eq::clampToInt(std::nan("")), 0);
}

}  // namespace
}  // namespace cragholm

#pragma once
// Price, repair and upgrade arithmetic shared by weapons and armour.
//
// Weapons and armour are twins: a piece has a main value (a weapon's attack,
// an armour's defense), a side bonus or handicap on the other value, charges
// (-1 or below: unlimited, 0: worn out) and a price per charge. Every step is
// done in double precision in the written order, and the results are whole
// gold: sale and repair prices are rounded down, upgrade costs and new prices
// rounded up. The build turns off floating-point contraction so that no fused
// multiply-add changes where a product lands.
#include <optional>

namespace cragholm::equipment {

// Share of the buying price (and of the price per charge) paid on a sale.
inline constexpr double kSellShare = 0.75;
// An upgrade needs a buying price above this.
inline constexpr double kUpgradeMinPrice = 5000;
// Highest upgrade level.
inline constexpr int kMaxLevel = 10;

// What the hero gets for a piece: 0 when worn out (no charges); with charges
// left and a price per charge above 0, the price per charge x 0.75 x
// charges, at most the buying price x 0.75; with unlimited charges, or
// charges but no price per charge, the buying price x 0.75. Rounded down.
double sellPrice(double buyPrice, double pricePerCharge, int charges);

// What adding `charges` charges costs: price per charge x charges x factor,
// rounded down (weapons 0.25; armour 0.3, pets 0.4).
double repairPrice(double pricePerCharge, int charges, double factor);

// True when the charges are unlimited (below 0), the level is below the
// highest, and the buying price is above 5000.
bool canUpgrade(int charges, int level, double buyPrice);

// The percentages of one upgrade (the tuning values of the piece's class).
struct UpgradePercents {
    double main = 0;      // growth of the main value
    double bonus = 0;     // growth of a side bonus
    double handicap = 0;  // shrinking of a side handicap
    double cost = 0;      // upgrade cost, of the buying price
    double price = 0;     // rise of the buying price
};

// The values after one upgrade (new values, not increments).
struct UpgradeValues {
    double cost = 0;      // ceil(buy x C / 100)
    double newPrice = 0;  // ceil(buy x (1 + R/100))
    int main = 0;         // ceil(main x (1 + P/100))
    // With a handicap h above 0: -floor(h / (1 + H/100)), zero or negative;
    // else with a bonus b above 0: ceil(b x (1 + B/100)); else 0.
    int side = 0;
};

// The upgrade values of a piece; nothing when canUpgrade says no.
std::optional<UpgradeValues> upgradeValues(int main, int bonus, int handicap, int charges,
                                           int level, double buyPrice,
                                           const UpgradePercents& percents);

// Gives an upgraded piece its new side value (UpgradeValues::side): a piece
// with a handicap gets the value without its sign (so a handicap of 1 drops
// to 0 as soon as the handicap percentage is above 0), any other piece gets
// it as its bonus.
void applySideUpgrade(int side, int& bonus, int& handicap);

// A double as a whole number in int range: truncated toward zero, clamped
// at the ends, 0 for NaN.
int clampToInt(double value);

}  // namespace cragholm::equipment

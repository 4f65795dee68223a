/*
 * Turns a piece's plain numbers into sale, repair and upgrade figures; only applySideUpgrade
 * changes anything, through its references. Gold amounts stay doubles, while main and side values
 * pass through clampToInt to fit int fields. The side from upgradeValues must be applied while the
 * old handicap is still in place, because that field decides how the side is stored.
 */
#include "entities/items/equipment_prices.hpp"

#include <cmath>
#include <limits>

namespace cragholm::equipment {

int clampToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // The ends are handled before the cast, since casting a double beyond int's range is undefined
    // behaviour.
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

double sellPrice(double buyPrice, double pricePerCharge, int charges) {
    if (charges == 0) return 0;
    const double ceiling = buyPrice * kSellShare;
    double value = ceiling;
    // Charges are counted only at a price per charge; without one the piece
    // sells for the ceiling, as an unlimited one does.
    if (charges > 0 && pricePerCharge > 0) {
        // At a price of 1000 and 40 per charge, 10 charges give 300, under the ceiling of 750; 30
        // would give 900, so the ceiling holds.
        const double byCharges = pricePerCharge * kSellShare * charges;
        if (byCharges < ceiling) value = byCharges;
    }
    return std::floor(value);
}

double repairPrice(double pricePerCharge, int charges, double factor) {
    return std::floor(pricePerCharge * charges * factor);
}

bool canUpgrade(int charges, int level, double buyPrice) {
    return charges < 0 && level < kMaxLevel && buyPrice > kUpgradeMinPrice;
}

std::optional<UpgradeValues> upgradeValues(int main, int bonus, int handicap, int charges,
                                           int level, double buyPrice,
                                           const UpgradePercents& percents) {
    if (!canUpgrade(charges, level, buyPrice)) return std::nullopt;
    UpgradeValues out;
    const double mainFactor = 1 + percents.main / 100;
    out.main = clampToInt(std::ceil(main * mainFactor));
    if (handicap > 0) {
        // A handicap of 4 at 25 percent gives 4 / 1.25 = 3.2, so the side is -3.
        const double handicapFactor = 1 + percents.handicap / 100;
        // Negated after rounding: a handicap that rounds to 0 gives 0, never -0.
        out.side = -clampToInt(std::floor(handicap / handicapFactor));
    } else if (bonus > 0) {
        const double bonusFactor = 1 + percents.bonus / 100;
        out.side = clampToInt(std::ceil(bonus * bonusFactor));
    }
    out.cost = std::ceil(buyPrice * percents.cost / 100);
    const double priceFactor = 1 + percents.price / 100;
    out.newPrice = std::ceil(buyPrice * priceFactor);
    return out;
}

void applySideUpgrade(int side, int& bonus, int& handicap) {
    // The sign of `side` cannot choose the branch: a handicap of 1 may give a side of 0.
    if (handicap > 0)
        handicap = -side;
    else
        bonus = side;
}

}  // namespace cragholm::equipment

/*
 * Computes the strength gained from surplus mind and applies it to an effect's quantity.
 */
#include "entities/magic/magic_upgrade.hpp"

#include <cmath>

namespace cragholm {

namespace {

constexpr double kMaxMindDifference = 10;
// From this item mind on, 11 - m is 0 or negative (and 20 - m reaches 0).
constexpr double kNoUpgradeMind = 11;

}  // namespace

double magicUpgradeCoefficient(double itemMind, double casterMind, double percent) {
    const double m = itemMind;
    if (!(m > 0) || m >= kNoUpgradeMind) return 1;
    double d = casterMind - m;
    if (d > kMaxMindDifference) d = kMaxMindDifference;
    if (!(d >= 1)) return 1;
    // For m = 10 and c = 20, d is 10 and e is (11 - 100 / 10) / 1 = 1; with P = 10 the result is
    // (100 + 10 x 10) / 100 = 2.
    const double e = (11 - m * d / (20 - m)) / (11 - m);
    return (100 + percent * std::pow(d, e)) / 100;
}

double upgradedMagicQuantity(double quantity, double coefficient) {
    if (quantity == 0 || !(coefficient > 1)) return quantity;
    return std::trunc(quantity * coefficient);
}

}  // namespace cragholm

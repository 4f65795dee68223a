#include <algorithm>
#include <cmath>

#include "world/hero/hero.hpp"
#include "world/hero/hero_values.hpp"

namespace cragholm {

namespace {

// Sums that are a whole point but for rounding (ten gains of 0.1) count
// as the whole point.
constexpr double kRoundingSlack = 1e-9;

// Adds the gain and the kept fraction to the value, capped at the maximum;
// keeps the new fraction. True when the value changed.
bool addGain(int& value, double& fraction, double gain, int max) {
    if (!std::isfinite(gain)) return false;
    const double total = fraction + gain;
    const double whole = std::floor(total + kRoundingSlack);
    fraction = std::max(0.0, total - whole);
    const double raised = static_cast<double>(value) + whole;
    const int next = hero_values::whole(std::min<double>(max, raised));
    if (raised >= max) fraction = 0;
    const bool changed = next != value;
    value = next;
    return changed;
}

}  // namespace

bool Hero::regain(double staminaGain, double manaGain) {
    bool changed = false;
    if (staminaGain > 0) changed = addGain(stamina, staminaFraction, staminaGain, stamina_max);
    changed = addGain(mana, manaFraction, manaGain, mana_max) || changed;
    return changed;
}

}  // namespace cragholm

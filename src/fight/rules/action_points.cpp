/*
 * Reads the item action costs from the misc values and turns two attack speeds into attacks,
 * seconds and action points per turn, rounding each computed share up.
 */
#include "fight/rules/action_points.hpp"

#include <algorithm>
#include <cmath>

namespace cragholm::fight {

namespace {

// Fractions are cut towards zero: 2.9 counts 2.
int intOf(const Json& record, const char* key) {
    if (!record.is_object()) return 0;
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return 0;
    return static_cast<int>(it->get<double>());
}

int ceilPercent(double value, int percent) {
    return static_cast<int>(std::ceil(value * percent / 100.0));
}

}  // namespace

ActionPointCosts ActionPointCosts::fromMiscValues(const MiscValues& values) {
    const Json& record = values.get("default_action_points");
    ActionPointCosts costs;
    costs.total = intOf(record, "total");
    costs.drink_potion = intOf(record, "drink_potion");
    costs.cast_spell = intOf(record, "cast_spell");
    costs.change_weapon = intOf(record, "change_weapon");
    costs.change_armor = intOf(record, "change_armor");
    costs.change_target = intOf(record, "change_target");
    return costs;
}

int ActionPointCosts::costOf(const std::string& entityClass) const {
    if (entityClass == "Weapon") return change_weapon;
    if (entityClass == "Armor") return change_armor;
    if (entityClass == "Potion") return drink_potion;
    if (entityClass == "Spell") return cast_spell;
    return 0;
}

// Hero 120 against monster 70: the hero gains 30 and has 150, so he gets 2 attacks, the full 5
// seconds and, from a total of 10, 15 points. The monster gets 1 attack; at 250 it would get 3.
AttackSpeed computeAttackSpeed(int heroSpeed, int monsterSpeed, int actionPointsTotal,
                               int heroTurnSeconds) {
    AttackSpeed speed;
    monsterSpeed = std::max(1, monsterSpeed);
    heroSpeed = std::max(0, heroSpeed);
    if (monsterSpeed >= 100) {
        speed.monsterNumAttacksTotal = static_cast<int>(std::ceil(monsterSpeed / 100.0));
    } else {
        speed.monsterNumAttacksTotal = 1;
        heroSpeed += 100 - monsterSpeed;
    }
    if (heroSpeed >= 100) {
        speed.heroNumAttacksTotal = static_cast<int>(std::ceil(heroSpeed / 100.0));
        speed.heroAttackDuration = heroTurnSeconds;
    } else {
        speed.heroNumAttacksTotal = 1;
        // Speed 50 gives 2.5 of 5 seconds, rounded up to 3. Speed 0 gives 0 seconds, though one
        // attack is still counted.
        speed.heroAttackDuration = ceilPercent(heroTurnSeconds, heroSpeed);
    }
    // Uses the speed after the bonus for a slow monster, and has no cap at 100.
    speed.actionPoints = ceilPercent(actionPointsTotal, heroSpeed);
    return speed;
}

}  // namespace cragholm::fight

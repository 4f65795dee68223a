#pragma once
// Upgrades: the hero spends upgrade points (won with achievements) on
// permanent raises of six stats. The price and the raise of each stat come
// from the hero class's upgrade table.
#include <array>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm {

class Hero;

namespace HeroUpgrades {

// The stat types, in the order the upgrade tab lists them.
inline constexpr std::array<const char*, 6> kTypes = {"body", "attack",       "defense",
                                                      "mind", "attack_speed", "stamina"};

// One row of the table: the points a purchase costs and what it adds.
struct Rule {
    long long cost = 0;
    int add = 0;
    bool operator==(const Rule&) const = default;
};

// The table of the hero's class: the `upgrade` of the first entry of the
// tuning value `heroes` whose `class` is the hero's base class id; when the
// list holds no such entry, the hero class definition's own `upgrade`.
// Null when neither gives one.
Json table(const Hero& hero);

// The row of a type. None for a type the table lacks, or whose `add` is not
// above 0 or whose `cost` is below 0 (such a row cannot be bought). A cost
// with a fraction is rounded up, an add rounded down.
std::optional<Rule> rule(const Hero& hero, const std::string& type);

// The value the tab shows for a type: its maximum (body, mind, attack
// speed, stamina), else the stat itself (attack, defense); 0 for an unknown
// type.
int shownValue(const Hero& hero, const std::string& type);

// The hero's points cover the row's cost.
bool canBuy(const Hero& hero, const std::string& type);

// Buys one raise: takes the cost from the points, then raises the maximum
// and refills the stat to it (body, mind, attack speed, stamina) or raises
// the stat (attack, defense); a mind raise also sets `mana_max` to
// `mana_per_mind_point` times the new `mind_max` and refills the mana.
// False, and nothing changes, when the points do not cover the cost or the
// type has no row.
bool buy(Hero& hero, const std::string& type);

// The points cover the cost of at least one of body, attack, defense, mind
// and attack speed (stamina does not count): what makes the village offer
// the upgrade tab after new achievements.
bool canBuyAnyButStamina(const Hero& hero);

}  // namespace HeroUpgrades
}  // namespace cragholm

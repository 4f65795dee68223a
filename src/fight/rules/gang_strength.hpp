#pragma once
// A harder gang for a quest the hero has completed before: each monster's
// attack, defense and body are raised towards the hero's own attack and
// defense by random draws. Each value is only ever raised.
#include <string>

#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm::fight {

struct MonsterStrength {
    int attack = 0;
    int defense = 0;
    int body = 0;
    int body_max = 0;
    bool operator==(const MonsterStrength&) const = default;
};

// Whether the gang is strengthened: the hero has completed that quest at
// least once. The game style plays no part.
bool gangIsStrengthened(const Hero& hero, const std::string& dungeonId);

// The monster's values after the raise, against the hero's attack and
// defense (with the selected weapon and the worn armour, without timed
// magic). Draws with random(), in this order and only where a value is
// weak against the hero:
// - an attack above 0 and below 0.4 x the hero's defense: a draw from
//   ceil(0.3 x defense) to ceil(0.75 x defense);
// - a defense above 0 and below 0.4 x the hero's attack: a draw from
//   ceil(0.2 x attack) to ceil(0.6 x attack);
// - a body below 0.5 x the hero's attack: a draw from ceil(0.2 x attack)
//   to ceil(2 x attack), which sets body and body_max when above body_max.
// A draw above the value it may replace replaces it, with an
// "Adjust monster ... points : " log line.
MonsterStrength raisedStrength(const MonsterStrength& monster, int heroAttack, int heroDefense);

// Raises the monster's own values (its attack and defense without timed
// magic) against the hero's points.
void raiseStrength(Monster& monster, const AttackDefensePoints& hero);

}  // namespace cragholm::fight

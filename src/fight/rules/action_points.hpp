#pragma once
// What a turn-based fight charges for the hero's item actions, and how many
// attacks and how much time each side gets per turn from the two attack
// speeds.
#include <string>
#include "entities/registry/misc_values.hpp"

namespace cragholm::fight {

struct ActionPointCosts {
    int total = 0;          // points of a hero turn at attack speed 100
    int drink_potion = 0;   // using or dropping a potion
    int cast_spell = 0;     // using or dropping a spell
    int change_weapon = 0;  // equipping or dropping a weapon
    int change_armor = 0;   // equipping or dropping an armour piece
    int change_target = 0;  // never spent against one monster

    // `default_action_points` of the misc values; a missing or non-number
    // key counts 0.
    static ActionPointCosts fromMiscValues(const MiscValues& values);
    // The cost of using or dropping an item of the entity class; articles
    // and any other class cost nothing.
    int costOf(const std::string& entityClass) const;
};

// The per-turn values of both sides.
struct AttackSpeed {
    int heroNumAttacksTotal = 1;
    int heroAttackDuration = 5;  // whole seconds of a real-time hero turn
    int monsterNumAttacksTotal = 1;
    int actionPoints = 0;  // points of a turn-based hero turn
};

// From the monster's speed (at least 1) and the hero's (at least 0), both
// with their timed magic: a monster slower than 100 gives the hero the
// difference.
AttackSpeed computeAttackSpeed(int heroSpeed, int monsterSpeed, int actionPointsTotal,
                               int heroTurnSeconds = 5);

}  // namespace cragholm::fight

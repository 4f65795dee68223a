#pragma once
// The hero's items in a fight: what using or dropping one costs in action
// points and mana, where a spell's bolts start, and which side a potion or
// spell has killed. The item panel takes the unit and applies the magic;
// the fight charges for it through these rules. A headless fight uses an
// item with heroUsesMagicItem, which does what the panel does.
#include <string>
#include <vector>

#include "fight/rules/action_points.hpp"
#include "fight/rules/fight_turns.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {
class Dungeon;
}

namespace cragholm::fight {

// What the fight charged for an item action.
struct ItemCharge {
    int cost = 0;           // action points of its class (0 in real-time fights)
    int mana = 0;           // mana taken (spells used, not dropped)
    bool turnOver = false;  // turn-based: the points ran out, the monster's turn began
};

// A use took effect: a spell's mana cost is taken from the hero's mana
// (never below 0); in turn-based fights (`turns` given) the cost of the
// item's class is spent, which ends the hero's turn when no point is left.
ItemCharge chargeItemUse(Hero& hero, const Entity& item, const ActionPointCosts& costs,
                         FightTurns* turns, double now);
// An item was dropped: the same points, no mana.
ItemCharge chargeItemDrop(const Entity& item, const ActionPointCosts& costs, FightTurns* turns,
                          double now);

// Which side a potion or spell has killed: the monster first, so a spell
// that kills both ends the fight with the monster's death.
enum class FightEnd { None, MonsterDead, HeroDead };
FightEnd fightEndAfterMagic(const Hero& hero, const Monster& monster);

// Whether the hero may use the potion or spell now: it carries at least
// one, has the mind it needs and, for a spell, the mana it costs.
bool heroCanUseMagicItem(const Hero& hero, const Entity& item, const Dungeon* dungeon);

// Takes one unit of the potion or spell from the hero and applies its magic
// with the monster as the target; false (nothing done) when the hero may
// not use it. The charge is the caller's (chargeItemUse).
bool heroUsesMagicItem(Hero& hero, Monster& monster, Dungeon* dungeon, Entity& item);

// The number of bolts a spell flies: its `num_bolts` when above 0, else 1.
int spellBoltCount(const Entity& item);

struct BoltPoint {
    double left = 0;
    double top = 0;
};

// Where the hero's bolts start, bolt 1 first: `count` points 80 units above
// `bottom`, across the column from `columnLeft` of `columnWidth` (its ends
// 80 units in, its centre and 120 units either side of it). A spell of more
// than five bolts starts them from the five points in turn.
std::vector<BoltPoint> heroBoltStartPoints(int count, double columnLeft, double columnWidth,
                                           double bottom);

}  // namespace cragholm::fight

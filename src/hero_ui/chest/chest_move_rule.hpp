#pragma once
// Whether an item of the chest may move to a hero: not when the hero's
// class may not use it (its slot then shows the disabled sign), not when it
// is an armour of a kind the hero already wears.
#include <string>

namespace cragholm {

class Entity;
class Hero;

struct ChestMoveVerdict {
    bool canUse = true;
    std::string reason;  // the "Inventory" text, empty when it may move
    bool forceDisplayDisableSign = false;
};

ChestMoveVerdict checkCanUse(const Entity& item, const Hero& hero);

}  // namespace cragholm

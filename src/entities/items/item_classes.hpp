#pragma once
// The five item classes: Weapon, Armor, Article, Potion and Spell.
#include "entities/items/armor.hpp"
#include "entities/items/stack_items.hpp"
#include "entities/items/weapon.hpp"

namespace cragholm {

// Installs the five item classes in the entity registry (start-up, tests).
void registerItemClasses();

}  // namespace cragholm

#pragma once
// Applying the magic of a potion or spell when the hero or a monster uses
// it. An effect with a duration goes into the quest's magic in force (the
// `activeMagic` of the Dungeon), where the derived stats of the hero and the
// monsters read it while its time runs; an effect without one changes the
// hero, the monster or the quest at once.
#include <string>

namespace cragholm {

class Dungeon;
class Entity;
class Hero;
class Monster;

// Applies every effect of `magicItem` (a potion or spell instance), in list
// order. `hero`, `dungeon` and `monster` may each be absent (outside a quest
// there is no dungeon, outside a fight no monster); `spellCasterClass` is
// "Hero" or "Monster", whoever uses the item, and that caster must be given
// when the item's mind is above 0. The caller has already taken one unit of
// the item from its holder.
//
// An item of mind m used by a caster of more mind works stronger: every
// quantity is multiplied by the upgrade coefficient of the two minds (see
// entities/magic/magic_upgrade.hpp), computed once before any effect.
void doMagic(const Entity& magicItem, Hero* hero, Dungeon* dungeon, Monster* monster,
             const std::string& spellCasterClass);

// Renews the quest's `activeMagicLastUpdated` after a change of its active
// magic (the fight watches the stamp).
void stampActiveMagic(Dungeon& dungeon);

}  // namespace cragholm

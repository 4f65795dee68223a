#pragma once
// The monster's magic in a fight: the random stock of spells it gets when
// the fight starts, the sorting of what it carries into attack, mind and
// healing groups, the weighted draw before each of its actions that decides
// whether it casts instead of attacking, and the cast itself. These are the
// rules alone: the fight scene plays the sounds, shows the icon and flies
// the bolts; a headless fight calls them directly.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "entities/magic/magic_item_info.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {
class Dungeon;
}

namespace cragholm::fight {

// What the monster may cast in one fight.
struct MonsterMagic {
    using Items = std::vector<std::shared_ptr<Entity>>;
    // The groups the choice draws from; an item can be in several.
    Items attack;
    Items mind;
    Items healing;
    // The classification of each sorted item, against the hero.
    std::map<const Entity*, MagicItemInfo> scores;
    // The classification of the monster's last cast in this fight.
    std::optional<MagicItemInfo> lastMonsterSpellScore;

    const MagicItemInfo& scoreOf(const Entity& item) const;
    // Takes the item out of every group.
    void forget(const Entity& item);
};

// Gives the monster a random stock of the spell definitions the registry
// holds in full (in the registry's order): nothing when its own mind is 0
// or less; each spell of no more mind than the monster's, not reserved for
// heroes and not healing, with a quantity from 1 to that mind. A speed
// spell is kept 21 times in 100 (never by a monster faster than 100), a
// mind-lowering spell 41 times in 100. Logs "Monster spells += <classId>
// (<quantity>)" for each and appends them to the monster's `spells`.
void addAllSpellsToInventory(Monster& monster);

// Sorts the items into the groups: an item needing more mind than the
// monster's own is left out (logged "Magic Item cannot be used : ...").
void sortMonsterMagicItems(MonsterMagic& magic, const Monster& monster,
                           const std::vector<std::shared_ptr<Entity>>& items);

// Both steps of the fight's set-up: the stock, then the sorting of the
// monster's spells and of its potions.
MonsterMagic prepareMonsterMagic(Monster& monster);

// One offer of the weighted list: the item and how many entries it adds.
struct WeightedOffer {
    std::shared_ptr<Entity> item;
    long long weight = 0;
};

// The weighted list the choice draws from, in offer order, with the values
// taken at the start of the monster's action (`monsterMind` with timed
// magic, `heroMind` likewise).
std::vector<WeightedOffer> weightedMonsterMagic(const MonsterMagic& magic, const Monster& monster,
                                                int monsterMind, int monsterDefense,
                                                int monsterAttackSpeed, int heroMind,
                                                int heroAttackPoints);

// The chance, in percent against random(1, 100) staying below it, that a
// monster of that own mind casts.
int monsterCastChance(int ownMind);

// The choice at the start of the monster's action: the item it casts, or
// null when it attacks. A cast item's classification becomes the last cast.
std::shared_ptr<Entity> chooseMonsterMagic(MonsterMagic& magic, const Monster& monster,
                                           const Hero& hero, const Dungeon* dungeon);

// What a cast changed on the monster, for its sounds.
struct MonsterCastResult {
    bool bodyLower = false;
    bool bodyHigher = false;
    bool attackChanged = false;
    bool defenseChanged = false;
    bool mindChanged = false;
    bool released = false;  // its last unit went
    bool heroDead = false;
    bool monsterDead = false;
};

// The first step of a cast: one unit of the item is taken; an item with
// none left leaves every group.
void takeMonsterMagicUnit(MonsterMagic& magic, Entity& item);

// Applies the item's magic (the monster the caster, the hero the enemy) and
// logs "Monster Casting <entityClass>=<baseClassId>". `before` is the
// monster as it was when the cast began. An item left with exactly 0 units
// is released.
struct MonsterValues {
    int body = 0;
    int attack = 0;
    int defense = 0;
    int mind = 0;
};
MonsterValues monsterValuesOf(const Monster& monster);
MonsterCastResult applyMonsterMagic(Entity& item, Hero& hero, Dungeon* dungeon, Monster& monster,
                                    const MonsterValues& before);

// A whole cast without bolts: take a unit, apply it.
MonsterCastResult castMonsterMagic(MonsterMagic& magic, Entity& item, Hero& hero, Dungeon* dungeon,
                                   Monster& monster);

}  // namespace cragholm::fight

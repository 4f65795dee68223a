#pragma once
// One attack of the hero on the monster and one action of the monster on
// the hero: the dice, the hit zone, the damage, the wear of the hero's
// weapon and armour and the deaths. These are the rules alone: the fight
// scene shows their results, pauses on a destroyed item and hands over the
// turn; a headless fight calls them directly.
#include <memory>
#include <optional>
#include <string>
#include "world/hero/hero.hpp"
#include "world/monster/hit_zone.hpp"
#include "world/monster/monster.hpp"

namespace cragholm::fight {

// The zone every plain attack aims at: always hit, the whole attack counts.
HitZone bodyHitZone();

// Makes a zone usable for an attack: a damage record without a `body` of 0
// or more becomes {body: 100} (its other damage is dropped with it).
void normaliseHitZone(HitZone& zone);

struct HeroAttackResult {
    bool attacked = false;  // false: the hero lacked the stamina, nothing happened
    bool hit = false;
    int attackRoll = 0;   // the skulls as counted (after the minimums)
    int defenseRoll = 0;  // the monster's shields
    // Points taken from the monster.
    int body = 0;
    int attack = 0;
    int defense = 0;
    int mind = 0;
    bool weaponUsed = false;       // one use of the weapon was spent
    bool weaponDestroyed = false;  // its last use went: the hero fights bare-handed
    bool bareHands = false;        // the stamina left no longer covers the weapon
    bool monsterDead = false;
    bool damaged() const { return body > 0 || attack > 0 || defense > 0 || mind > 0; }
};

// The hero attacks the zone (the body zone when none) with the selected
// weapon (bare hands when none): `points` are the hero's dice as the status
// bar shows them. The weapon's stamina cost is taken first; without the
// stamina nothing happens. The weapon in hand wears by one use on a hit or
// a miss; a weapon whose last use went, or one the stamina left no longer
// covers, is put down (`hero.selectedWeapon` cleared) but stays carried.
// Without `spendsStamina` (the gang fight) the attack costs no stamina and
// never lacks it.
HeroAttackResult heroAttacks(Hero& hero, Monster& monster, const AttackDefensePoints& points,
                             std::optional<HitZone> zone = std::nullopt, bool spendsStamina = true);

struct MonsterAttackResult {
    bool attacked = false;  // false: the monster was paralysed
    int attackRoll = 0;
    int defenseRoll = 0;
    int damage = 0;                    // body the hero lost
    std::shared_ptr<Entity> armorHit;  // the worn piece that took the blow
    int armorWear = 0;                 // uses taken from it
    bool armorDestroyed = false;       // its last use went
    bool heroDead = false;
};

// The monster attacks (a cast is decided before this, by the caller):
// black skulls of its own attack (at least 1) against the hero's white
// shields of `points.defense` (at least `defense_min`). An invincible hero
// parries the whole attack and wears no armour; with `invincibleKeepsRoll`
// (the gang fight) the defense stays as rolled and the hero still takes no
// damage and wears no armour. A parry wears one worn piece the hero may use,
// drawn with pieces that still have uses three times as likely; a pet whose
// uses run out is taken off.
MonsterAttackResult monsterAttacks(Hero& hero, Monster& monster, const AttackDefensePoints& points,
                                   bool heroInvincible = false, bool monsterParalized = false,
                                   bool invincibleKeepsRoll = false);

}  // namespace cragholm::fight

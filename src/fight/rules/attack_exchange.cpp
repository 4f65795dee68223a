/*
 * Plays a single blow in either direction, changing the Hero and Monster passed in and returning
 * what happened. The hero's blow pays stamina, rolls, spends a weapon use and then takes points
 * from the monster; the monster's blow rolls, wears a piece of armour and then takes body from the
 * hero. No state is kept between calls, so whatever a caller wants to show must come from the
 * result.
 */
#include "fight/rules/attack_exchange.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/log.hpp"
#include "core/random.hpp"
#include "entities/items/armor.hpp"
#include "entities/items/weapon.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm::fight {

namespace {

int zoneValue(const Json& damage, const char* key) {
    if (!damage.is_object()) return 0;
    const auto it = damage.find(key);
    if (it == damage.end() || !it->is_number()) return 0;
    return static_cast<int>(it->get<double>());
}

double staminaCost(const Entity* weapon) {
    const auto* w = dynamic_cast<const Weapon*>(weapon);
    return w ? w->getStamina() : 0;
}

// An amount of 0 or less takes nothing, so a defense above the attack cannot raise the monster's
// body.
int takeFrom(int& value, int amount) {
    if (amount <= 0) return 0;
    value = std::max(0, value - amount);
    return amount;
}

}  // namespace

HitZone bodyHitZone() {
    HitZone zone;
    zone.id = "body";
    zone.chance = 100;
    zone.damage = Json{{"body", 100}};
    return zone;
}

void normaliseHitZone(HitZone& zone) {
    const auto& damage = zone.damage;
    // A `body` of 0 is usable: such a zone does no body damage but can still drain mind, attack or
    // defense.
    const bool usable = damage.is_object() && damage.contains("body") &&
                        damage["body"].is_number() && damage["body"].get<double>() >= 0;
    if (!usable) zone.damage = Json{{"body", 100}};
}

HeroAttackResult heroAttacks(Hero& hero, Monster& monster, const AttackDefensePoints& points,
                             std::optional<HitZone> given, bool spendsStamina) {
    HeroAttackResult result;
    Entity* weapon = hero.selectedWeapon.get();
    const double cost = spendsStamina ? staminaCost(weapon) : 0;
    // Leaves before any draw or change, so a refused attack costs neither stamina nor a weapon
    // use.
    if (hero.stamina < cost) return result;
    result.attacked = true;
    hero.stamina = std::max(0, static_cast<int>(hero.stamina - cost));
    // Compares what is left with the same cost again: stamina 5 and cost 3 leave 2, so the weapon
    // is put down during this very attack. Clearing the local pointer also keeps the wear step
    // below from spending one of its uses.
    if (hero.stamina < cost) {
        // The hand goes empty at once: this attack wears the bare hands.
        hero.selectedWeapon.reset();
        weapon = nullptr;
        result.bareHands = true;
    }

    HitZone zone = given ? *given : bodyHitZone();
    normaliseHitZone(zone);

    const auto draw = random(0, 100);
    // No draw exceeds 100, so a zone with chance 100 cannot miss.
    result.hit = static_cast<double>(draw) <= zone.chance;
    if (result.hit) {
        // The minimum is applied first, then the floor of 1: with attack_min 2 a roll of 1 counts
        // 2.
        int attack = hero.rollAttackDice(points.attack);
        if (attack <= points.attack_min) attack = points.attack_min;
        if (attack <= 0) attack = 1;
        result.attackRoll = attack;
        result.defenseRoll = monster.defense > 0 ? monster.rollDefenseDice() : 0;
        print("ThrowDice> Hero Attack=" + std::to_string(result.attackRoll) +
              " Monster Defense=" + std::to_string(result.defenseRoll));
    }

    // Outside the hit test, because a miss wears the weapon too. A weapon with `num_attack` at 0
    // is not counted down.
    if (auto* fields = weaponFieldsOf(weapon); fields && fields->num_attack > 0) {
        --fields->num_attack;
        result.weaponUsed = true;
        if (fields->num_attack == 0) {
            result.weaponDestroyed = true;
            hero.selectedWeapon.reset();
        }
    }

    // The zone's `body` is a percentage of the roll, applied before the defense: a roll of 5 at 50
    // gives 3 after rounding up, and a defense of 1 leaves 2. After a miss both rolls are 0, so
    // nothing is taken.
    const int attack = static_cast<int>(
        std::ceil(result.attackRoll * static_cast<double>(zoneValue(zone.damage, "body")) / 100.0));
    const int bodyDamage = attack - result.defenseRoll;
    result.body = takeFrom(monster.body, bodyDamage);
    // These are flat points, independent of roll and shields, so without this test a miss would
    // take them as well. Lowering the monster's defense here first matters for the next attack, as
    // this one has already rolled.
    if (result.hit) {
        result.mind = takeFrom(monster.mind, zoneValue(zone.damage, "mind"));
        result.attack = takeFrom(monster.attack, zoneValue(zone.damage, "attack"));
        result.defense = takeFrom(monster.defense, zoneValue(zone.damage, "defense"));
    }
    result.monsterDead = result.damaged() && monster.body <= 0;
    return result;
}

namespace {

// The worn piece a parry wears, or null when none may be worn.
std::shared_ptr<Entity> drawWornPiece(const Hero& hero) {
    std::vector<std::shared_ptr<Entity>> entries;
    for (const auto& [kind, piece] : hero.armors) {
        if (!piece || !GameEntityMgr::canHeroUse(hero, *piece)) continue;
        const auto* fields = armorFieldsOf(piece.get());
        if (!fields) continue;
        // One piece with uses left and one without make four entries, so the first is drawn three
        // times in four.
        const int copies = fields->num_defense > 0 ? 3 : 1;
        for (int i = 0; i < copies; ++i)
            entries.push_back(piece);
    }
    if (entries.empty()) return nullptr;
    const auto n = random(1, static_cast<std::int64_t>(entries.size()));
    return entries[static_cast<std::size_t>(n - 1)];
}

}  // namespace

MonsterAttackResult monsterAttacks(Hero& hero, Monster& monster, const AttackDefensePoints& points,
                                   bool heroInvincible, bool monsterParalized,
                                   bool invincibleKeepsRoll) {
    MonsterAttackResult result;
    // Returns before any dice are rolled, with every result field at its default.
    if (monsterParalized) return result;
    result.attacked = true;

    int attack = std::max(1, monster.rollAttackDice());
    int defense = hero.rollDefenseDice(points.defense);
    if (defense <= points.defense_min) defense = points.defense_min;
    defense = std::max(0, defense);
    print("ThrowDice> Monster Attack=" + std::to_string(attack) +
          " Hero Defense=" + std::to_string(defense));
    // Raising the defense to the attack makes the result read as a full parry; the damage is set
    // to 0 further down in either case.
    if (heroInvincible && !invincibleKeepsRoll) defense = attack;
    result.attackRoll = attack;
    result.defenseRoll = defense;

    if (defense > 0 && !heroInvincible) {
        if (auto piece = drawWornPiece(hero)) {
            auto* fields = armorFieldsOf(piece.get());
            print(hero.ent.classId + " armor " + piece->ent.classId + " has been hit");
            result.armorHit = piece;
            // Wear is the part of the blow that was stopped: attack 6 against defense 4 wears 4,
            // attack 2 against defense 4 wears 2.
            const int hit = std::min(defense, attack);
            if (fields->num_defense > 0) {
                // Must be taken before the uses are lowered, as it reports at most what the piece
                // still had.
                result.armorWear = std::min(hit, fields->num_defense);
                fields->num_defense = std::max(0, fields->num_defense - hit);
                if (fields->num_defense == 0) {
                    result.armorDestroyed = true;
                    print(hero.ent.classId + " armor " + piece->ent.classId +
                          " has been destroyed");
                    // Other kinds stay in `armors` with 0 uses. The shared pointers held here and
                    // in the result keep the pet alive after it is erased.
                    if (fields->kind == "pet") hero.armors.erase("pet");
                }
            } else {
                result.armorWear = hit;
            }
        }
    }

    const int damage = heroInvincible ? 0 : attack - defense;
    if (damage > 0) {
        // Reads the body before it is lowered: with body 3 and damage 5 the result says 3.
        result.damage = std::min(damage, std::max(0, hero.body));
        hero.body = std::max(0, hero.body - damage);
    } else {
        print(hero.ent.classId + " Misses");
    }
    result.heroDead = hero.body <= 0;
    return result;
}

}  // namespace cragholm::fight

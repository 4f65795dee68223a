// The hero's level, its derived stats under the magic in force, and its dice.
#include "world/hero/hero.hpp"

#include <set>

#include "core/config.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/dice.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/hero/hero_values.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

using hero_values::whole;

// A logistic curve: at kLevelMidPoint the exponent is 0 and the level is half of kMaxLevel,
// rounded up. Zero points are answered apart because the curve is already above 0 there and could
// round to more than 1. A far negative total makes the divisor huge and the level 0, which the
// clamp lifts to 1.
int Hero::levelForPoints(double total) {
    if (total == 0) return 1;
    const double level = kMaxLevel / (1 + std::exp(-kLevelSteepness * (total - kLevelMidPoint)));
    return std::clamp(static_cast<int>(std::ceil(level)), 1, kMaxLevel);
}

// Adds the unspent points to an estimate of those spent, found by comparing the hero with its
// class definition. With whole costs and adds, a purchase moves points from one part to the other
// and leaves the total, and so the level, unchanged. Without a definition only the unspent points
// count.
double Hero::upgradePointsTotal() const {
    double total = static_cast<double>(upgrade_points);
    auto header = std::dynamic_pointer_cast<Hero>(
        GameEntityMgr::getBaseClass(kEntityClass, ent.baseClassId, ent.package, true));
    if (!header) return total;
    // Stats with a maximum are compared by it, since the current value falls and recovers in play.
    const struct {
        const char* type;
        int mine;
        int theirs;
    } points[] = {
        {"body", body_max, header->body_max},
        {"attack", attack, header->attack},
        {"defense", defense, header->defense},
        {"mind", mind_max, header->mind_max},
        {"stamina", stamina_max, header->stamina_max},
        {"attack_speed", attack_speed_max, header->attack_speed_max},
    };
    for (const auto& p : points) {
        // A type the class's table lacks (or gives no positive `add`)
        // counts no points.
        const Json& entry = member(header->upgrade, p.type);
        const double add = number(entry, "add");
        const double cost = number(entry, "cost");
        // Written as a negation so that NaN is skipped too; it also keeps the division below from
        // dividing by zero.
        if (!(add > 0)) continue;
        // Example: body_max 14 against 10 in the class, at 3 points for each 2 added, counts 4 * 3
        // / 2 = 6 points. A stat below the class's value takes points off.
        total += std::ceil(static_cast<double>(p.mine - p.theirs) * cost / add);
    }
    return total;
}

int Hero::get_level() const {
    return levelForPoints(upgradePointsTotal());
}

// The visitor answers true to go on and false to stop. Without a dungeon it is not called at all,
// so the callers see no magic in force.
template <class Fn>
void Hero::forEachActiveMagic(const Dungeon* dungeon, Fn&& fn) const {
    if (dungeon) dungeon->forEachActiveMagic(kEntityClass, ent.baseClassId, fn);
}

bool Hero::hasActiveEffect(const Dungeon* dungeon, const char* effect) const {
    bool found = false;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        // Assigned, not accumulated: the walk has to end at the first match, or the next magic
        // would overwrite the result.
        found = m.effect == effect;
        return !found;
    });
    return found;
}

bool Hero::is_invincible(const Dungeon* dungeon) const {
    return hasActiveEffect(dungeon, "invincibility");
}
bool Hero::is_invisible(const Dungeon* dungeon) const {
    return hasActiveEffect(dungeon, "invisibility");
}
bool Hero::is_immune_magic(const Dungeon* dungeon) const {
    return is_invincible(dungeon) || hasActiveEffect(dungeon, "immunity_magic");
}

// Sums every matching magic on top of the base. With base 3, a plus of 2 and a minus of 6 the sum
// is -1 and the answer 0; an invincible hero ignores the minus and gets 5. Invincibility is
// settled before the walk, so its place among the magics does not matter. The wide sum is clamped
// to int only at the end.
int Hero::withMagic(int base, const Dungeon* dungeon, const char* plus, const char* minus) const {
    if (!dungeon) return base;
    const bool invincible = is_invincible(dungeon);
    long long value = base;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        if (m.effect == plus)
            value += whole(m.quantity);
        else if (m.effect == minus && !invincible)
            value -= whole(m.quantity);
        return true;
    });
    return static_cast<int>(std::clamp<long long>(value, 0, 2147483647));
}

int Hero::get_attack(const Dungeon* dungeon) const {
    return withMagic(attack, dungeon, "attack_plus", "attack_minus");
}
int Hero::get_defense(const Dungeon* dungeon) const {
    return withMagic(defense, dungeon, "defense_plus", "defense_minus");
}
int Hero::get_attack_speed(const Dungeon* dungeon) const {
    return withMagic(attack_speed, dungeon, "speed_plus", "speed_minus");
}

// The first magic that fixes the mind ends the walk and discards the sums so far: mind 4 with
// mind_plus 2 followed by mind_1 gives 1, not 6. Invincibility blocks the magics that could lower
// the mind, while mind_all and mind_plus still work.
int Hero::get_mind(const Dungeon* dungeon) const {
    if (!dungeon) return mind;
    const bool invincible = is_invincible(dungeon);
    long long value = mind;
    std::optional<int> answer;
    forEachActiveMagic(dungeon, [&](const Magic& m) {
        if (m.effect == "mind_1" && !invincible) {
            answer = 1;
        } else if (m.effect == "mind_set" && !invincible) {
            answer = whole(m.quantity);
        } else if (m.effect == "mind_all") {
            answer = mind_max;
        } else if (m.effect == "mind_plus") {
            value += whole(m.quantity);
        } else if (m.effect == "mind_minus" && !invincible) {
            value -= whole(m.quantity);
        }
        return !answer;
    });
    if (answer) return *answer;
    return static_cast<int>(std::clamp<long long>(value, 0, 2147483647));
}

std::set<std::string> Hero::wornArmorKinds() const {
    std::set<std::string> kinds;
    for (const auto& [kind, armor] : armors)
        if (armor) kinds.insert(kind);
    return kinds;
}

AttackDefensePoints Hero::getAttackDefensePoints(const Entity* weapon, const Dungeon* dungeon,
                                                 bool ignoreDungeon) const {
    // Dropping the dungeon leaves the hero's stats without magic; weapon and armour count either
    // way.
    const Dungeon* d = ignoreDungeon ? nullptr : dungeon;
    AttackDefensePoints p;
    long long atk = get_attack(d);
    long long def = get_defense(d);

    std::optional<std::string> excludedKind;
    if (weapon) {
        if (const auto* component = weapon->inventoryItem()) {
            auto [ok, kind] = component->canHeroUseWithArmors(wornArmorKinds());
            // Remembers the kind of worn armour that clashes with this weapon. Pieces of that kind
            // are passed over below, with their bonuses and their handicaps alike.
            if (!ok) excludedKind = kind;
        }
        const auto* w = weaponFieldsOf(weapon);
        if (w && GameEntityMgr::canHeroUse(*this, *weapon)) {
            if (w->canAttack()) {
                atk += w->attack;
                p.attack_min += w->attack_min;
                if (w->defense_bonus > 0) def += w->defense_bonus;
            }
            // Outside the canAttack test: a weapon that cannot attack gives no bonus but still
            // hinders the defence. Armour handicaps are treated likewise.
            if (w->defense_handicap > 0) def -= w->defense_handicap;
        }
    }
    for (const auto& [kind, armor] : armors) {
        if (!armor || !GameEntityMgr::canHeroUse(*this, *armor)) continue;
        if (excludedKind && *excludedKind == armor->armorKind()) continue;
        const auto* a = armorFieldsOf(armor.get());
        if (!a) continue;
        if (a->canDefend()) {
            def += a->defense;
            p.defense_min += a->defense_min;
            if (a->attack_bonus > 0) atk += a->attack_bonus;
        }
        if (a->attack_handicap > 0) atk -= a->attack_handicap;
    }
    // Clamped once, after everything is added, so a passing negative is kept: defence 1 with a
    // handicap of 3 and armour of 4 ends at 2, where clamping midway would give 4.
    p.attack = static_cast<int>(std::clamp<long long>(atk, 0, 2147483647));
    p.defense = static_cast<int>(std::clamp<long long>(def, 0, 2147483647));
    return p;
}

// One roll for each die, counting the hits; zero or a negative number of dice rolls nothing and
// gives 0. The defence roll works the same way.
int Hero::rollAttackDice(int numDice) const {
    int skulls = 0;
    for (int i = 0; i < numDice; ++i)
        if (AttackDefenseDie::whiteSkullRoll()) ++skulls;
    return skulls;
}

int Hero::rollDefenseDice(int numDice) const {
    int shields = 0;
    for (int i = 0; i < numDice; ++i)
        if (AttackDefenseDie::whiteShieldRoll()) ++shields;
    return shields;
}

}  // namespace cragholm

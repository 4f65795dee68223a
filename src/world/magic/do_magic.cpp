/*
 * Turns the effects listed on a magic item into changes of the hero, a monster or the quest.
 * doMagic works out one upgrade coefficient from the caster's mind, then sends each effect one of
 * two ways. Timed effects and those aimed at the dungeon join its activeMagic, which is then
 * stamped; the others are looked up by name in a table for their subject and change its fields at
 * once. Protection from magic blocks just the table rows marked as guarded.
 */
#include "world/magic/do_magic.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/config.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "entities/magic/magic_upgrade.hpp"
#include "entities/registry/item_components.hpp"
#include "entities/registry/misc_values.hpp"
#include "host/base/clock.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_values.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

using hero_values::whole;

// Answers 0 while no MiscValues are loaded, so a caller that multiplies by the result gets 0 as
// well.
double tuningValue(const char* key) {
    if (!config().MiscValues) return 0;
    return number(config().MiscValues->get(key));
}

// Takes a 64-bit value so that callers can add or subtract two ints without overflow before the
// clamp: 2147483647 plus 5 comes out as 2147483647.
int clampInt(long long value, long long least = 0) {
    return static_cast<int>(std::clamp<long long>(value, least, 2147483647));
}

// What one immediate effect does to its subject; `guarded` effects do
// nothing while the subject is protected from magic.
template <class Subject>
struct Effect {
    std::string_view name;
    bool guarded;
    void (*apply)(Subject& subject, int q);
};

// The points a cap keeps, at least `least`.
int plusCapped(int value, int q, int cap) {
    // The sum is clamped before the cap is applied: 5 plus 4 under a cap of 7 gives 7, and a
    // negative sum gives 0.
    return std::min(clampInt(static_cast<long long>(value) + q), cap);
}
// The floor depends on the field: body and mind may reach 0, while attack, defense and speed stop
// at 1. An attack of 3 less 5 is therefore 1.
int minus(int value, int q, int least) {
    return clampInt(static_cast<long long>(value) - q, least);
}
int plus(int value, int q) {
    return clampInt(static_cast<long long>(value) + q);
}

// Rows are found by name, so their order is free but a name must be unique within the table. The
// guarded rows are those that lower or overwrite a stat; restoring and raising work on a protected
// hero too.
const Effect<Hero> kHeroEffects[] = {
    {"body_all", false, [](Hero& h, int) { h.body = h.body_max; }},
    {"body_1", true, [](Hero& h, int) { h.body = 1; }},
    {"body_set", true, [](Hero& h, int q) { h.body = q; }},
    {"body_plus", false, [](Hero& h, int q) { h.body = plusCapped(h.body, q, h.body_max); }},
    {"body_minus", true, [](Hero& h, int q) { h.body = minus(h.body, q, 0); }},
    {"body_max_plus", false,
     [](Hero& h, int q) {
         // The new maximum must be written first, because the body is then filled up to it: 3 of 8
         // with a quantity of 2 becomes 10 of 10.
         h.body_max = plus(h.body_max, q);
         h.body = h.body_max;
     }},
    {"mind_all", false, [](Hero& h, int) { h.mind = h.mind_max; }},
    {"mind_1", true, [](Hero& h, int) { h.mind = 1; }},
    {"mind_set", true, [](Hero& h, int q) { h.mind = q; }},
    {"mind_plus", false, [](Hero& h, int q) { h.mind = plusCapped(h.mind, q, h.mind_max); }},
    {"mind_minus", true, [](Hero& h, int q) { h.mind = minus(h.mind, q, 0); }},
    {"mind_max_plus", false,
     [](Hero& h, int q) {
         h.mind_max = plus(h.mind_max, q);
         h.mind = h.mind_max;
         // Mana follows from the mind, so this reads the mind_max raised just above. With 10 mana
         // per point, a mind_max going from 3 to 4 gives 40 mana, filled at once.
         h.mana_max = whole(h.mind_max * tuningValue("mana_per_mind_point"));
         h.mana = h.mana_max;
     }},
    {"attack_plus", false, [](Hero& h, int q) { h.attack = plus(h.attack, q); }},
    {"attack_minus", true, [](Hero& h, int q) { h.attack = minus(h.attack, q, 1); }},
    {"defense_plus", false, [](Hero& h, int q) { h.defense = plus(h.defense, q); }},
    {"defense_minus", true, [](Hero& h, int q) { h.defense = minus(h.defense, q, 1); }},
    {"speed_plus", false, [](Hero& h, int q) { h.attack_speed = plus(h.attack_speed, q); }},
    {"speed_minus", true, [](Hero& h, int q) { h.attack_speed = minus(h.attack_speed, q, 1); }},
};

const Effect<Monster> kMonsterEffects[] = {
    {"body_all", false, [](Monster& m, int) { m.body = m.body_max; }},
    {"body_1", true, [](Monster& m, int) { m.body = 1; }},
    {"body_set", true, [](Monster& m, int q) { m.body = q; }},
    {"kill", true, [](Monster& m, int) { m.body = 0; }},
    {"scare", true,
     [](Monster& m, int) {
         // Differs from "kill" in this flag alone: both take the body to 0.
         m.always_loot = true;
         m.body = 0;
     }},
    {"body_plus", false, [](Monster& m, int q) { m.body = plusCapped(m.body, q, m.body_max); }},
    {"body_minus", true, [](Monster& m, int q) { m.body = minus(m.body, q, 0); }},
    {"mind_all", false, [](Monster& m, int) { m.mind = m.mind_max; }},
    {"mind_1", true, [](Monster& m, int) { m.mind = 1; }},
    {"mind_set", true, [](Monster& m, int q) { m.mind = q; }},
    {"mind_plus", false, [](Monster& m, int q) { m.mind = plusCapped(m.mind, q, m.mind_max); }},
    {"mind_minus", true, [](Monster& m, int q) { m.mind = minus(m.mind, q, 0); }},
    {"attack_plus", false, [](Monster& m, int q) { m.attack = plus(m.attack, q); }},
    {"defense_plus", false, [](Monster& m, int q) { m.defense = plus(m.defense, q); }},
    {"speed_plus", false, [](Monster& m, int q) { m.attack_speed = plus(m.attack_speed, q); }},
    {"attack_minus", true, [](Monster& m, int q) { m.attack = minus(m.attack, q, 1); }},
    {"defense_minus", true, [](Monster& m, int q) { m.defense = minus(m.defense, q, 1); }},
    {"speed_minus", true, [](Monster& m, int q) { m.attack_speed = minus(m.attack_speed, q, 1); }},
    {"immunity_magic", false, [](Monster& m, int) { m.immunity_magic = true; }},
    {"paralize", false, [](Monster& m, int) { m.paralized = true; }},
};

// Runs the first row with the given name and stops. A name that is not in the table changes
// nothing and logs nothing, and neither does a guarded row on a protected subject.
template <class Subject, std::size_t N>
void applyAtOnce(const Effect<Subject> (&table)[N], Subject& subject, const std::string& name,
                 int q, bool isProtected) {
    for (const auto& effect : table) {
        if (effect.name != name) continue;
        if (!(effect.guarded && isProtected)) effect.apply(subject, q);
        return;
    }
}

// A summoned pet joins the hero's inventory as a new item, or is released.
void summonPet(Hero& hero, const Magic& effect) {
    playSoundFX("summon_pet");
    if (!effect.entity) return;
    auto pet = effect.entity->rez();
    if (!pet) return;
    const auto added = hero.addToInventory(pet->ent.entityClass, pet, true);
    // Unless the inventory took the pet as a new item, nothing will use the instance made above,
    // so it is released here.
    if (added != InventoryAddResult::NewItem) pet->unrez();
}

// Puts an instance of the effect into the quest's magic in force.
void addToDungeon(Dungeon& dungeon, const Entity& item, const Magic& effect, double q,
                  std::optional<std::string> casterClass) {
    // Works on an instance of its own, so the upgraded quantity and the owner are not written into
    // the item's list of effects.
    Magic active = effect.rez();
    active.quantity = q;
    // The entry outlives this call, while the caller's item may be used up, so it refers to an
    // instance made from that item.
    active.ownerInstance = item.rez();
    active.owner = active.ownerInstance;
    active.spellCasterClass = std::move(casterClass);
    dungeon.activeMagic.push_back(std::move(active));
    stampActiveMagic(dungeon);
}

}  // namespace

void stampActiveMagic(Dungeon& dungeon) {
    // The processor clock, always past the previous stamp so that two
    // changes within one clock tick still read as changes.
    const double now = host::clock().processorSeconds();
    // The stamp strictly rises: if the last one was 12.5 and the clock still reads 12.5 or less,
    // the next larger double is taken.
    dungeon.activeMagicLastUpdated = now > dungeon.activeMagicLastUpdated
                                         ? now
                                         : std::nextafter(dungeon.activeMagicLastUpdated, HUGE_VAL);
}

void doMagic(const Entity& magicItem, Hero* hero, Dungeon* dungeon, Monster* monster,
             const std::string& spellCasterClass) {
    const MagicItemComponent* magic = magicItem.magicItem();
    if (!magic) return;
    // Read once before the loop, so a timed effect added by this same item does not alter the
    // hero's protection halfway through the list.
    const bool heroProtected = hero && hero->is_immune_magic(dungeon);

    // A coefficient of 1 means no upgrade. It stays so when the item's mind is 0 or the caster is
    // absent.
    double k = 1;
    if (magic->mind != 0) {
        std::optional<int> casterMind;
        // Any class other than Monster counts as the hero. The mind is read through get_mind, so
        // timed magic on the caster counts towards the upgrade.
        if (spellCasterClass == Monster::kEntityClass) {
            if (monster) casterMind = monster->get_mind(dungeon);
        } else if (hero) {
            casterMind = hero->get_mind(dungeon);
        }
        if (casterMind)
            k = magicUpgradeCoefficient(magic->mind, *casterMind,
                                        tuningValue("magic_upgrade_percent"));
    }

    // The list is copied: a summoned pet may change the hero's inventory,
    // which may hold the item.
    const std::vector<Magic> effects = magic->magic;
    for (const Magic& effect : effects) {
        double q = effect.quantity;
        if (q != 0 && k > 1) {
            const double upgraded = upgradedMagicQuantity(q, k);
            print("Upgrading magic quantity from " + numberText(q) + " to " + numberText(upgraded));
            q = upgraded;
        }
        // The duration is tested before the subject, so a timed effect goes to the dungeon whoever
        // it is aimed at. Without a dungeon it is dropped and the loop goes on with the next
        // effect.
        if (effect.duration > 0) {
            if (!dungeon) continue;
            print("Adding magic to dungeon", effect.toString());
            addToDungeon(*dungeon, magicItem, effect, q, spellCasterClass);
        } else if (hero && effect.subject == Hero::kEntityClass) {
            // Handled apart from the table because it needs the effect's entity, which the table's
            // functions do not receive.
            if (effect.effect == "summon_pet")
                summonPet(*hero, effect);
            else
                applyAtOnce(kHeroEffects, *hero, effect.effect, whole(q), heroProtected);
        } else if (monster && effect.subject == Monster::kEntityClass) {
            // The immunity is read afresh for each effect, so an "immunity_magic" earlier in the
            // list already shields the monster from guarded effects after it.
            applyAtOnce(kMonsterEffects, *monster, effect.effect, whole(q),
                        monster->immunity_magic);
        } else if (dungeon && effect.subject == Dungeon::kEntityClass) {
            // An effect on the dungeon itself joins the active magic even without a duration, and
            // carries no caster class.
            addToDungeon(*dungeon, magicItem, effect, q, std::nullopt);
        }
    }
}

}  // namespace cragholm

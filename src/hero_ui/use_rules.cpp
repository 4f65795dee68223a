/*
 * Judges an item through chains of early returns, so the order of the checks decides which reason
 * is shown when several apply. useVerdict runs the main chain and hands the effects of potions and
 * spells to magicVerdict; when no effect decides there, the mana and full-body checks still
 * follow. repairVerdict is a shorter chain for the repair mode, where being equipped or short of
 * stamina does not matter. Most refusals are built from a reason key, which also finds the text to
 * show.
 */
#include "hero_ui/use_rules.hpp"

#include <algorithm>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/magic/magic.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/item_facts.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {

namespace {

// Keeps key and text together, so a refusal cannot show the text of another reason.
UseVerdict refused(const std::string& key, bool forcedSign = false) {
    return {false, key, cannotUseReasonText(key), forcedSign};
}

// An effect may name either a base class or an exact class; one match is enough.
bool matchesClass(const std::string& wanted, const std::string& baseClassId,
                  const std::string& classId) {
    return wanted == baseClassId || wanted == classId;
}

// The subject as the hero's inventory sees it ("Self" is the hero,
// "Enemy" the monster).
std::string subjectOf(const Magic& m) {
    if (m.subject == "Self") return "Hero";
    if (m.subject == "Enemy") return "Monster";
    return m.subject;
}

// Rule 11: the magic effects in order. A verdict when an effect decides.
std::optional<UseVerdict> magicVerdict(const Entity& item, const UseContext& c) {
    const auto* mag = item.magicItem();
    if (!mag) return std::nullopt;
    for (const Magic& m : mag->magic) {
        // Tested before the subject, so a lasting effect on a monster outside a quest reports the
        // missing quest and not the missing monster.
        if (m.duration > 0 && !c.dungeon) return refused("need_dungeon");
        const std::string subject = subjectOf(m);
        if (subject == "Monster") {
            if (!c.monster) return refused("need_monster");
            // An effect bound to a class is judged by that class alone; the immunity to magic is
            // tested only for effects that name none.
            if (m.subjectClassId && !m.subjectClassId->empty()) {
                if (!matchesClass(*m.subjectClassId, c.monster->ent.baseClassId,
                                  c.monster->ent.classId))
                    return refused("need_monster_class");
            } else if (c.monster->immunity_magic) {
                return refused("monster_immunity_magic");
            }
        } else if (subject == "Hero") {
            if (m.subjectClassId && !m.subjectClassId->empty() &&
                !matchesClass(*m.subjectClassId, c.hero.ent.baseClassId, c.hero.ent.classId))
                return refused("need_hero_class");
            if (m.effect == "summon_pet") {
                // A pet slot that exists but holds a null pointer counts as having no pet.
                auto pet = c.hero.armors.find("pet");
                if (pet != c.hero.armors.end() && pet->second) return refused("already_has_pet");
            } else if (m.effect == "resurrect" || m.effect == "paralize") {
                // Allows the item at once: later effects are not looked at, and useVerdict returns
                // this verdict before its mana and full-body checks.
                return UseVerdict{};
            }
        } else if (subject == "Dungeon" && !c.dungeon) {
            return refused("need_dungeon");
        }
    }
    // Not the same as allowed: the caller goes on with its remaining checks.
    return std::nullopt;
}

// A potion or spell whose every effect is an instant heal of the hero: it
// gives nothing while the hero's body is full.
bool healsOnly(const Entity& item) {
    const auto* mag = item.magicItem();
    // all_of is true for an empty list, so an item without effects has to be ruled out first.
    return mag && !mag->magic.empty() &&
           std::all_of(mag->magic.begin(), mag->magic.end(), [](const Magic& m) {
               // A heal that lasts, or any second kind of effect, makes the item worth using at
               // full body.
               return subjectOf(m) == "Hero" && m.effect == "body_plus" && m.duration <= 0;
           });
}

}  // namespace

std::string cannotUseReasonText(const std::string& key) {
    // An empty key has no text to look up, so it gives an empty one.
    if (key.empty()) return "";
    return Lang::text("Inventory", "cannot_use_reasons", key);
}

UseVerdict repairVerdict(const Entity& item, const Hero& hero, bool canRepair, bool canUpgrade) {
    // An offered action wins over every reason below, so a damaged item of another class that can
    // be repaired shows no refusal.
    if (canRepair || canUpgrade) return {};
    const auto* itm = item.inventoryItem();
    if (itm && !itm->canHeroUse(hero)) return refused("hero_class_restriction", true);
    if (item_facts::charges(item) == 0) return refused("quantity_empty");
    return {};
}

bool heldWeaponExcludes(const Hero& hero, const std::string& armorKind) {
    if (!hero.selectedWeapon) return false;
    const auto* itm = hero.selectedWeapon->inventoryItem();
    if (!itm) return false;
    // The answer names one kind, and only that kind counts: if the weapon reports "shield", asking
    // about "helmet" gives false.
    const auto [ok, kind] = itm->canHeroUseWithArmors(hero.wornArmorKinds());
    return !ok && kind == armorKind;
}

UseVerdict useVerdict(const Entity& item, const UseContext& c) {
    using namespace item_facts;
    const Hero& hero = c.hero;
    // Stands above all other rules, so in this mode even pets in the chest modes and articles are
    // allowed.
    if (config().GodMode) return {};
    const auto* itm = item.inventoryItem();
    if (itm && !itm->canHeroUse(hero)) return refused("hero_class_restriction", true);
    if (c.chestMode) {
        if (isArmor(item) && item.armorKind() == "pet") return refused("pets_transfer_chest");
        return {};
    }
    if (isWeapon(item)) {
        // Compared by address, so a second weapon of the same class can still be equipped. Bare
        // hands count as equipped when no weapon is held.
        if (hero.selectedWeapon.get() == &item || (isBareHands(item) && !hero.selectedWeapon))
            return refused("already_equipped");
        if (charges(item) == 0) return refused("quantity_empty");
        // Exactly enough is enough: a weapon that needs 10 can be equipped with 10 stamina but not
        // with 9. Mind and mana below follow the same rule.
        if (hero.stamina < stamina(item)) return refused("need_stamina");
        return {};
    }
    if (isArmor(item)) {
        const std::string kind = item.armorKind();
        if (heldWeaponExcludes(hero, kind)) {
            // The weapon can be read here because heldWeaponExcludes is true only when one is
            // held. The verdict is built by hand since its text takes the weapon's name.
            const std::string weapon = hero.selectedWeapon->ent.name;
            return {
                false, "weapon_restriction",
                Lang::format({"Inventory", "cannot_use_reasons", "weapon_restriction"}, {weapon}),
                true};
        }
        auto worn = hero.armors.find(kind);
        if (worn != hero.armors.end() && worn->second.get() == &item)
            return refused("already_equipped");
        return {};
    }
    if (isSpell(item) && item.magicItem() && item.magicItem()->mind > c.heroMind)
        return refused("need_mind");
    if (isPotion(item) || isSpell(item)) {
        // Only a decided verdict ends the chain here, whether it allows or refuses.
        if (auto decided = magicVerdict(item, c)) return *decided;
    }
    if (isSpell(item) && mana(item) > hero.mana) return refused("need_mana");
    // Drinking or casting it would spend a unit for nothing.
    if ((isPotion(item) || isSpell(item)) && hero.body >= hero.body_max && healsOnly(item))
        return refused("full_health");
    // Refused without a reason, so an article cannot be used yet has no explanation to show.
    if (isArticle(item)) return {false, "", "", false};
    return {};
}

}  // namespace cragholm

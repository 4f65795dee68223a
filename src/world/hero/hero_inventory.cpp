// The hero's inventory rules: taking items and gold, finding and dropping items.
#include "world/hero/hero.hpp"

#include "core/config.hpp"
#include "core/log.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "world/hero/hero_log.hpp"
#include "world/hero/hero_values.hpp"

namespace cragholm {

using hero_values::isItemClass;
using hero_values::whole;
using hero_values::wholeCount;

namespace {

// "<package>::<id>" as the inventory log lines write items.
std::string itemName(const Entity& item, bool base) {
    return item.ent.package + "::" + (base ? item.ent.baseClassId : item.ent.classId);
}

}  // namespace

InventoryAddResult Hero::addToInventory(const std::string& entityClass, long long amount,
                                        bool debug) {
    if (entityClass != GoldEntityClass) return InventoryAddResult::NotAddedExistingItem;
    gold += amount;
    if (debug) print(hero_log::addingGold(amount));
    return InventoryAddResult::Assimilated;
}

// Looks for a carried item with the same class id and package, then either merges the given item
// into it or takes the item itself. Weapons and armours merge their charges, the other classes
// their quantity. On a merge the hero doesn't hold the given pointer, so later changes to that
// item don't reach the inventory.
InventoryAddResult Hero::addToInventory(const std::string& entityClass,
                                        const std::shared_ptr<Entity>& item, bool debug) {
    using R = InventoryAddResult;
    // Only an item of the class named can be added.
    if (!item || item->ent.entityClass != entityClass || !isItemClass(entityClass) ||
        !item->inventoryItem())
        return R::NotAddedExistingItem;
    const auto log = [&](const std::string& line) {
        if (debug) print(line);
    };
    Entity* owned = getSimilarItemFromInventory(entityClass, *item);

    if (entityClass == "Weapon") {
        auto* mine = weaponFieldsOf(owned);
        const auto* theirs = weaponFieldsOf(item.get());
        if (!theirs) return R::NotAddedExistingItem;
        if (owned && mine) {
            // A negative count stands for unlimited charges. With 5 owned and 3 found the weapon
            // has 8; with 5 owned and -1 found it becomes -1. The sum is made in double so that
            // the addition itself can't overflow an integer.
            if (mine->num_attack >= 0) {
                // Unlimited charges added to limited ones leave them unlimited.
                mine->num_attack = theirs->num_attack < 0
                                       ? -1
                                       : whole(double(mine->num_attack) + theirs->num_attack);
                log(hero_log::addingCharges("Weapon", theirs->num_attack, "attacks",
                                            itemName(*item, false)));
                return R::Assimilated;
            }
            log(hero_log::alreadyHas("Weapon", itemName(*item, true)));
            return R::NotAddedExistingItem;
        }
        // The weapon is only carried: selectedWeapon stays as it was, so taking a weapon never
        // changes the one in hand.
        inventory.push_back(item);
        log(hero_log::adding("Weapon", itemName(*item, true)));
        return R::NewItem;
    }

    if (entityClass == "Armor") {
        auto* mine = armorFieldsOf(owned);
        const auto* theirs = armorFieldsOf(item.get());
        if (!theirs) return R::NotAddedExistingItem;
        if (owned && mine) {
            // Same rule as for weapons: 2 owned and 3 found give 5, and an armour that is already
            // unlimited refuses the new one.
            if (mine->num_defense >= 0) {
                mine->num_defense = theirs->num_defense < 0
                                        ? -1
                                        : whole(double(mine->num_defense) + theirs->num_defense);
                log(hero_log::addingCharges("Armor", theirs->num_defense, "defenses",
                                            itemName(*item, false)));
                return R::Assimilated;
            }
            log(hero_log::alreadyHas("Armor", itemName(*item, false)));
            return R::NotAddedExistingItem;
        }
        const std::string kind = item->armorKind();
        auto worn = armors.find(kind);
        // A new armour is worn at once when its kind is known and that slot is missing or holds
        // null. Otherwise it is carried, so a worn armour is never replaced here.
        if (findArmorKind(kind) && (worn == armors.end() || !worn->second))
            armors[kind] = item;
        else
            inventory.push_back(item);
        log(hero_log::adding("Armor", itemName(*item, false)));
        return R::NewItem;
    }

    // Potions, spells and articles stack.
    if (auto* magic = item->magicItem()) magic->updateSubject(kEntityClass, "Monster");
    if (owned) {
        // A stack of 2 that meets one of 3 becomes 5.
        owned->inventoryItem()->quantity += item->inventoryItem()->quantity;
        return R::Assimilated;
    }
    item->inventoryItem()->ownerClass = kEntityClass;
    inventory.push_back(item);
    if (entityClass == "Potion")
        log(hero_log::adding("1 Potion", itemName(*item, false)));
    else
        log(hero_log::adding("1 " + entityClass, itemName(*item, true)));
    return R::NewItem;
}

void Hero::removeTempFromInventory() {
    std::erase_if(inventory, [&](const std::shared_ptr<Entity>& item) {
        if (!item->ent.temporary) return false;
        // A weapon that is no longer owned is not kept in hand either.
        if (item == selectedWeapon) selectedWeapon.reset();
        return true;
    });
    // Slots that hold null are left in place; the test on the pointer must come before the read of
    // its entity.
    std::erase_if(armors,
                  [](const auto& slot) { return slot.second && slot.second->ent.temporary; });
}

Entity* Hero::findItemByClass(const std::string& entityClass, const std::string& classId,
                              const std::string& package,
                              const std::optional<std::string>& armorKind, bool baseClass) const {
    // An empty package means the configured default package, not any package.
    const std::string pkg = package.empty() ? config().defaultEntityPackage : package;
    // Worn armour is considered only when the caller names a kind. Here either id may match,
    // whatever baseClass says; without a match the search goes on through the carried items.
    if (armorKind && entityClass == "Armor") {
        auto worn = armors.find(*armorKind);
        if (worn != armors.end() && worn->second && worn->second->ent.package == pkg &&
            (worn->second->ent.baseClassId == classId || worn->second->ent.classId == classId))
            return worn->second.get();
    }
    // The first match in carrying order wins. The pointer returned doesn't own the item, so it
    // must not be used after the item is dropped.
    for (const auto& item : inventory) {
        if (item->ent.package != pkg || item->ent.entityClass != entityClass) continue;
        if ((baseClass ? item->ent.baseClassId : item->ent.classId) == classId) return item.get();
    }
    return nullptr;
}

// No armour kind is passed on, so only carried items are searched, not worn ones.
Entity* Hero::getSimilarItemFromInventory(const std::string& entityClass, const Entity& item,
                                          bool baseClass) const {
    // The item's own class id either way: with the flag, carried items whose
    // base class is that id match (a plain item finds its variations).
    return findItemByClass(entityClass, item.ent.classId, item.ent.package, std::nullopt,
                           baseClass);
}

bool Hero::dropItem(Entity& item, std::optional<double> quantity) {
    if (selectedWeapon.get() == &item) selectedWeapon.reset();
    const std::string& cls = item.ent.entityClass;
    // Only these classes are dropped by count. A weapon or armour leaves whole and the quantity is
    // ignored.
    if (cls == "Potion" || cls == "Spell" || cls == "Article") {
        auto* component = item.inventoryItem();
        if (component) {
            // A missing quantity, or one below 1, drops a single piece. From a stack of 5,
            // dropping 3 leaves 2 and answers false; dropping 2 more empties the stack, and the
            // entry is removed below.
            const long long n = quantity && *quantity >= 1 ? wholeCount(*quantity) : 1;
            component->quantity -= n;
            if (component->quantity > 0) return false;
            component->quantity = 0;
        }
    }
    // Matched by address, not by class id, so another item of the same class is never removed
    // instead.
    auto carried = std::find_if(inventory.begin(), inventory.end(),
                                [&](const auto& owned) { return owned.get() == &item; });
    if (carried != inventory.end()) {
        // This may destroy the item, so neither item nor cls may be read afterwards.
        inventory.erase(carried);
        return true;
    }
    auto worn = armors.find(item.armorKind());
    // The slot may hold a different armour of the same kind, hence the check for this very object.
    if (worn != armors.end() && worn->second.get() == &item) {
        armors.erase(worn);
        return true;
    }
    return false;
}

bool Hero::dropItemByTag(const std::string& tag) {
    // Collected first because dropItem erases from both containers, which would upset a loop
    // running over them. The shared pointers also keep each item alive during its drop.
    std::vector<std::shared_ptr<Entity>> tagged;
    for (const auto& item : inventory)
        if (item->ent.tag && *item->ent.tag == tag) tagged.push_back(item);
    for (const auto& [kind, armor] : armors)
        if (armor && armor->ent.tag && *armor->ent.tag == tag) tagged.push_back(armor);
    for (const auto& item : tagged)
        dropItem(*item);
    // True means that a tagged item was found. Each drop takes one piece, so a tagged stack of 3
    // keeps 2.
    return !tagged.empty();
}

}  // namespace cragholm

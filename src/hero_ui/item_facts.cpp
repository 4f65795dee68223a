/*
 * Answers questions about an item whose class the caller need not know, and passes charges and
 * upgrades on to it. The class tests compare the item's entityClass, while most value functions
 * try a dynamic_cast to each class that has the value. An item of another class gets a neutral
 * answer (0, false or none), and the functions that write leave it untouched.
 */
#include "hero_ui/item_facts.hpp"

#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm::item_facts {

namespace {

bool classIs(const Entity& item, const char* name) {
    return item.ent.entityClass == name;
}

}  // namespace

bool isWeapon(const Entity& item) {
    return classIs(item, Weapon::kEntityClass);
}
bool isArmor(const Entity& item) {
    return classIs(item, Armor::kEntityClass);
}
bool isPotion(const Entity& item) {
    return classIs(item, Potion::kEntityClass);
}
bool isSpell(const Entity& item) {
    return classIs(item, Spell::kEntityClass);
}
bool isArticle(const Entity& item) {
    return classIs(item, Article::kEntityClass);
}
bool isStack(const Entity& item) {
    return isPotion(item) || isSpell(item) || isArticle(item);
}
// Both parts are needed: the class id is compared only once the item is known to be a weapon.
bool isBareHands(const Entity& item) {
    return isWeapon(item) && item.ent.classId == Weapon::NoWeaponClassId;
}

// The cast of a null pointer gives null, so a failed creation is returned as null and the caller
// has to expect it. The zero attack is set on this new object alone.
std::shared_ptr<Entity> makeBareHands() {
    auto bare = GameEntityMgr::rez(Weapon::kEntityClass, Weapon::NoWeaponClassId);
    if (auto* w = dynamic_cast<Weapon*>(bare.get())) w->attack = 0;
    return bare;
}

// An empty result differs from 0: the item has no charges to count, whereas 0 is a worn-out piece.
// Test the optional before its number.
std::optional<int> charges(const Entity& item) {
    if (const auto* w = dynamic_cast<const Weapon*>(&item)) return w->num_attack;
    if (const auto* a = dynamic_cast<const Armor*>(&item)) return a->num_defense;
    return std::nullopt;
}

void setCharges(Entity& item, int value) {
    if (auto* w = dynamic_cast<Weapon*>(&item)) w->num_attack = value;
    if (auto* a = dynamic_cast<Armor*>(&item)) a->num_defense = value;
}

// A stack that lacks the inventory component also counts as 1, so the result is 0 only when the
// stored quantity is.
long quantity(const Entity& item) {
    const auto* itm = item.inventoryItem();
    return isStack(item) && itm ? itm->quantity : 1;
}

double price(const Entity& item) {
    const auto* itm = item.inventoryItem();
    return itm ? itm->price : 0;
}

double sellPrice(const Entity& item) {
    if (const auto* w = dynamic_cast<const Weapon*>(&item)) return w->sellPrice();
    if (const auto* a = dynamic_cast<const Armor*>(&item)) return a->sellPrice();
    // One cast to the common StackItem base serves the stacking classes, after weapons and armour
    // have been tried.
    if (const auto* s = dynamic_cast<const StackItem*>(&item)) return s->sellPrice();
    return 0;
}

bool canUpgrade(const Entity& item) {
    if (const auto* w = dynamic_cast<const Weapon*>(&item)) return w->canUpgrade();
    if (const auto* a = dynamic_cast<const Armor*>(&item)) return a->canUpgrade();
    return false;
}

std::optional<UpgradeInfo> upgradeInfo(const Entity& item) {
    if (const auto* w = dynamic_cast<const Weapon*>(&item)) return w->upgradeInfo();
    if (const auto* a = dynamic_cast<const Armor*>(&item)) return a->upgradeInfo();
    return std::nullopt;
}

// Does not ask canUpgrade first, and takes no gold; both are up to the caller.
void upgrade(Entity& item) {
    if (auto* w = dynamic_cast<Weapon*>(&item)) w->upgrade();
    if (auto* a = dynamic_cast<Armor*>(&item)) a->upgrade();
}

double stamina(const Entity& item) {
    const auto* w = dynamic_cast<const Weapon*>(&item);
    return w ? w->getStamina() : 0;
}

double mana(const Entity& item) {
    const auto* s = dynamic_cast<const Spell*>(&item);
    return s ? s->getMana() : 0;
}

}  // namespace cragholm::item_facts

#pragma once
// The item questions the panels ask of any of the five item classes, by
// the item's class: its charges, prices, upgrades and stack quantity.
#include <memory>
#include <optional>
#include <string>

#include "entities/items/weapon.hpp"

namespace cragholm {

class Entity;

namespace item_facts {

bool isWeapon(const Entity& item);
bool isArmor(const Entity& item);
bool isPotion(const Entity& item);
bool isSpell(const Entity& item);
bool isArticle(const Entity& item);
// Potions, spells and articles: items that stack by quantity.
bool isStack(const Entity& item);
// The bare-hands weapon ("noweapon").
bool isBareHands(const Entity& item);

// A new bare-hands weapon as the panels show it (attack 0 for display).
std::shared_ptr<Entity> makeBareHands();

// A weapon's `num_attack` or an armour's `num_defense` (-1 unlimited, 0
// worn out); none for the other classes.
std::optional<int> charges(const Entity& item);
void setCharges(Entity& item, int charges);
// The units of a stack; 1 for the other classes.
long quantity(const Entity& item);
// The buying price of one (`price`), 0 without the item component.
double price(const Entity& item);
// What one unit sells for (a whole weapon or armour piece).
double sellPrice(const Entity& item);
// A weapon's or armour's own upgrade rule; false for the other classes.
bool canUpgrade(const Entity& item);
std::optional<UpgradeInfo> upgradeInfo(const Entity& item);
void upgrade(Entity& item);
// The stamina holding a weapon needs (its weight); 0 for others.
double stamina(const Entity& item);
// The mana a spell costs (its mind); 0 for others.
double mana(const Entity& item);

}  // namespace item_facts
}  // namespace cragholm

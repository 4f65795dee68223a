#pragma once
// Shops: a stock of item instances the hero buys from, filed by item class
// and, for armour, by kind. The village's shop sells every priced item of
// the game (fromAllItems); a trading non-playing character carries a shop
// described by a small JSON object (fromJSON). A purchase makes a new
// instance of the shop's item: the shop's own instances are never handed
// over, and its stock never runs out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "entities/characters/loot.hpp"

namespace cragholm {

class Shop {
  public:
    static constexpr const char* kEntityClass = "Shop";
    // Files the item at the end of the list of its class (armour: of its
    // kind); an override `price` above 0 and `quantity` above 1 are applied
    // to it first. A null item is ignored.
    void addItem(std::shared_ptr<Entity> item, const Json& overrides = Json());

    // The shop of every item definition with a price above 0 that is not
    // kept out of shops (`noshop`; disregarded while the setting
    // "cheat.kwobzine" is 1), each class's items by ascending price.
    static std::shared_ptr<Shop> fromAllItems();
    // The shop of a shop JSON, its lists in order; null (logged) when it
    // holds no item.
    static std::shared_ptr<Shop> fromJSON(const Json& json);

    // The items of a class ("Weapon", "Potion", "Spell", "Article"), or of an
    // armour kind with "Armor"; null when none was added.
    const ItemInstances* items(const std::string& entityClass,
                               const std::string& armorKind = "") const;
    bool holdsNothing() const { return inventory.empty() && armors.empty(); }

    std::string entityClass = kEntityClass;
    // Class name -> items, for every class but armour.
    std::map<std::string, ItemInstances> inventory;
    // The "Armor" category: kind -> armours.
    std::map<std::string, ItemInstances> armors;
};

}  // namespace cragholm

/*
 * Builds shops and files their items. fromAllItems stocks a shop from the priced definitions,
 * fromJSON from the lists of a JSON object, and both hand their instances to addItem, which
 * appends to a list and so keeps the order of the calls. Armour is filed by kind in one map and
 * the rest by class in another; items must choose between the maps in the same way as addItem.
 */
#include "entities/characters/shop.hpp"

#include <algorithm>

#include "core/log.hpp"
#include "core/settings.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {

namespace {

constexpr const char* kArmorClass = "Armor";
// The classes whose definitions have prices.
constexpr const char* kItemClasses[] = {"Weapon", "Armor", "Article", "Potion", "Spell"};

// The lists of a shop JSON in the order they are read, with their classes.
struct ShopList {
    const char* key;
    const char* itemClass;
};
// The key of an armour list does not decide where a piece is filed: addItem asks the item for its
// kind, so a helmet listed under "body" still lands with its own kind.
constexpr ShopList kShopLists[] = {
    {"weapons", "Weapon"}, {"body", "Armor"},     {"arms", "Armor"},       {"legs", "Armor"},
    {"head", "Armor"},     {"shield", "Armor"},   {"pet", "Armor"},        {"armors", "Armor"},
    {"spells", "Spell"},   {"potions", "Potion"}, {"articles", "Article"},
};

}  // namespace

void Shop::addItem(std::shared_ptr<Entity> item, const Json& overrides) {
    if (!item) return;
    if (auto* itm = item->inventoryItem()) {
        const Json& price = member(overrides, "price");
        // Written into the item itself, so callers pass an instance and not a shared definition. A
        // price of 0 or below leaves the item's price alone.
        if (price.is_number() && price.get<double>() > 0) itm->price = price.get<double>();
        const Json& quantity = member(overrides, "quantity");
        if (quantity.is_number() && quantity.get<double>() > 1)
            itm->quantity = equipment::clampToInt(quantity.get<double>());
    }
    // The map key is read from the item before push_back moves the pointer away.
    if (item->ent.entityClass == kArmorClass)
        armors[item->armorKind()].push_back(std::move(item));
    else
        inventory[item->ent.entityClass].push_back(std::move(item));
}

std::shared_ptr<Shop> Shop::fromAllItems() {
    auto shop = std::make_shared<Shop>();
    const bool everything = flag(settingsGET(setting_keys::cheat_kwobzine));
    for (const char* className : kItemClasses) {
        ItemInstances onSale;
        for (const auto& definition : GameEntityMgr::loadAllEntitiesFromClass(className)) {
            const auto* itm = definition->inventoryItem();
            // Tested on the definition, so that no instance is made of an item that is not for
            // sale.
            if (!itm || !(itm->price > 0)) continue;
            if (!everything && itm->keptOutOfShops()) continue;
            if (auto item = definition->rez()) onSale.push_back(std::move(item));
        }
        // Equal prices in the order of their entity ids, so that a shop
        // always reads the same.
        std::sort(onSale.begin(), onSale.end(), [](const auto& a, const auto& b) {
            const double pa = a->inventoryItem()->price;
            const double pb = b->inventoryItem()->price;
            if (pa != pb) return pa < pb;
            return a->ent.entityId < b->ent.entityId;
        });
        // Added after sorting, since addItem appends. Armour is sorted as one class and then split
        // by kind, which keeps prices ascending within a kind.
        for (auto& item : onSale)
            shop->addItem(std::move(item));
    }
    return shop;
}

std::shared_ptr<Shop> Shop::fromJSON(const Json& json) {
    auto shop = std::make_shared<Shop>();
    for (const auto& list : kShopLists) {
        const Json& entries = member(json, list.key);
        if (!entries.is_array()) continue;
        for (const auto& entry : entries) {
            // The entry serves twice: rez takes it as the overrides of the instance, then addItem
            // reads price and quantity from it.
            if (empty(entry) || !entry.is_object()) continue;
            shop->addItem(GameEntityMgr::rez(list.itemClass, text(entry, "class"),
                                             text(entry, "package"), entry),
                          entry);
        }
    }
    if (shop->holdsNothing()) {
        print("Cannot Load Shop Class File:", "empty inventory");
        return nullptr;
    }
    return shop;
}

const ItemInstances* Shop::items(const std::string& className, const std::string& armorKind) const {
    // Armour is looked up by kind, other classes by name. The pointer leads into the shop's own
    // map, so it must not outlive the shop.
    const auto& category = className == kArmorClass ? armors : inventory;
    const auto found = category.find(className == kArmorClass ? armorKind : className);
    return found == category.end() ? nullptr : &found->second;
}

}  // namespace cragholm

#pragma once
// Weapons: the item the hero selects to attack with. A weapon adds attack
// dice, may add or take away defense, wears out by charges (one per attack)
// unless they are unlimited, costs its weight in stamina per swing, sells,
// is repaired by the blacksmith and, when it is an expensive weapon that
// never wears out, can be upgraded up to ten times.
#include <memory>
#include <optional>
#include <string>

#include "entities/items/equipment_prices.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {

// One upgrade of a weapon or armour piece as the screens show it: the cost
// in gold, the new price, and the new attack and defense (the new values,
// not increments; a weapon's defense and an armour's attack are zero or
// negative for a handicap).
struct UpgradeInfo {
    double cost = 0;
    double new_price = 0;
    int attack = 0;
    int defense = 0;
};

class Weapon : public EntityOf<Weapon>, public WeaponFields {
  public:
    static constexpr const char* kEntityClass = "Weapon";
    static constexpr const char* NoWeaponClassId = "noweapon";  // the bare hands, no file
    static constexpr double maxRange = 1000;
    static constexpr int maxLevel = equipment::kMaxLevel;
    // Reference values for content; no rule enforces them.
    static constexpr double minPricePerAttackPoints = 100;
    static constexpr double minWeightPerAttackPoints = 1;

    InventoryItemComponent itm;
    InventoryItemComponent* inventoryItem() override { return &itm; }

    // The stamina one attack costs: the weapon's weight.
    double getStamina() const { return itm.weight; }
    double buyPrice() const { return itm.price; }
    // What the hero gets for the weapon, in whole gold.
    double sellPrice() const;
    // What adding that many charges costs, in whole gold.
    double repairPrice(int charges) const;
    // Unlimited charges, level below 10 and a price above 5000.
    bool canUpgrade() const;
    // The next upgrade, with the tuning values `equipment_upgrade` of
    // "Weapon"; nothing when the weapon cannot be upgraded.
    std::optional<UpgradeInfo> upgradeInfo() const;
    // Applies upgradeInfo (attack, bonus or handicap, price, level + 1);
    // does nothing when the weapon cannot be upgraded. Takes no gold: the
    // caller checks and takes the cost first.
    void upgrade();

    bool readHeader(const Json& json, const std::string& source) override;
    std::optional<bool> rezOwn(const Json& overrides) override;
    void writeSave(Json& out) const override;
};

class WeaponClass : public EntityClass {
  public:
    std::string name() const override { return Weapon::kEntityClass; }
    // A fresh record; for "noweapon" the bare hands: the localized name and
    // description of the Inventory text "noweapon", attack 1, range 1,
    // weight 0, unlimited charges, price 0.
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override;
    // The common reader, except that "noweapon" needs no file.
    std::shared_ptr<Entity> fromJSON(const std::string& source, const Json* json,
                                     const std::string& classId, std::string package,
                                     bool headerOnly, const std::shared_ptr<Mod>& mod) override;
};

}  // namespace cragholm

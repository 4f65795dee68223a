#pragma once
// Armour: what the hero wears, one piece of each of six kinds (body, arms,
// legs, head, shield and pet, a companion animal worn as armour). A piece
// adds defense dice, may add or take away attack, wears out by charges
// unless they are unlimited, sells, is repaired by the blacksmith and, when
// it is an expensive piece that never wears out, can be upgraded up to ten
// times. The twin of Weapon, with defense in the place of attack.
#include <memory>
#include <optional>
#include <string>

#include "entities/items/armor_fields.hpp"
#include "entities/items/armor_kind.hpp"
#include "entities/items/weapon.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {

class Armor : public EntityOf<Armor>, public ArmorFields {
  public:
    static constexpr const char* kEntityClass = "Armor";
    static constexpr int maxLevel = equipment::kMaxLevel;
    // Reference value for content; no rule enforces it.
    static constexpr double minWeightPerDefensePoints = 1;
    // The armour kinds, keyed by name (see findArmorKind).
    static constexpr const auto& Kind = kArmorKinds;

    InventoryItemComponent itm;
    InventoryItemComponent* inventoryItem() override { return &itm; }
    std::string armorKind() const override { return kind; }

    double buyPrice() const { return itm.price; }
    // What the hero gets for the piece, in whole gold.
    double sellPrice() const;
    // What adding that many charges costs, in whole gold (a pet's charges
    // cost 0.4 of the price per charge, every other kind's 0.3).
    double repairPrice(int charges) const;
    // Unlimited charges, level below 10 and a price above 5000.
    bool canUpgrade() const;
    // The next upgrade, with the tuning values `equipment_upgrade` of
    // "Armor"; nothing when the piece cannot be upgraded.
    std::optional<UpgradeInfo> upgradeInfo() const;
    // Applies upgradeInfo (defense, bonus or handicap, price, level + 1);
    // does nothing when the piece cannot be upgraded. Takes no gold.
    void upgrade();

    bool readHeader(const Json& json, const std::string& source) override;
    std::optional<bool> rezOwn(const Json& overrides) override;
    void writeSave(Json& out) const override;
};

class ArmorClass : public EntityClass {
  public:
    std::string name() const override { return Armor::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override;
};

}  // namespace cragholm

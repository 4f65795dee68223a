/*
 * Connects a weapon's fields with the shared price arithmetic and the tuning values, and builds
 * weapon records for the registry. Selling, repairing and upgrading hand the weapon's charges,
 * level and prices to the equipment functions, and upgrade() stores what upgradeInfo() worked out.
 * Definitions, overrides and saves pass through readHeader, rezOwn and writeSave to the weapon's
 * own key rules. The bare hands are the exception: create() fills in their record instead of a
 * definition.
 */
#include "entities/items/weapon.hpp"

#include "core/lang.hpp"
#include "entities/items/upgrade_tuning.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/misc_values.hpp"

namespace cragholm {

namespace {

constexpr double kRepairFactor = 0.25;

std::optional<equipment::UpgradePercents> weaponPercents() {
    return equipmentUpgradePercents(Weapon::kEntityClass, "attack_bonus_percent",
                                    "defense_bonus_percent", "defense_handicap_percent");
}

double defaultPricePerCharge() {
    if (const auto& values = config().MiscValues)
        return values->defaultPricePerQ1(Weapon::kEntityClass).value_or(0);
    return 0;
}

// The bare hands' name and description: the language table's Inventory
// text "noweapon".
void setBareHandsTexts(Weapon& weapon) {
    weapon.ent.name = Lang::text("Inventory", "noweapon", "name");
    weapon.ent.description = Lang::text("Inventory", "noweapon", "description");
}

}  // namespace

double Weapon::sellPrice() const {
    return equipment::sellPrice(buyPrice(), itm.price_per_q1.value_or(0), num_attack);
}

double Weapon::repairPrice(int charges) const {
    return equipment::repairPrice(itm.price_per_q1.value_or(0), charges, kRepairFactor);
}

bool Weapon::canUpgrade() const {
    return equipment::canUpgrade(num_attack, level, buyPrice());
}

std::optional<UpgradeInfo> Weapon::upgradeInfo() const {
    // Asked before the tuning lookup, so that a weapon that cannot be upgraded causes no log line
    // about a missing value.
    if (!canUpgrade()) return std::nullopt;
    const auto percents = weaponPercents();
    if (!percents) return std::nullopt;
    const auto v = equipment::upgradeValues(attack, defense_bonus, defense_handicap, num_attack,
                                            level, buyPrice(), *percents);
    if (!v) return std::nullopt;
    return UpgradeInfo{v->cost, v->newPrice, v->main, v->side};
}

void Weapon::upgrade() {
    // Every new value is computed before the first field changes, so all of them start from the
    // old figures. Without an answer the weapon stays untouched.
    const auto info = upgradeInfo();
    if (!info) return;
    // `info->defense` is the signed side value: -3 leaves a weapon that had a handicap with a
    // handicap of 3.
    equipment::applySideUpgrade(info->defense, defense_bonus, defense_handicap);
    attack = info->attack;
    itm.price = info->new_price;
    level += 1;
}

bool Weapon::readHeader(const Json& json, const std::string& source) {
    return readDefinitionKeys(json, source, resourcesPath());
}

std::optional<bool> Weapon::rezOwn(const Json& overrides) {
    return applyOverrides(overrides, ent.baseClassId, itm.armor_kind_restriction);
}

void Weapon::writeSave(Json& out) const {
    writeSaveKeys(out);
}

std::shared_ptr<Entity> WeaponClass::create(const std::string& classId,
                                            const std::string& package) {
    auto record = makeRecord<Weapon>(classId, package);
    if (!record) return nullptr;
    // The callback reads `itm.price`, so it has to run after the component has taken the price
    // from the definition. Its cast relies on `self` being the Weapon that owns this component.
    record->itm.attach([](Entity& self, const Json& json) {
        auto& weapon = static_cast<Weapon&>(self);
        weapon.itm.price_per_q1 =
            weaponPricePerCharge(json, weapon.itm.price, defaultPricePerCharge());
    });
    record->itm.price_per_q1 = 0;
    if (classId == Weapon::NoWeaponClassId) {
        setBareHandsTexts(*record);
        record->range = 1;
        record->attack = 1;
        record->itm.weight = 0;
        // Unlimited charges keep the bare hands from wearing out; the price of 0 then keeps them
        // from being upgraded or sold for gold.
        record->num_attack = -1;
        record->itm.price = 0;
        record->itm.price_per_q1 = 0;
    }
    return record;
}

std::string WeaponClass::missingDefinitionMessage() const {
    return "Cannot Load Weapon Class source:";
}

std::shared_ptr<Entity> WeaponClass::fromJSON(const std::string& source, const Json* json,
                                              const std::string& classId, std::string package,
                                              bool headerOnly, const std::shared_ptr<Mod>& mod) {
    if (classId.empty()) return nullptr;
    // The bare hands bypass the JSON even when one is passed in; only the package matters, with
    // the default for an empty one.
    if (classId == Weapon::NoWeaponClassId)
        return create(classId, package.empty() ? defaultEntityPackage() : package);
    return EntityClass::fromJSON(source, json, classId, std::move(package), headerOnly, mod);
}

}  // namespace cragholm

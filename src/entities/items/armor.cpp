/*
 * Prices, repairs and upgrades armour, and ties its JSON reading, overrides and saving to
 * ArmorFields. The arithmetic is left to the equipment functions, which get num_defense as the
 * charges, defense as the main value and attack as the side value. ArmorClass::create adds the
 * hook that works out the price per charge, on which selling and repairing depend.
 */
#include "entities/items/armor.hpp"

#include "entities/items/upgrade_tuning.hpp"

namespace cragholm {

namespace {

std::optional<equipment::UpgradePercents> armorPercents() {
    return equipmentUpgradePercents(Armor::kEntityClass, "defense_bonus_percent",
                                    "attack_bonus_percent", "attack_handicap_percent");
}

}  // namespace

double Armor::sellPrice() const {
    return equipment::sellPrice(buyPrice(), itm.price_per_q1.value_or(0), num_defense);
}

double Armor::repairPrice(int charges) const {
    const ArmorKind* k = kindRecord();
    // A kind without a record is repaired at the rate of "body", so the kind table must keep that
    // entry: the pointer is not checked.
    const double factor = k ? k->repairFactor : findArmorKind("body")->repairFactor;
    return equipment::repairPrice(itm.price_per_q1.value_or(0), charges, factor);
}

bool Armor::canUpgrade() const {
    return equipment::canUpgrade(num_defense, level, buyPrice());
}

std::optional<UpgradeInfo> Armor::upgradeInfo() const {
    if (!canUpgrade()) return std::nullopt;
    const auto percents = armorPercents();
    if (!percents) return std::nullopt;
    const auto v = equipment::upgradeValues(defense, attack_bonus, attack_handicap, num_defense,
                                            level, buyPrice(), *percents);
    if (!v) return std::nullopt;
    // The side value is the attack and the main value the defense; the order must match the fields
    // of UpgradeInfo.
    return UpgradeInfo{v->cost, v->newPrice, v->side, v->main};
}

void Armor::upgrade() {
    // Worked out in full before a field changes, because the values depend on the present defense,
    // level and price. A second call therefore starts from the raised ones.
    const auto info = upgradeInfo();
    if (!info) return;
    equipment::applySideUpgrade(info->attack, attack_bonus, attack_handicap);
    defense = info->defense;
    itm.price = info->new_price;
    level += 1;
}

bool Armor::readHeader(const Json& json, const std::string& source) {
    return readDefinitionKeys(json, source);
}

std::optional<bool> Armor::rezOwn(const Json& overrides) {
    return applyOverrides(overrides, ent.baseClassId);
}

void Armor::writeSave(Json& out) const {
    writeSaveKeys(out);
}

std::shared_ptr<Entity> ArmorClass::create(const std::string& classId, const std::string& package) {
    auto record = makeRecord<Armor>(classId, package);
    if (!record) return nullptr;
    record->itm.attach([](Entity& self, const Json& json) {
        // The cast holds because the hook is attached to a record made as Armor just above.
        auto& armor = static_cast<Armor&>(self);
        armor.itm.price_per_q1 = armorPricePerCharge(json, armor.itm.price);
    });
    // Gives the optional a value from the start, so that it holds 0 until a price per charge is
    // worked out.
    record->itm.price_per_q1 = 0;
    return record;
}

std::string ArmorClass::missingDefinitionMessage() const {
    return "Cannot Load Armor Class from source :";
}

}  // namespace cragholm

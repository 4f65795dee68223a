#include "entities/items/armor_fields.hpp"

#include "core/log.hpp"
#include "entities/items/equipment_keys.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/items/item_keys.hpp"

namespace cragholm {

namespace {

// Log texts of armour, as the game has always written them: most refusals
// of a definition say "from source", that of the minimum does not.
constexpr const char* kCannotLoad = "Cannot Load Armor Class from source:";
constexpr const char* kCannotLoadMin = "Cannot Load Armor Class source:";
constexpr const char* kInvalidKind = "Invalid 'kind' value";
constexpr const char* kInvalidDefense = "Invalid 'defense' value";

// The keys and texts an armour shares with weapons.
constexpr equipment::PieceKeys kKeys{
    .main = "defense",
    .minimum = "defense_min",
    .charges = "num_defense",
    .bonus = "attack_bonus",
    .handicap = "attack_handicap",
    .cannotLoad = kCannotLoad,
    .cannotLoadMinimum = kCannotLoadMin,
    .cannotRez = "Cannot Rez Armor Class:",
    .invalidMinimum = "Invalid 'defense_min' value",
    .invalidCharges = "Invalid 'num_defense' value",
    .invalidBonus = "Invalid 'attack_bonus' value",
    .invalidHandicap = "Invalid 'attack_handicap' value",
    .bothBonusAndHandicap = "Both 'attack_bonus' and 'attack_handicap' have value",
};

using item_keys::has;
using item_keys::numberOf;
using item_keys::wholeOf;

int whole(double value) {
    return equipment::clampToInt(value);
}

}  // namespace

double armorPricePerCharge(const Json& json, double price) {
    // A worn-out definition is refused, so it has no price of its own.
    return equipment::pricePerCharge(json, price, kKeys.charges, 0);
}

bool ArmorFields::readDefinitionKeys(const Json& json, const std::string& source) {
    const std::string kindName = text(json, "kind");
    if (!findArmorKind(kindName)) {
        print(kCannotLoad, source, kInvalidKind);
        return false;
    }
    kind = kindName;

    // The rules judge the numbers as written; the fields keep their whole part.
    level = wholeOf(json, "level").value_or(0);

    const auto defenseValue = numberOf(json, "defense");
    if (!defenseValue || *defenseValue < 0) {
        print(kCannotLoad, source, kInvalidDefense);
        return false;
    }
    defense = whole(*defenseValue);

    if (!equipment::readMinimum(json, source, kKeys, defense_min)) return false;

    if (has(json, "num_defense")) {
        // A count whose whole part is 0 would be a worn-out piece.
        const auto v = numberOf(json, "num_defense");
        if (!v || whole(*v) == 0) {
            print(kCannotLoad, source, kKeys.invalidCharges);
            return false;
        }
        // Every rule reads a count below -1 as unlimited; stored as -1 it
        // also survives the save, whose override refuses counts below -1.
        num_defense = *v < -1 ? -1 : whole(*v);
    }

    return equipment::readBonusAndHandicap(json, source, kKeys, attack_bonus, attack_handicap);
}

std::optional<bool> ArmorFields::applyOverrides(const Json& overrides,
                                                const std::string& baseClassId) {
    const auto counts = equipment::overrideLevelMainAndCharges(
        overrides, baseClassId, kKeys,
        {.level = level, .main = defense, .minimum = defense_min, .charges = num_defense});
    if (!counts) return std::nullopt;
    const auto side = equipment::overrideBonusAndHandicap(overrides, baseClassId, kKeys,
                                                          attack_bonus, attack_handicap);
    if (!side) return std::nullopt;
    return *counts || *side;
}

void ArmorFields::writeSaveKeys(Json& out) const {
    equipment::writeSaveKeys(out, kKeys,
                             {.main = defense,
                              .charges = num_defense,
                              .handicap = attack_handicap,
                              .bonus = attack_bonus,
                              .level = level});
}

}  // namespace cragholm

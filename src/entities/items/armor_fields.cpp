#include "entities/items/armor_fields.hpp"

#include <cmath>

#include "core/log.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/items/item_keys.hpp"

namespace cragholm {

namespace {

// Log texts of armour, as the game has always written them (two prefixes).
constexpr const char* kCannotLoad = "Cannot Load Armor Class from source:";
constexpr const char* kCannotLoadMin = "Cannot Load Armor Class source:";
constexpr const char* kCannotRez = "Cannot Rez Armor Class:";
constexpr const char* kInvalidKind = "Invalid 'kind' value";
constexpr const char* kInvalidDefense = "Invalid 'defense' value";
constexpr const char* kInvalidDefenseMin = "Invalid 'defense_min' value";
constexpr const char* kInvalidNumDefense = "Invalid 'num_defense' value";
constexpr const char* kInvalidHandicap = "Invalid 'attack_handicap' value";
constexpr const char* kInvalidBonus = "Invalid 'attack_bonus' value";
constexpr const char* kBothBonusAndHandicap =
    "Both 'attack_bonus' and 'attack_handicap' have value";

using item_keys::has;
using item_keys::numberOf;
using item_keys::wholeOf;

int whole(double value) {
    return equipment::clampToInt(value);
}

}  // namespace

double armorPricePerCharge(const Json& json, double price) {
    if (const auto given = numberOf(json, "price_per_q1")) return *given;
    const auto charges = wholeOf(json, "num_defense");
    if (charges && *charges > 0) return std::ceil(price / *charges);
    return 0;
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

    if (has(json, "defense_min")) {
        const auto v = numberOf(json, "defense_min");
        if (!v || *v < 0) {
            print(kCannotLoadMin, source, kInvalidDefenseMin);
            return false;
        }
        defense_min = whole(*v);
    }

    if (has(json, "num_defense")) {
        // A count whose whole part is 0 would be a worn-out piece.
        const auto v = numberOf(json, "num_defense");
        if (!v || whole(*v) == 0) {
            print(kCannotLoad, source, kInvalidNumDefense);
            return false;
        }
        // Every rule reads a count below -1 as unlimited; stored as -1 it
        // also survives the save, whose override refuses counts below -1.
        num_defense = *v < -1 ? -1 : whole(*v);
    }

    double handicap = 0;
    double bonus = 0;
    if (has(json, "attack_handicap")) {
        const auto v = numberOf(json, "attack_handicap");
        if (!v || *v < 0) {
            print(kCannotLoad, source, kInvalidHandicap);
            return false;
        }
        handicap = *v;
        attack_handicap = whole(*v);
    }
    if (has(json, "attack_bonus")) {
        const auto v = numberOf(json, "attack_bonus");
        if (!v || *v < 0) {
            print(kCannotLoad, source, kInvalidBonus);
            return false;
        }
        bonus = *v;
        attack_bonus = whole(*v);
    }
    if (handicap > 0 && bonus > 0) {
        print(kCannotLoad, source, kBothBonusAndHandicap);
        return false;
    }
    return true;
}

std::optional<bool> ArmorFields::applyOverrides(const Json& overrides,
                                                const std::string& baseClassId) {
    bool variation = false;

    if (const auto v = wholeOf(overrides, "level"); v && *v != 0) level = *v;

    if (const auto v = numberOf(overrides, "defense"); v && *v > 0 && *v != defense) {
        defense = whole(*v);
        variation = true;
    }
    if (const auto v = numberOf(overrides, "defense_min"); v && *v > 0 && *v != defense_min) {
        defense_min = whole(*v);
        variation = true;
    }
    if (const auto v = numberOf(overrides, "num_defense")) {
        if (*v < -1) {
            print(kCannotRez, baseClassId, kInvalidNumDefense);
            return std::nullopt;
        }
        num_defense = whole(*v);
    }
    if (const auto v = numberOf(overrides, "attack_handicap"); v && *v != attack_handicap) {
        if (*v < 0) {
            print(kCannotRez, baseClassId, kInvalidHandicap);
            return std::nullopt;
        }
        attack_handicap = whole(*v);
        if (*v > 0) attack_bonus = 0;
        variation = true;
    }
    if (const auto v = numberOf(overrides, "attack_bonus"); v && *v != attack_bonus) {
        if (*v < 0) {
            print(kCannotRez, baseClassId, kInvalidBonus);
            return std::nullopt;
        }
        attack_bonus = whole(*v);
        if (*v > 0) attack_handicap = 0;
        variation = true;
    }
    return variation;
}

void ArmorFields::writeSaveKeys(Json& out) const {
    out["defense"] = defense;
    out["num_defense"] = num_defense;
    out["attack_handicap"] = attack_handicap;
    out["attack_bonus"] = attack_bonus;
    out["level"] = level;
}

}  // namespace cragholm

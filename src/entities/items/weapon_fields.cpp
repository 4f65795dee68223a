#include "entities/items/weapon_fields.hpp"

#include <cmath>

#include "core/log.hpp"
#include "core/paths.hpp"
#include "entities/items/armor_kind.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/items/item_keys.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

// Log texts of weapons, as the game has always written them.
constexpr const char* kCannotLoad = "Cannot Load Weapon Class source:";
constexpr const char* kCannotRez = "Cannot Rez Weapon Class:";
constexpr const char* kInvalidAttack = "Invalid 'attack' value";
constexpr const char* kInvalidAttackMin = "Invalid 'attack_min' value";
constexpr const char* kInvalidNumAttack = "Invalid 'num_attack' value";
constexpr const char* kInvalidHandicap = "Invalid 'defense_handicap' value";
constexpr const char* kInvalidBonus = "Invalid 'defense_bonus' value";
constexpr const char* kBothBonusAndHandicap =
    "Both 'defense_bonus' and 'defense_handicap' have value";
constexpr const char* kInvalidRange = "Invalid 'range' value";
constexpr const char* kRangeTooHighDefinition = "Attack range too hight";
constexpr const char* kRangeTooHighOverride = "Attack range too high";
constexpr const char* kSoundNotFound = "Sound not found";

constexpr double kMaxRange = 1000;

using item_keys::has;
using item_keys::numberOf;
using item_keys::wholeOf;

int whole(double value) {
    return equipment::clampToInt(value);
}

}  // namespace

double weaponPricePerCharge(const Json& json, double price, double defaultPricePerCharge) {
    if (const auto given = numberOf(json, "price_per_q1")) return *given;
    const auto charges = wholeOf(json, "num_attack");
    if (charges && *charges > 0) return std::ceil(price / *charges);
    if (charges && *charges == 0) return defaultPricePerCharge;
    return 0;
}

bool WeaponFields::readDefinitionKeys(const Json& json, const std::string& source,
                                      const std::string& resourcesPath) {
    // The rules judge the numbers as written; the fields keep their whole part.
    level = wholeOf(json, "level").value_or(0);

    const auto attackValue = numberOf(json, "attack");
    if (!attackValue || !(*attackValue > 0)) {
        print(kCannotLoad, source, kInvalidAttack);
        return false;
    }
    attack = whole(*attackValue);

    if (has(json, "attack_min")) {
        const auto v = numberOf(json, "attack_min");
        if (!v || *v < 0) {
            print(kCannotLoad, source, kInvalidAttackMin);
            return false;
        }
        attack_min = whole(*v);
    }

    if (has(json, "num_attack")) {
        const auto v = numberOf(json, "num_attack");
        if (!v || *v < -1) {
            print(kCannotLoad, source, kInvalidNumAttack);
            return false;
        }
        num_attack = whole(*v);
    }

    double handicap = 0;
    double bonus = 0;
    if (has(json, "defense_handicap")) {
        const auto v = numberOf(json, "defense_handicap");
        if (!v || *v < 0) {
            print(kCannotLoad, source, kInvalidHandicap);
            return false;
        }
        handicap = *v;
        defense_handicap = whole(*v);
    }
    if (has(json, "defense_bonus")) {
        const auto v = numberOf(json, "defense_bonus");
        if (!v || *v < 0) {
            print(kCannotLoad, source, kInvalidBonus);
            return false;
        }
        bonus = *v;
        defense_bonus = whole(*v);
    }
    if (handicap > 0 && bonus > 0) {
        print(kCannotLoad, source, kBothBonusAndHandicap);
        return false;
    }

    const auto rangeValue = numberOf(json, "range");
    if (!rangeValue || !(*rangeValue > 0)) {
        print(kCannotLoad, source, kInvalidRange);
        return false;
    }
    if (*rangeValue > kMaxRange) {
        print(kCannotLoad, source, kRangeTooHighDefinition);
        return false;
    }
    range = *rangeValue;

    const std::string soundId = text(json, "sound_id");
    if (!soundId.empty()) {
        const std::string path =
            add_trailing_slash(resourcesPath) + "common/Common/sounds/attack_" + soundId + ".ogg";
        // The id names one file of the sounds folder: a path in it is no sound.
        if (!isSafePathComponent(soundId) || !host::fileSystem().exists(path)) {
            print(kCannotLoad, path, kSoundNotFound, soundId);
            return false;
        }
        sound_id = soundId;
        // The fight plays `sound` when set: point it at the checked file.
        sound = "common/attack_" + soundId;
    }
    return true;
}

std::optional<bool> WeaponFields::applyOverrides(const Json& overrides,
                                                 const std::string& baseClassId,
                                                 std::set<std::string>& restrictedKinds) {
    bool variation = false;

    if (const auto v = wholeOf(overrides, "level"); v && *v != 0) level = *v;

    if (const auto v = numberOf(overrides, "attack"); v && *v > 0 && *v != attack) {
        attack = whole(*v);
        variation = true;
    }
    if (const auto v = numberOf(overrides, "attack_min"); v && *v > 0 && *v != attack_min) {
        attack_min = whole(*v);
        variation = true;
    }
    if (const auto v = numberOf(overrides, "num_attack")) {
        if (*v < -1) {
            print(kCannotRez, baseClassId, kInvalidNumAttack);
            return std::nullopt;
        }
        num_attack = whole(*v);
    }

    if (const Json& kinds = member(overrides, "armor_kind_restriction"); kinds.is_array()) {
        // The list differs from the current kinds as given; only its armour
        // kind names are kept.
        std::set<std::string> listed;
        bool onlyKindNames = true;
        for (const auto& entry : kinds) {
            if (entry.is_string() && findArmorKind(entry.get<std::string>()))
                listed.insert(entry.get<std::string>());
            else
                onlyKindNames = false;
        }
        if (!onlyKindNames || listed != restrictedKinds) {
            restrictedKinds = std::move(listed);
            variation = true;
        }
    }

    if (const auto v = numberOf(overrides, "defense_handicap"); v && *v != defense_handicap) {
        if (*v < 0) {
            print(kCannotRez, baseClassId, kInvalidHandicap);
            return std::nullopt;
        }
        defense_handicap = whole(*v);
        if (*v > 0) defense_bonus = 0;
        variation = true;
    }
    if (const auto v = numberOf(overrides, "defense_bonus"); v && *v != defense_bonus) {
        if (*v < 0) {
            print(kCannotRez, baseClassId, kInvalidBonus);
            return std::nullopt;
        }
        defense_bonus = whole(*v);
        if (*v > 0) defense_handicap = 0;
        variation = true;
    }

    if (const auto v = numberOf(overrides, "range"); v && *v > 0 && *v != range) {
        if (*v > kMaxRange) {
            print(kCannotRez, baseClassId, kRangeTooHighOverride);
            return std::nullopt;
        }
        range = *v;
        variation = true;
    }

    if (const Json& id = member(overrides, "sound_id"); id.is_string()) {
        const auto value = id.get<std::string>();
        if (!sound_id || *sound_id != value) {
            sound_id = value;
            if (!value.empty()) sound = value;
            variation = true;
        }
    }
    return variation;
}

void WeaponFields::writeSaveKeys(Json& out) const {
    out["attack"] = attack;
    out["num_attack"] = num_attack;
    out["defense_handicap"] = defense_handicap;
    out["defense_bonus"] = defense_bonus;
    out["level"] = level;
    out["range"] = item_keys::numberJson(range);
}

}  // namespace cragholm

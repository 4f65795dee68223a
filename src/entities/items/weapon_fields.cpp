/*
 * Reads a weapon's own keys from a definition, changes them on an instance through overrides, and
 * writes them to a save. Keys that armour has too go through the equipment helpers, which get the
 * weapon's key names and log texts from one table, kKeys; range, sound and armour kind restriction
 * are handled here. Both readers stop at the first invalid key after logging it, and values set
 * before that point stay set, so a caller must drop the record or instance on failure.
 */
#include "entities/items/weapon_fields.hpp"

#include "core/log.hpp"
#include "core/paths.hpp"
#include "entities/items/armor_kind.hpp"
#include "entities/items/equipment_keys.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/items/item_keys.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

// Log texts of weapons, as the game has always written them.
constexpr const char* kCannotLoad = "Cannot Load Weapon Class source:";
constexpr const char* kCannotRez = "Cannot Rez Weapon Class:";
constexpr const char* kInvalidAttack = "Invalid 'attack' value";
constexpr const char* kInvalidRange = "Invalid 'range' value";
constexpr const char* kRangeTooHighDefinition = "Attack range too hight";
constexpr const char* kRangeTooHighOverride = "Attack range too high";
constexpr const char* kSoundNotFound = "Sound not found";

// The keys and texts a weapon shares with armour.
constexpr equipment::PieceKeys kKeys{
    .main = "attack",
    .minimum = "attack_min",
    .charges = "num_attack",
    .bonus = "defense_bonus",
    .handicap = "defense_handicap",
    .cannotLoad = kCannotLoad,
    .cannotLoadMinimum = kCannotLoad,
    .cannotRez = kCannotRez,
    .invalidMinimum = "Invalid 'attack_min' value",
    .invalidCharges = "Invalid 'num_attack' value",
    .invalidBonus = "Invalid 'defense_bonus' value",
    .invalidHandicap = "Invalid 'defense_handicap' value",
    .bothBonusAndHandicap = "Both 'defense_bonus' and 'defense_handicap' have value",
};

// Equal to Weapon::maxRange in weapon.hpp; the two are separate constants, so a change to one must
// be made to the other.
constexpr double kMaxRange = 1000;

using item_keys::has;
using item_keys::numberOf;
using item_keys::wholeOf;

int whole(double value) {
    return equipment::clampToInt(value);
}

}  // namespace

double weaponPricePerCharge(const Json& json, double price, double defaultPricePerCharge) {
    return equipment::pricePerCharge(json, price, kKeys.charges, defaultPricePerCharge);
}

bool WeaponFields::readDefinitionKeys(const Json& json, const std::string& source,
                                      const std::string& resourcesPath) {
    // The rules judge the numbers as written; the fields keep their whole part.
    level = wholeOf(json, "level").value_or(0);

    // Attack has no default, so a definition without it is refused. The negated comparison also
    // refuses NaN, which a plain test for zero or less would let through.
    const auto attackValue = numberOf(json, "attack");
    if (!attackValue || !(*attackValue > 0)) {
        print(kCannotLoad, source, kInvalidAttack);
        return false;
    }
    attack = whole(*attackValue);

    if (!equipment::readMinimum(json, source, kKeys, attack_min)) return false;

    // Without the key the field keeps its default of -1, unlimited charges. When the key is there
    // it must yield a number of at least -1, so -1 and 0 are both accepted and -2 is refused.
    if (has(json, "num_attack")) {
        const auto v = numberOf(json, "num_attack");
        if (!v || *v < -1) {
            print(kCannotLoad, source, kKeys.invalidCharges);
            return false;
        }
        num_attack = whole(*v);
    }

    if (!equipment::readBonusAndHandicap(json, source, kKeys, defense_bonus, defense_handicap))
        return false;

    // Range is required and must lie above 0 and at most 1000: 1000 passes, 1000.5 is refused.
    // Unlike attack, it keeps its fraction.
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
        // With the root "res" and the id "axe" the file is
        // "res/common/Common/sounds/attack_axe.ogg", and the sound to play becomes
        // "common/attack_axe". The id is tested as a path component first, so the file system
        // isn't asked about an id that fails that test.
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
    const auto counts = equipment::overrideLevelMainAndCharges(
        overrides, baseClassId, kKeys,
        {.level = level, .main = attack, .minimum = attack_min, .charges = num_attack});
    if (!counts) return std::nullopt;
    bool variation = *counts;

    // Sets are compared, so order and repeats don't matter: a list naming the one current kind
    // twice changes nothing. An entry that is no armour kind makes a variation even when the kept
    // names equal the current ones. An empty list lifts an existing restriction.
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

    const auto side = equipment::overrideBonusAndHandicap(overrides, baseClassId, kKeys,
                                                          defense_bonus, defense_handicap);
    if (!side) return std::nullopt;
    if (*side) variation = true;

    // A range of 0 or less, or one equal to the current range, is ignored here, whereas a
    // definition with such a low range is refused. Only a range above the maximum makes the
    // override fail.
    if (const auto v = numberOf(overrides, "range"); v && *v > 0 && *v != range) {
        if (*v > kMaxRange) {
            print(kCannotRez, baseClassId, kRangeTooHighOverride);
            return std::nullopt;
        }
        range = *v;
        variation = true;
    }

    // An override id is stored without looking for its file. An empty id replaces sound_id but
    // leaves the sound to play as it was.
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
    equipment::writeSaveKeys(out, kKeys,
                             {.main = attack,
                              .charges = num_attack,
                              .handicap = defense_handicap,
                              .bonus = defense_bonus,
                              .level = level});
    out["range"] = item_keys::numberJson(range);
}

}  // namespace cragholm

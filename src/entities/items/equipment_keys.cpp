#include "entities/items/equipment_keys.hpp"

#include <cmath>

#include "core/log.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/items/item_keys.hpp"

namespace cragholm::equipment {

namespace {

using item_keys::has;
using item_keys::numberOf;
using item_keys::wholeOf;

// Reads an optional definition key that must be a number 0 or more: keeps
// its whole part in `field` and answers the value as written (0 when
// absent). Answers nothing after logging `prefix`, the source and `reason`
// when the value is not such a number.
std::optional<double> readNonNegative(const Json& json, const char* key, const std::string& source,
                                      const char* prefix, const char* reason, int& field) {
    if (!has(json, key)) return 0.0;
    const auto v = numberOf(json, key);
    if (!v || *v < 0) {
        print(prefix, source, reason);
        return std::nullopt;
    }
    field = clampToInt(*v);
    return *v;
}

// Takes an override whose whole part (what the field keeps) is above 0 and
// differs from the field; answers whether it was taken (a variation). Judged
// on what is kept, a value the save writes back passes again: 0.5 is no
// attack of 0 that the next restore would refuse.
bool overridePositive(const Json& overrides, const char* key, int& field) {
    const auto v = numberOf(overrides, key);
    if (!v) return false;
    const int kept = clampToInt(*v);
    if (kept <= 0 || kept == field) return false;
    field = kept;
    return true;
}

// Takes a side override (handicap or bonus) when it differs from the field;
// one above 0 clears `other`. Answers whether it was taken, or nothing after
// logging when it is below 0.
std::optional<bool> overrideSide(const Json& overrides, const char* key,
                                 const std::string& baseClassId, const char* prefix,
                                 const char* reason, int& field, int& other) {
    const auto v = numberOf(overrides, key);
    if (!v) return false;
    if (*v < 0) {
        print(prefix, baseClassId, reason);
        return std::nullopt;
    }
    // Judged on the whole part the field keeps, so that 0.5 neither counts
    // as a change nor clears the other side.
    const int kept = clampToInt(*v);
    if (kept == field) return false;
    field = kept;
    if (kept > 0) other = 0;
    return true;
}

}  // namespace

bool readMinimum(const Json& json, const std::string& source, const PieceKeys& keys, int& minimum) {
    return readNonNegative(json, keys.minimum, source, keys.cannotLoadMinimum, keys.invalidMinimum,
                           minimum)
        .has_value();
}

bool readBonusAndHandicap(const Json& json, const std::string& source, const PieceKeys& keys,
                          int& bonus, int& handicap) {
    const auto handicapValue = readNonNegative(json, keys.handicap, source, keys.cannotLoad,
                                               keys.invalidHandicap, handicap);
    if (!handicapValue) return false;
    const auto bonusValue =
        readNonNegative(json, keys.bonus, source, keys.cannotLoad, keys.invalidBonus, bonus);
    if (!bonusValue) return false;
    // Judged as written: a handicap of 0.5 still keeps a bonus out.
    if (*handicapValue > 0 && *bonusValue > 0) {
        print(keys.cannotLoad, source, keys.bothBonusAndHandicap);
        return false;
    }
    return true;
}

std::optional<bool> overrideLevelMainAndCharges(const Json& overrides,
                                                const std::string& baseClassId,
                                                const PieceKeys& keys, const PieceValues& piece) {
    bool variation = false;

    if (const auto v = wholeOf(overrides, "level"); v && *v != 0) piece.level = *v;

    if (overridePositive(overrides, keys.main, piece.main)) variation = true;
    if (overridePositive(overrides, keys.minimum, piece.minimum)) variation = true;

    if (const auto v = numberOf(overrides, keys.charges)) {
        if (*v < -1) {
            print(keys.cannotRez, baseClassId, keys.invalidCharges);
            return std::nullopt;
        }
        piece.charges = clampToInt(*v);
    }
    return variation;
}

std::optional<bool> overrideBonusAndHandicap(const Json& overrides, const std::string& baseClassId,
                                             const PieceKeys& keys, int& bonus, int& handicap) {
    const auto handicapTaken = overrideSide(overrides, keys.handicap, baseClassId, keys.cannotRez,
                                            keys.invalidHandicap, handicap, bonus);
    if (!handicapTaken) return std::nullopt;
    const auto bonusTaken = overrideSide(overrides, keys.bonus, baseClassId, keys.cannotRez,
                                         keys.invalidBonus, bonus, handicap);
    if (!bonusTaken) return std::nullopt;
    return *handicapTaken || *bonusTaken;
}

void writeSaveKeys(Json& out, const PieceKeys& keys, const SavedPiece& piece) {
    out[keys.main] = piece.main;
    out[keys.charges] = piece.charges;
    out[keys.handicap] = piece.handicap;
    out[keys.bonus] = piece.bonus;
    out["level"] = piece.level;
}

double pricePerCharge(const Json& json, double price, const char* chargesKey, double wornOutPrice) {
    if (const auto given = numberOf(json, "price_per_q1")) return *given;
    const auto charges = wholeOf(json, chargesKey);
    if (charges && *charges > 0) return std::ceil(price / *charges);
    if (charges && *charges == 0) return wornOutPrice;
    return 0;
}

}  // namespace cragholm::equipment

#pragma once
// The keys that weapons and armour read, override and save alike.
//
// The two are twins: a piece has a main value (a weapon's attack, an
// armour's defense) with its minimum, a charge count, and a side bonus or
// handicap on the other value. Each class names its keys and log texts in a
// PieceKeys and hands its own fields over as PieceValues; the rules that
// really differ (the main value's and the charges' definition checks, a
// weapon's range and sound, an armour's kind) stay with the class.
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm::equipment {

// The key names and log texts of one class.
struct PieceKeys {
    const char* main;      // "attack" / "defense"
    const char* minimum;   // "attack_min" / "defense_min"
    const char* charges;   // "num_attack" / "num_defense"
    const char* bonus;     // "defense_bonus" / "attack_bonus"
    const char* handicap;  // "defense_handicap" / "attack_handicap"

    const char* cannotLoad;         // prefix of a refused definition key
    const char* cannotLoadMinimum;  // prefix of a refused minimum (armour has its own)
    const char* cannotRez;          // prefix of a refused override
    const char* invalidMinimum;
    const char* invalidCharges;
    const char* invalidBonus;
    const char* invalidHandicap;
    const char* bothBonusAndHandicap;
};

// The level, main value, minimum and charges of one piece, by reference.
struct PieceValues {
    int& level;
    int& main;
    int& minimum;
    int& charges;
};

// The shared fields of one piece as the save writes them.
struct SavedPiece {
    int main;
    int charges;
    int handicap;
    int bonus;
    int level;
};

// Reads the definition's minimum, when present: a number 0 or more, kept as
// its whole part. Logs the reason and answers false when it is not.
bool readMinimum(const Json& json, const std::string& source, const PieceKeys& keys, int& minimum);

// Reads the definition's handicap and then its bonus, when present: each a
// number 0 or more, kept as its whole part; both above 0 (as written) are
// refused. Logs the reason and answers false on a refusal.
bool readBonusAndHandicap(const Json& json, const std::string& source, const PieceKeys& keys,
                          int& bonus, int& handicap);

// Applies the overrides of the level (when not 0), the main value and the
// minimum (when their whole part is above 0 and different: a variation) and
// the charges (below -1 refused), in that order. Answers whether one made a variation, or
// nothing (after logging) on a refusal.
std::optional<bool> overrideLevelMainAndCharges(const Json& overrides,
                                                const std::string& baseClassId,
                                                const PieceKeys& keys, const PieceValues& piece);

// Applies the overrides of the handicap and then the bonus (each when its
// whole part differs: a variation; below 0 refused); one whose whole part is
// above 0 clears the other, so
// a bonus and a handicap given together leave the bonus. Answers whether one
// made a variation, or nothing (after logging) on a refusal.
std::optional<bool> overrideBonusAndHandicap(const Json& overrides, const std::string& baseClassId,
                                             const PieceKeys& keys, int& bonus, int& handicap);

// Adds the shared save keys: main value, charges, handicap, bonus, level.
void writeSaveKeys(Json& out, const PieceKeys& keys, const SavedPiece& piece);

// The price of one charge of a definition, computed while the inventory item
// component reads it: `price_per_q1` when given; else the price over the
// charges, rounded up; else for a worn-out definition (0 charges)
// `wornOutPrice`; else 0.
double pricePerCharge(const Json& json, double price, const char* chargesKey, double wornOutPrice);

}  // namespace cragholm::equipment

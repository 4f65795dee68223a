#pragma once
// An armour piece's own fields and the rules that read, override and save
// them; the twin of WeaponFields, with defense in the place of attack.
#include <optional>
#include <string>

#include "core/json.hpp"
#include "entities/items/armor_kind.hpp"

namespace cragholm {

struct ArmorFields {
    std::string kind;         // one of the six kind names
    int level = 0;            // upgrades applied so far, 0 to 10
    int defense = 0;          // defense dice added to the hero's own
    int defense_min = 0;      // least defense points a parry scores
    int num_defense = -1;     // charges: -1 unlimited, 0 worn out, above 0 charges left
    int attack_bonus = 0;     // attack added while the piece has charges
    int attack_handicap = 0;  // attack taken away while the piece is worn

    // True unless the piece is worn out.
    bool canDefend() const { return num_defense != 0; }

    // The kind record (null only before a definition was read).
    const ArmorKind* kindRecord() const { return findArmorKind(kind); }

    // Reads the piece's own definition keys (after the components'). Logs the
    // reason and answers false when a key is invalid. Charges below -1 are
    // stored as -1 (unlimited), so that the saved piece restores.
    bool readDefinitionKeys(const Json& json, const std::string& source);

    // Applies the piece's own override keys to an instance, in order. Answers
    // whether one of them makes the instance a class variation, or nothing
    // (after logging) when an override is invalid. The kind is never
    // overridden.
    std::optional<bool> applyOverrides(const Json& overrides, const std::string& baseClassId);

    // Adds the piece's own save keys (not the kind nor defense_min: those
    // come back from the definition).
    void writeSaveKeys(Json& out) const;
};

// The price of one charge of an armour definition, computed while the
// inventory item component reads it: `price_per_q1` when given; else the
// price over the charges, rounded up; else 0.
double armorPricePerCharge(const Json& json, double price);

}  // namespace cragholm

#pragma once
// A weapon's own fields and the rules that read, override and save them.
// The components' fields (name, price, weight, ...) live beside these in the
// `Weapon` record; this part knows only what is particular to weapons.
#include <optional>
#include <set>
#include <string>

#include "core/json.hpp"

namespace cragholm {

struct WeaponFields {
    int level = 0;                        // upgrades applied so far, 0 to 10
    int attack = 0;                       // attack dice added to the hero's own
    int attack_min = 0;                   // least attack points an attack scores
    int num_attack = -1;                  // charges: -1 unlimited, 0 worn out, above 0 attacks left
    int defense_bonus = 0;                // defense added while the weapon has charges
    int defense_handicap = 0;             // defense taken away while the weapon is selected
    double range = 0;                     // stored and saved; no rule reads it
    std::optional<std::string> sound_id;  // attack sound: "attack_<sound_id>" of the common package
    // Sound id the fight plays for the attacks, when set: "common/attack_<id>"
    // for a definition's checked sound_id, the bare id of a sound_id override.
    std::optional<std::string> sound;

    // True unless the weapon is worn out.
    bool canAttack() const { return num_attack != 0; }

    // Reads the weapon's own definition keys (after the components'). Logs
    // the reason and answers false when a key is invalid. `resourcesPath` is
    // the resource root, where the attack sound must exist.
    bool readDefinitionKeys(const Json& json, const std::string& source,
                            const std::string& resourcesPath);

    // Applies the weapon's own override keys to an instance, in order. Answers
    // whether one of them makes the instance a class variation, or nothing
    // (after logging) when an override is invalid. `restrictedKinds` is the
    // item's armour kind restriction.
    std::optional<bool> applyOverrides(const Json& overrides, const std::string& baseClassId,
                                       std::set<std::string>& restrictedKinds);

    // Adds the weapon's own save keys.
    void writeSaveKeys(Json& out) const;
};

// The price of one charge of a weapon definition, computed while the
// inventory item component reads it: `price_per_q1` when given; else the
// price over the charges, rounded up; else for a worn-out definition the
// tuning value `default_price_per_q1` of "Weapon"; else 0.
double weaponPricePerCharge(const Json& json, double price, double defaultPricePerCharge);

}  // namespace cragholm

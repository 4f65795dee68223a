#pragma once
// Magic item summaries: what a potion or spell is good for, as counts and
// amounts over its magic records. The fight uses them to sort a monster's
// potions and spells into attack, defense, mind and healing groups.
#include <optional>
#include <string>

namespace cragholm {

class Entity;

struct MagicItemInfo {
    int attack = 0;               // effects that harm the enemy
    double attack_points = 0;     // attack gained by itself plus attack taken from the enemy
    int defense = 0;              // effects that strengthen itself
    double defense_points = 0;    // defense gained by itself plus defense taken from the enemy
    int mind = 0;                 // effects that restore its own mind
    double mind_points = 0;       // mind restored
    bool mind_minus = false;      // an effect lowers the enemy's mind
    int healing = 0;              // effects that restore its own body
    double healing_points = 0;    // body restored
    bool immunity_magic = false;  // an effect makes itself immune to magic
    bool paralize = false;        // an effect paralyses the enemy
    double speed_points = 0;      // attack speed gained by itself

    bool operator==(const MagicItemInfo&) const = default;
};

// The maxima of the entity the summary is made for, for the effects that
// restore everything.
struct MagicInfoMaxima {
    double body_max = 0;
    double mind_max = 0;
};

// Adds one magic record to a summary. `subject` is the record's subject as
// written ("Self" and "Enemy" are resolved here), `quantity` its quantity
// as defined (not scaled by the caster's mind).
void addToMagicItemInfo(MagicItemInfo& info, const std::string& subject, const std::string& effect,
                        double quantity, const std::string& ownClass, const std::string& enemyClass,
                        const std::optional<MagicInfoMaxima>& own);

// The summary of a list of magic records, in order.
template <class Records>
MagicItemInfo summarizeMagicRecords(const Records& records, const std::string& ownClass,
                                    const std::string& enemyClass,
                                    const std::optional<MagicInfoMaxima>& own) {
    MagicItemInfo info;
    for (const auto& record : records)
        addToMagicItemInfo(info, record.subject, record.effect, record.quantity, ownClass,
                           enemyClass, own);
    return info;
}

// The registry's `getMagicItemInfo` (game_entity_mgr.hpp) summarises a
// potion or spell with summarizeMagicRecords.

}  // namespace cragholm

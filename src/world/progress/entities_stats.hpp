#pragma once
// Statistics: counters of what the player did, at three levels.
//   - `EntitiesStats`: gold found, entity counters (entity class -> package
//     -> class id -> count) and action counters. A running quest keeps one;
//     the player keeps one over all heroes (player_stats.json).
//   - `DungeonPackageStats`: the totals of one campaign package plus one
//     `EntitiesStats` per quest of it.
//   - `HeroStats`: the hero's totals plus one `DungeonPackageStats` per
//     package, saved in the hero's file.
// The derived records' addGold / addQuantity take the package and quest ids
// first and count on every level they hold; `totals()` gives the base record
// when only the totals are meant (items used outside a quest).
// Counters are positive: one never incremented is absent, never 0.
#include <map>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm {

// The vocabulary of counted actions; each id is its own name.
namespace HeroAction {
inline constexpr const char* open_door = "open_door";
inline constexpr const char* open_secretdoor = "open_secretdoor";
inline constexpr const char* talk_npc = "talk_npc";
inline constexpr const char* find_key = "find_key";
inline constexpr const char* trap_jump = "trap_jump";
inline constexpr const char* trap_disarm = "trap_disarm";
inline constexpr const char* mission_completed = "mission_completed";
inline constexpr const char* resurrect = "resurrect";
}  // namespace HeroAction

class EntitiesStats {
  public:
    // class id -> count
    using ById = std::map<std::string, double>;
    // package id -> counters of that package
    using ByPackage = std::map<std::string, ById>;

    // A record that has absorbed the JSON form (null: an empty record).
    static EntitiesStats fromJSON(const Json& json);

    // Adds the count to the action (created on first use); an absent count
    // or one that is not positive counts as 1.
    void addAction(const std::string& actionId, std::optional<double> actionCount = std::nullopt);
    // Adds a positive amount to the gold; anything else is ignored.
    void addGold(double quantity);
    // Adds a positive quantity to the class / package / class id counter.
    // Ignored when the class id is empty or the quantity is not positive;
    // an empty package counts as "common".
    void addQuantity(double quantity, const std::string& entityClass,
                     const std::string& entityPackage, const std::string& entityClassId);
    // Adds every counter of the other record.
    void absorb(const EntitiesStats& other);
    // Adds every counter of a JSON form (gold, actions, entities); null does
    // nothing. Values of the wrong shape are skipped.
    void absorb(const Json& json);
    // Only the gold and the entity counters (not the actions).
    void absorbGoldAndEntities(const EntitiesStats& other);

    // `gold`, `entities`, `actions`.
    Json toSaveJSON() const;

    // A counter, 0 when absent (for readers and tests).
    double count(const std::string& entityClass, const std::string& entityPackage,
                 const std::string& entityClassId) const;
    double actionCount(const std::string& actionId) const;

    bool operator==(const EntitiesStats&) const = default;

    double gold = 0;
    std::map<std::string, ByPackage> entities;  // entity class name -> packages
    std::map<std::string, double> actions;      // HeroAction id -> count

  protected:
    Json entitiesJSON() const;
    Json actionsJSON() const;
    void absorbActions(const Json& actions);
    void absorbEntities(const Json& entities);
};

class DungeonPackageStats : public EntitiesStats {
  public:
    static DungeonPackageStats fromJSON(const Json& json);

    EntitiesStats& totals() { return *this; }
    const EntitiesStats& totals() const { return *this; }

    // The quest's record, created empty on first use.
    EntitiesStats& getDungeonStats(const std::string& dungeonClassId);

    // On the package totals, then on the quest's record.
    void addGold(const std::string& dungeonClassId, double quantity);
    void addQuantity(const std::string& dungeonClassId, double quantity,
                     const std::string& entityClass, const std::string& entityPackage,
                     const std::string& entityClassId);
    // A completed quest: the totals, then the quest's record, absorb it.
    void absorbDungeonStats(const std::string& dungeonClassId, const EntitiesStats& dungeonStats);

    // Loads the JSON form: the actions into the totals, each quest whole
    // into its record; the totals' gold and entities become the sums over
    // the quests, which are also returned. Null: nothing, no result.
    std::optional<EntitiesStats> absorb(const Json& json);

    // `actions`, `dungeons` (the totals' gold and entities are not written).
    Json toSaveJSON() const;

    bool operator==(const DungeonPackageStats&) const = default;

    std::map<std::string, EntitiesStats> dungeons;  // dungeon class id -> quest record
};

class HeroStats : public EntitiesStats {
  public:
    static HeroStats fromJSON(const Json& json);

    EntitiesStats& totals() { return *this; }
    const EntitiesStats& totals() const { return *this; }

    // The package's record, created empty on first use.
    DungeonPackageStats& getDungeonPackageStats(const std::string& dungeonPackageId);

    // On the hero totals, then on the package's record (its totals, then
    // the quest's record).
    void addGold(const std::string& dungeonPackageId, const std::string& dungeonClassId,
                 double quantity);
    void addQuantity(const std::string& dungeonPackageId, const std::string& dungeonClassId,
                     double quantity, const std::string& entityClass,
                     const std::string& entityPackage, const std::string& entityClassId);
    // After a completed quest: the hero totals absorb it, then the package.
    void absorbDungeonStats(const std::string& dungeonPackageId, const std::string& dungeonClassId,
                            const EntitiesStats& dungeonStats);

    // Loads the JSON form: the totals as saved, each package by its rule.
    void absorb(const Json& json);

    // `gold`, `entities`, `actions`, `dungeon_packages`.
    Json toSaveJSON() const;

    bool operator==(const HeroStats&) const = default;

    std::map<std::string, DungeonPackageStats> dungeon_packages;
};

// The player's record: read from `playerStatsFilename` (missing or empty:
// an empty record; unreadable, not JSON or not a record: an empty record,
// and the file is kept aside as "<file>.corrupt", numbered, logged) ...
EntitiesStats loadPlayerStats();
// ... and written whole over it (atomically). Logs "Saved Player Stats,
// success?" with the outcome, which it returns.
bool savePlayerStats(const EntitiesStats& stats);

}  // namespace cragholm

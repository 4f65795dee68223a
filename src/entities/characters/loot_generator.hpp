#pragma once
// The loot generator: the weighted loot tables of "resources/loot_tables.json"
// (patched by mods) and the rolls on them. It is read once at start-up and
// kept by this module (lootGenerator()); the dungeon drops loot through
// GameEntityMgr::dropItem and does not ask the generator.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "entities/characters/loot.hpp"

namespace cragholm {

// A weight table compiled for rolling: each value with the running total of
// the weights up to it. A roll draws a number from 1 to the total and takes
// the first value whose running total reaches it, so every value comes up
// with its weight over the sum, and nothing is ever as large as the weights.
class WeightTable {
  public:
    // The values of a table {value: weight} with a weight of 1 or more (the
    // whole part of a number); other entries never come up.
    static WeightTable compile(const Json& table);
    // One value, or nothing when no weight is above 0.
    std::optional<std::string> roll() const;
    std::int64_t total() const { return total_; }

  private:
    std::vector<std::pair<std::string, std::int64_t>> cumulative_;
    std::int64_t total_ = 0;
};

class LootGenerator {
  public:
    static constexpr const char* kEntityClass = "LootGenerator";
    static constexpr const char* kFileName = "resources/loot_tables.json";

    // Reads the file (a relative path "resources/..."), without the JSON
    // cache, lets every loaded mod holding that path patch it, and builds
    // the generator; null when the name is empty or the file is missing or
    // empty (logged).
    static std::shared_ptr<LootGenerator> fromJSONFile(const std::string& fileName);
    // Every top-level key of the JSON as read.
    static std::shared_ptr<LootGenerator> fromJSON(const Json& json);

    // One value of a weight table, or nothing.
    static std::optional<std::string> rollOnTable(const Json& table);

    // An entity that always loots and has a loot record: that record.
    // Otherwise a monster's loot from the tables, nothing for anything else.
    std::optional<Loot> getLoot(const Entity* hero, const Entity& entity) const;
    // A record with only `gold`, or nothing (every other outcome is logged).
    std::optional<Loot> getMonsterLoot(const Entity* hero, const MonsterLootTraits& monster) const;
    // Furniture never gets loot from the tables.
    std::optional<Loot> getFurnitureLoot(const Entity* /*hero*/,
                                         const Entity& /*furniture*/) const {
        return std::nullopt;
    }

    // A top-level key, or null.
    const Json& get(const std::string& key) const { return member(values, key.c_str()); }

    std::string entityClass = kEntityClass;
    Json values = Json::object();

  private:
    // The table at values[group][type][level] (or values[group][level] without
    // a type), compiled on its first roll and kept; null when missing.
    const WeightTable* table(const std::string& group, const std::string& type,
                             const std::string& level) const;
    mutable std::map<std::string, WeightTable> compiled_;
};

// The generator read at start-up; null before, or when the file could not be
// read (nothing else depends on it).
const std::shared_ptr<LootGenerator>& lootGenerator();
void setLootGenerator(std::shared_ptr<LootGenerator> generator);
// The start-up step: reads "resources/loot_tables.json" into lootGenerator().
void loadLootGenerator();

}  // namespace cragholm

#pragma once
// Loot: what a monster, a piece of furniture or a non-playing character can
// drop. An entity that carries loot has the `LootCarrier` part: its loot
// record (a door key, gold, and lists of item instances) and the
// `always_loot` flag. GameEntityMgr::loadEntityLoot reads a loot record from
// its JSON; GameEntityMgr::dropItem rolls what the entity drops.
//
// Every item handed out by a drop is an instance of its own, made from the
// instance in the loot list: cutting its charges never reaches the list,
// the definition or another drop.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace cragholm {

class Entity;

// The seven ids a door key may have.
inline constexpr std::array<const char*, 7> kDoorKeyIds = {"dragon", "diamond", "skeleton", "gold",
                                                           "silver", "bronze",  "magic"};
bool isDoorKeyId(std::string_view id);

// The class names of a drop list that are not item classes.
inline constexpr const char* kDoorKeyDropClass = "DungeonDoorKey";
inline constexpr const char* kGoldDropClass = "Gold";

using ItemInstances = std::vector<std::shared_ptr<Entity>>;

// One loot record.
struct Loot {
    std::optional<std::string> key;     // a door key id
    std::optional<long long> gold;      // the most gold; only above 0
    std::optional<long long> gold_min;  // the least gold; only above 0 and below `gold`
    ItemInstances weapons;
    ItemInstances armors;
    ItemInstances spells;
    ItemInstances potions;
    ItemInstances articles;

    // The list of an item kind ("weapons", "armors", "spells", "potions",
    // "articles"); null for any other word.
    const ItemInstances* list(std::string_view kind) const;
    // No key, no gold and no item.
    bool holdsNothing() const;
};

// What the loot tables need to know of a monster (see LootGenerator).
struct MonsterLootTraits {
    std::string baseClassId;
    int width = 1;
    int height = 1;
    bool tagged = false;
    double mind = 0;
    double difficulty_class = 0;
    const Loot* loot = nullptr;
};

// The part of an entity record that carries loot.
class LootCarrier {
  public:
    LootCarrier() = default;
    LootCarrier(const LootCarrier&) = default;
    LootCarrier& operator=(const LootCarrier&) = default;
    virtual ~LootCarrier() = default;

    // A monster answers its traits; other carriers nothing.
    virtual std::optional<MonsterLootTraits> monsterLootTraits() const { return std::nullopt; }

    // Absent: the entity gives nothing. A class's `new` makes an empty one.
    std::optional<Loot> loot = Loot{};
    // The entity drops everything it has, weapons and armour at full charges.
    bool always_loot = false;
};

// One entry of a drop list. `entityClass` is "DungeonDoorKey" (with `key`),
// "Gold" (with `gold`), an item class (with `item`), or absent: the single
// entry of a list that drops nothing.
struct LootDrop {
    static LootDrop doorKey(const std::string& keyId);
    static LootDrop goldAmount(long long amount);
    static LootDrop itemOf(const std::string& itemClass, std::shared_ptr<Entity> instance);

    std::optional<std::string> entityClass;
    std::string key;
    long long gold = 0;
    std::shared_ptr<Entity> item;
};
using DropList = std::vector<LootDrop>;

// The loot carrier part of an entity, or null.
LootCarrier* lootCarrierOf(Entity& entity);
const LootCarrier* lootCarrierOf(const Entity& entity);

}  // namespace cragholm

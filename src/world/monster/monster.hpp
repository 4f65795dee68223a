#pragma once
// The creatures that live on a quest's board, chase the hero and fight it.
// Monster classes are entity definitions of class "Monster"
// (resources/<package>/Monster/<id>.json); the quest loader makes each
// placed monster with `rez`, the quest file's entry being the overrides.
//
// Every monster owns its lists: its spells, potions, loot items and hit
// zones are its own copies, so what a fight does to one monster (spells
// appended, zones changed) never reaches its definition or another monster.
// Its stats under the quest's timed magic are derived on request.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "entities/characters/loot.hpp"
#include "entities/characters/piece_keys.hpp"
#include "entities/registry/entity.hpp"
#include "world/monster/hit_zone.hpp"

namespace cragholm {

class Dungeon;
struct Magic;

class Monster : public EntityOf<Monster>, public LootCarrier {
  public:
    static constexpr const char* kEntityClass = "Monster";
    static constexpr const char* kDefaultDeathStain = "blood_red";
    struct PictureSize {
        int width;
        int height;
    };
    static constexpr PictureSize fullSize{256, 256};
    static constexpr PictureSize boardSize{64, 64};
    static constexpr PictureSize medallionSize{64, 64};

    // --- Definition reading and rez (the registry calls these) -----------
    bool readHeader(const Json& json, const std::string& source) override;
    bool readRest(const Json& json, const std::string& source) override;
    bool hasHeaderStop() const override { return true; }
    std::optional<bool> rezOwn(const Json& overrides) override;
    std::shared_ptr<Entity> unrez() override;
    std::string race() const override { return race_name; }
    std::optional<MonsterLootTraits> monsterLootTraits() const override;

    // A monster instance made from this record with the overrides; null
    // when an override is invalid.
    std::shared_ptr<Monster> rezMonster(const Json& overrides = Json()) const;

    // --- Stats under the quest's timed magic, paralysis and dice ---------
    // Without a dungeon the fields as they are; with one, the timed magic
    // aimed at monsters (of this base class, or of any class) applies.
    int get_attack(const Dungeon* dungeon = nullptr) const;
    int get_defense(const Dungeon* dungeon = nullptr) const;
    int get_attack_speed(const Dungeon* dungeon = nullptr) const;
    int get_attack_speed_max(const Dungeon* = nullptr) const { return attack_speed_max; }
    int get_mind(const Dungeon* dungeon = nullptr) const;
    bool is_paralized(const Dungeon* dungeon = nullptr) const;
    // One black die per point of the `attack` (`defense`) field, whatever
    // the timed magic: the black skulls (shields) rolled.
    int rollAttackDice() const;
    int rollDefenseDice() const;

    // Removes the first entry that is this very record; true when removed.
    bool dropPotion(const Entity* potion);
    bool dropSpell(const Entity* spell);

    // --- Fields -----------------------------------------------------------
    std::optional<double> difficulty_class = 0;
    std::optional<double> quest_level = 0;
    std::string race_name;  // `race` in the current language
    int attack = 0;
    int defense = 0;
    int body = 0;
    int body_max = 0;
    int mind = 0;
    int mind_max = 0;
    int attack_speed = 100;
    int attack_speed_max = 100;
    bool immunity_magic = false;
    bool paralized = false;
    std::optional<std::string> tile_id;
    int fov = 1;
    int attack_range = 1;
    int movement = 1;
    PieceSize size{1, 1};  // rows, columns
    std::vector<HitZone> hitzones;
    std::vector<std::shared_ptr<Entity>> spells;
    std::vector<std::shared_ptr<Entity>> potions;
    EntitySounds sounds;  // `attack`, `defend`, `damaged`, `die`
    Json sound_ids;       // as read, or null
    std::string death_stain_id = kDefaultDeathStain;
    // Set when it died in a gang fight: the one who opened the fight reads
    // from it which monsters of the gang are dead.
    bool dead = false;

  private:
    // Timed magic of the dungeon that applies to this monster, in list order
    // (fn answers false to stop).
    template <class Fn>
    void forEachActiveMagic(const Dungeon* dungeon, Fn&& fn) const;
    int withMagic(int base, const Dungeon* dungeon, const char* plus, const char* minus,
                  int least) const;
    // Makes the items of a `spells` / `potions` list; false (logged) when
    // one cannot be made.
    bool readItems(const Json& list, const char* itemClass,
                   std::vector<std::shared_ptr<Entity>>& out, const std::string& source,
                   bool rezMessages);
    // Gives the instance its own copies of the items it was made with.
    void copyOwnedItems();
};

class MonsterClass : public EntityClass {
  public:
    std::string name() const override { return Monster::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load Monster Class source :";
    }
};

// Installs the monster class in the entity registry.
void registerMonsterClass();

// The monster record of an entity, when it is one.
Monster* monsterOf(Entity* entity);
const Monster* monsterOf(const Entity* entity);

}  // namespace cragholm

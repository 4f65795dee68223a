#pragma once
// The player's character. Hero classes are entity definitions of class
// "Hero" (resources/<package>/Hero/<id>.json); a hero is made from one by
// `rez`, and a saved hero is read back the same way: the save record read
// as a class file (header only) and the hero made from it with the record
// as overrides.
//
// The hero owns its gold, a list of carried items, one worn armour per
// kind and at most one weapon in hand. Its level and its stats under the
// quest's timed magic are derived on request and change nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "entities/characters/npc_action.hpp"
#include "entities/registry/entity.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm {

class Dungeon;
struct WeaponFields;
struct ArmorFields;

// The four game styles; any other text counts as "original".
namespace GameStyle {
inline constexpr const char* original = "original";
inline constexpr const char* nightmare = "nightmare";
inline constexpr const char* almighty = "almighty";
inline constexpr const char* weakling = "weakling";
bool isGameStyle(const std::string& style);
// What the style adds to the quest level of every dungeon.
int questLevelOffset(const std::string& style);
}  // namespace GameStyle

// The answer of Hero::addToInventory.
enum class InventoryAddResult : int {
    NotAddedExistingItem = -1,  // nothing changed; the given item is not kept
    Assimilated = 1,            // gold added, or merged into a similar owned item
    NewItem = 2,                // the given item itself now belongs to the hero
};

// What getAttackDefensePoints answers.
struct AttackDefensePoints {
    int attack = 0;
    int attack_min = 0;
    int defense = 0;
    int defense_min = 0;
    bool operator==(const AttackDefensePoints&) const = default;
};

class Hero : public EntityOf<Hero>, public TaggedItemHolder {
  public:
    static constexpr const char* kEntityClass = "Hero";
    static constexpr const char* GoldEntityClass = "Gold";
    struct PictureSize {
        int width;
        int height;
    };
    static constexpr PictureSize medallionSize{103, 103};
    static constexpr PictureSize fullSize{200, 300};
    static constexpr PictureSize pictoSize{32, 32};
    static constexpr PictureSize boardSize{64, 64};

    // The level curve: 105 levels, mid point 500 upgrade points.
    static constexpr int kMaxLevel = 105;
    static constexpr double kLevelMidPoint = 500;
    static constexpr double kLevelSteepness = 0.0075;
    // The level of a total of upgrade points (spent and unspent).
    static int levelForPoints(double totalPoints);

    // --- Definition reading and rez (the registry calls these) -----------
    bool readHeader(const Json& json, const std::string& source) override;
    bool readRest(const Json& json, const std::string& source) override;
    bool hasHeaderStop() const override { return true; }
    bool isNative() const override { return native; }
    std::optional<bool> rezOwn(const Json& overrides) override;
    void writeSave(Json& out) const override;
    std::shared_ptr<Entity> unrez() override;

    // A hero instance made from this record (a definition or a hero) with
    // the overrides; null when an override is invalid.
    std::shared_ptr<Hero> rezHero(const Json& overrides = Json()) const;

    // --- Level, derived stats and dice ----------------------------------
    // Upgrade points spent (counted against the class header) plus unspent.
    double upgradePointsTotal() const;
    int get_level() const;
    int get_attack(const Dungeon* dungeon = nullptr) const;
    int get_defense(const Dungeon* dungeon = nullptr) const;
    int get_attack_speed(const Dungeon* dungeon = nullptr) const;
    int get_attack_speed_max(const Dungeon* = nullptr) const { return attack_speed_max; }
    int get_mind(const Dungeon* dungeon = nullptr) const;
    bool is_invincible(const Dungeon* dungeon = nullptr) const;
    bool is_invisible(const Dungeon* dungeon = nullptr) const;
    bool is_immune_magic(const Dungeon* dungeon = nullptr) const;
    AttackDefensePoints getAttackDefensePoints(const Entity* weapon, const Dungeon* dungeon,
                                               bool ignoreDungeon = false) const;
    int rollAttackDice(int numDice) const;
    int rollDefenseDice(int numDice) const;

    // --- Inventory ------------------------------------------------------
    // "Gold": adds the amount as given. Any other class: nothing.
    InventoryAddResult addToInventory(const std::string& entityClass, long long amount,
                                      bool debug = false);
    // An item of the five item classes, by its class's rule.
    InventoryAddResult addToInventory(const std::string& entityClass,
                                      const std::shared_ptr<Entity>& item, bool debug = false);
    // Drops every temporary carried item and worn armour.
    void removeTempFromInventory();
    Entity* findItemByClass(const std::string& entityClass, const std::string& classId,
                            const std::string& package = "",
                            const std::optional<std::string>& armorKind = std::nullopt,
                            bool baseClass = false) const;
    Entity* getSimilarItemFromInventory(const std::string& entityClass, const Entity& item,
                                        bool baseClass = false) const;
    // True when the item left the hero; false when some of it is still owned
    // (or it was not owned).
    bool dropItem(Entity& item, std::optional<double> quantity = std::nullopt);
    bool dropItemByTag(const std::string& tag) override;

    // The kinds of the worn armours.
    std::set<std::string> wornArmorKinds() const;

    // --- Regeneration -----------------------------------------------------
    // Adds a second's regeneration: a stamina gain above 0 to `stamina` and
    // the mana gain to `mana`, each capped at its maximum. Gains may hold
    // fractions of a point; stamina and mana stay whole and the fraction
    // short of the next whole point is kept for the next gain, so a refill
    // of half a point a second gives a point every two seconds. A capped
    // value drops its fraction. Answers whether either value changed.
    bool regain(double staminaGain, double manaGain);

    // --- Save file --------------------------------------------------------
    // The save record (see writeSave for the hero's keys).
    Json toSaveJSON() const { return Entity::toSaveJSON(); }
    // Writes the record to the file (atomically). Without a callback: the
    // outcome. With one: false at once; the record is built and written in
    // a coroutine, then the callback gets the hero and the outcome.
    using SaveCallback = std::function<void(std::shared_ptr<Hero>, bool)>;
    bool saveToFile(const std::string& fileName, SaveCallback callback = {});

    using RestoreCallback = std::function<void(std::shared_ptr<Hero>)>;
    // Reads the file without the JSON cache and restores from it. Without a
    // callback the hero or null; with one, null at once and the hero through
    // the callback, from a coroutine.
    static std::shared_ptr<Hero> restoreFromFile(const std::string& fileName,
                                                 RestoreCallback callback = {});
    // The record read as a class header, then `rez` with it as overrides.
    static std::shared_ptr<Hero> restoreFromJSON(const std::string& source, const Json& record);
    // The same; the callback gets the hero (or null) within the call and
    // its answer is returned.
    using RestoreJSONCallback = std::function<std::shared_ptr<Hero>(std::shared_ptr<Hero>)>;
    static std::shared_ptr<Hero> restoreFromJSON(const std::string& source, const Json& record,
                                                 const RestoreJSONCallback& callback);

    // --- Fields -----------------------------------------------------------
    std::optional<std::string> saveId;
    bool native = false;
    bool locked = false;
    Json upgrade = Json::object();  // point type -> {add, cost}
    int attack = 0;
    int defense = 0;
    int attack_speed = 100;
    int attack_speed_max = 100;
    int body = 0;
    int body_max = 0;
    int mind = 0;
    int mind_max = 0;
    int stamina = 350;
    int stamina_max = 350;
    int mana = 0;
    int mana_max = 0;
    // What regeneration gave of the next whole point of stamina and mana, in
    // [0, 1) (see regain). Not saved: the files hold whole points.
    double staminaFraction = 0;
    double manaFraction = 0;
    long long gold = 0;
    HeroStats stats;
    bool permadeath = false;
    bool monsters_possessed = false;
    std::string game_style = GameStyle::original;
    std::optional<std::string> tile_id;
    int fov = 1;
    // A fight runs (set and cleared by the dungeon scene; never saved).
    bool fighting = false;
    int fov_max = 1;
    int weight_max = 0;
    std::shared_ptr<Entity> selectedWeapon;
    std::map<std::string, std::shared_ptr<Entity>> armors;  // kind -> worn armour
    std::vector<std::shared_ptr<Entity>> inventory;
    std::map<std::string, std::string> sounds;  // attack, defend, die, damaged
    Json sound_ids;                             // as read, or null
    std::map<std::string, long long> dungeons_completed;
    std::set<std::string> achievements_completed;
    long long upgrade_points = 0;
    std::optional<int> attack_range;
    std::optional<int> movement;

    // Item entries of the hero's record whose definition did not load (its
    // mod removed or broken), kept as they were read and written back at
    // every save, so that each item returns once its definition loads
    // again. Only the record's reader fills them and only its writer reads
    // them; the rules of play never see them.
    struct UnresolvedItems {
        std::vector<Json> carried;         // entries of "inventory", with their entityClass
        std::map<std::string, Json> worn;  // armour kind -> entry of "armors"
    };
    UnresolvedItems unresolvedItems;

  private:
    // Timed magic of the dungeon that applies to this hero, in list order.
    template <class Fn>
    void forEachActiveMagic(const Dungeon* dungeon, Fn&& fn) const;
    bool hasActiveEffect(const Dungeon* dungeon, const char* effect) const;
    int withMagic(int base, const Dungeon* dungeon, const char* plus, const char* minus) const;

    // Fills the armour slots from an `armors` object (definition or rez).
    void wearArmorsFrom(const Json& armorsJson, const std::string& source, bool rezMessages);
    // Makes and appends the items of one list (definition or rez). In a rez,
    // an entry whose item cannot be made is kept in unresolvedItems, and the
    // position of each weapon kept so, counted from 1 among the weapons, is
    // added to `lostWeapons` when given.
    void appendItemsFrom(const Json& list, const std::string& itemClass, const std::string& source,
                         bool rezMessages, std::vector<long long>* lostWeapons = nullptr);
    // The weapon at a position counted from 1 among the carried weapons.
    std::shared_ptr<Entity> weaponAt(long long position) const;
    long long carriedWeapons() const;
    void storeSoundIds(const Json& ids);
    // Gives the instance its own copies of the items it was made with.
    void copyOwnedItems();
    void setManaMax();
};

class HeroClass : public EntityClass {
  public:
    std::string name() const override { return Hero::kEntityClass; }
    std::shared_ptr<Entity> create(const std::string& classId, const std::string& package) override;
    std::string missingDefinitionMessage() const override {
        return "Cannot Load Hero Class source :";
    }
    // The message and a stack trace.
    void logMissingDefinition(const std::string& source) const override;
};

// Installs the hero class in the entity registry.
void registerHeroClass();

// The weapon / armour fields of an item record, when it is one.
WeaponFields* weaponFieldsOf(Entity* item);
const WeaponFields* weaponFieldsOf(const Entity* item);
ArmorFields* armorFieldsOf(Entity* item);
const ArmorFields* armorFieldsOf(const Entity* item);

}  // namespace cragholm

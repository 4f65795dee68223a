#pragma once
// The chest shared by all the player's heroes: gold and items that one hero
// puts in and any hero can take out later. One record, kept in
// "heroes_chest.json" of the documents folder (config().heroChestFilename);
// the death or deletion of a hero does not touch it. The village builds a
// chest for each opening of the chest screen (an empty one when there is no
// file) and writes it back when the screen closes.
//
// Weapons and armour are never merged: each stored piece is its own entry.
// Potions, spells and articles keep one entry per class id and package, with
// a quantity. Lists keep the order in which entries were added; the chest
// owns its instances.
//
// An entry of the file whose definition does not load (its mod removed or
// broken) is kept as it was read and written back after its list's items,
// so it returns once its definition loads again; nothing else sees it.
//
// A file that cannot be used (not JSON, not a chest record) is logged and
// kept aside as "<file>.corrupt", and the chest counts as absent, so the
// next write never overwrites what the player had.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

class Entity;

class HeroChest : public std::enable_shared_from_this<HeroChest> {
  public:
    static constexpr const char* kEntityClass = "HeroChest";
    using Items = std::vector<std::shared_ptr<Entity>>;

    // `new`: an empty chest.
    static std::shared_ptr<HeroChest> create();

    // Reads the file (no JSON cache) and builds the chest; null when the
    // name is empty or the file is missing, empty or unusable (logged).
    static std::shared_ptr<HeroChest> fromJSONFile(const std::string& fileName);
    // Builds a chest from a decoded file; null for an empty value (logged).
    // Elements that cannot be made are logged and left out.
    static std::shared_ptr<HeroChest> fromJSON(const std::string& source, const Json& json);

    using RestoreJSONCallback =
        std::function<std::shared_ptr<HeroChest>(std::shared_ptr<HeroChest>)>;
    // Null for a null value, else fromJSON; with a callback, the callback
    // gets the result within the call and its answer is returned.
    static std::shared_ptr<HeroChest> restoreFromJSON(const std::string& source, const Json& json,
                                                      const RestoreJSONCallback& callback = {});
    using RestoreCallback = std::function<void(std::shared_ptr<HeroChest>)>;
    // Reads the file (no JSON cache; a missing file gives null without a
    // message) and restores it. Without a callback the chest or null; with
    // one, null at once and the result through the callback, from a
    // coroutine.
    static std::shared_ptr<HeroChest> restoreFromFile(const std::string& fileName,
                                                      RestoreCallback callback = {});

    // Writes toSaveJSON over the file, atomically (the old file stays whole
    // when the write fails; logged). Without a callback the outcome; with
    // one, false at once and the chest and the outcome through it, from a
    // coroutine.
    using SaveCallback = std::function<void(std::shared_ptr<HeroChest>, bool)>;
    bool saveToFile(const std::string& fileName, SaveCallback callback = {});

    // `gold` and the five lists of save records, in list order.
    Json toSaveJSON() const;

    // "Gold": adds the amount (Assimilated). Any other class: nothing.
    InventoryAddResult addToInventory(const std::string& itemClass, long long gold,
                                      bool debug = false);
    // An item of the class named: weapons and armour are appended (NewItem);
    // a potion, spell or article merges into the entry of its class id and
    // package (Assimilated) or is appended (NewItem). Anything else, or an
    // item of another class than named: NotAddedExistingItem.
    InventoryAddResult addToInventory(const std::string& itemClass,
                                      const std::shared_ptr<Entity>& item, bool debug = false);

    // The first entry of that entity class's list whose package is
    // `itemPackage` ("common" when empty) and whose class id is `itemClass`
    // (or, with checkBaseClass, whose base class id or class id is).
    Entity* findItemByClass(const std::string& entityClass, const std::string& itemClass,
                            const std::string& itemPackage = "", bool checkBaseClass = false) const;
    Entity* getSimilarItemFromInventory(const std::string& entityClass, const Entity& item,
                                        bool checkBaseClass = false) const;

    // Takes the gold away when the chest holds that much (true); otherwise
    // nothing changes (false).
    bool dropGold(long long quantity);
    // Removes that very instance; true when it was there.
    bool dropWeapon(const Entity& item);
    bool dropArmor(const Entity& item);
    // Lowers the entry's quantity by `dropQuantity` (absent or below 1: 1);
    // at 0 or below the entry is removed and the answer is true. False when
    // some is left, or when the instance is not in the chest (unchanged).
    bool dropPotion(Entity& item, std::optional<double> dropQuantity = std::nullopt);
    bool dropSpell(Entity& item, std::optional<double> dropQuantity = std::nullopt);
    bool dropArticle(Entity& item, std::optional<double> dropQuantity = std::nullopt);

    // Moves gold between the hero and the chest: at most what the giver
    // holds, nothing for an amount below 1. Answers the gold moved.
    long long putGold(Hero& hero, long long amount);
    long long takeGold(Hero& hero, long long amount);

    // The list of an entity class, or null for a class the chest has none of.
    Items* list(const std::string& entityClass);
    const Items* list(const std::string& entityClass) const;

    long long gold = 0;
    Items weapons;
    Items armors;
    Items potions;
    Items spells;
    Items articles;
    // Entity class -> the entries whose definition did not load, as read.
    std::map<std::string, std::vector<Json>> unresolved;
};

}  // namespace cragholm

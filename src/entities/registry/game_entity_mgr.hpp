#pragma once
// GameEntityMgr: the entity class registry. It knows the ten entity classes,
// finds their definition files in the resource packages and the mods, reads
// each definition at most once per form (header, full) and keeps it, and
// makes instances with `rez`. It also holds the loaded mods.
//
// Classes are installed with registerClass (see entity.hpp for how a class
// is written); the registry lists the ten class names from the start.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "entities/magic/magic_item_info.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/mods.hpp"

namespace cragholm {

class LootCarrier;
struct LootDrop;

// The sound of an entity and its sounds by key (classes that have sounds).
struct EntitySounds {
    std::optional<std::string> sound;
    std::map<std::string, std::string> sounds;
};

class GameEntityMgr {
  public:
    // One registry entry.
    struct ClassEntry {
        std::shared_ptr<EntityClass> inst;                    // `__inst`: null until registered
        std::map<std::string, std::shared_ptr<Entity>> head;  // `__head`: class id -> header
        std::map<std::string, std::shared_ptr<Entity>> full;  // class id -> full definition
        // `__sortedByQuestLevel` (monsters only): quest level -> difficulty
        // class -> class ids, built by the quest loader from the headers on
        // its first full load and kept for the run.
        std::optional<std::map<double, std::map<double, std::vector<std::string>>>>
            sortedByQuestLevel;
    };

    // The ten class names, in the registry's order.
    static const std::vector<std::string>& classNames();
    // True for one of the ten names.
    static bool isRegistryClass(const std::string& className);
    // Installs (or replaces) the class object of its entry.
    static void registerClass(std::shared_ptr<EntityClass> cls);
    // The entry of a class whose class object is installed, else null.
    static ClassEntry* classEntry(const std::string& className);
    static std::shared_ptr<EntityClass> classObject(const std::string& className);

    // Definitions.
    static std::vector<std::shared_ptr<Entity>> loadAllEntitiesFromClass(
        const std::string& className, bool headerOnly = false);
    static std::pair<std::string, std::string> splitPackageEntityClassId(
        const std::string& fullClassId);
    static std::shared_ptr<Entity> fromJSONFile(const std::string& className,
                                                const std::string& classId, std::string package,
                                                bool headerOnly,
                                                const std::shared_ptr<Mod>& mod = nullptr);
    static std::shared_ptr<Entity> getBaseClass(const std::string& className, std::string classId,
                                                const std::string& package = "",
                                                bool headerOnly = false,
                                                std::shared_ptr<Mod> mod = nullptr);
    static const std::set<std::string>& getNativeHeroClassesById();

    // Instances.
    static std::shared_ptr<Entity> rez(const std::string& className, const std::string& classId,
                                       const std::string& package = "",
                                       const Json& overrides = Json());
    static void nextRezId(Entity& instance);
    static void registerClassVariation(Entity& instance);
    // On a JSON record: the property becomes the override's value unless it
    // is absent or equal (tables compared by content); true when changed.
    static bool overrideClassProperty(Json& record, const Json& overrides, const std::string& key);
    // On a typed number: a number override that differs replaces it.
    static bool overrideNumber(double& value, const Json& overrides, const std::string& key);
    // On a localized text (a string or a language -> string map), completing
    // the current value's missing current-language entry with its "en" entry;
    // true when the override changed it (a plain-string override always
    // does; a map whose "en" entry equals the current one does not).
    // An override map that lacks the current language and cannot take it
    // from the current value takes its own "en" entry.
    static bool overrideClassLocalizedProperty(Json& current, const Json& overrides,
                                               const std::string& key);
    // A language -> string map without an entry for the current language
    // gets its "en" entry there; anything else is left as it is.
    static void completeLocalizedMap(Json& localized);
    static bool loadEntitySound(EntitySounds& record, const std::string& soundKey,
                                const std::string& soundId);
    static bool canHeroUse(const Entity& hero, const Entity& item);

    // The summary of a potion or spell for `ownClass` ("Monster" in the
    // fight) against `enemyClass` ("Hero"): counts and amounts over its magic
    // records. Without an item (or with an item that has no magic), the
    // summary of nothing. `own`, when given, supplies the maxima of the
    // entity that would use the item (see magic_item_info.hpp).
    static MagicItemInfo getMagicItemInfo(const Entity* item, const std::string& ownClass,
                                          const std::string& enemyClass,
                                          const std::optional<MagicInfoMaxima>& own = std::nullopt);

    // Loot (see entities/characters/loot.hpp). loadEntityLoot reads a loot
    // JSON (nothing when it is null) into the carrier's loot record and sets
    // its `always_loot`; a bad key or item is logged and ends the reading,
    // keeping what was read. `className` names the carrier's class in the
    // messages.
    static void loadEntityLoot(const std::string& className, LootCarrier& entity, const Json& loot);
    // What the entity drops, in the order to show it: its key, then gold and
    // items by chance, or everything when it always loots; the single absent
    // entry when nothing. `mostGold` is the most gold when the loot gives
    // none; the hero is not consulted. Items are fresh instances.
    static std::vector<LootDrop> dropItem(const Entity* hero, const Entity& entity,
                                          bool goldIfNoLoot = false, long long mostGold = 0,
                                          bool debug = false);

    // Mods.
    static void loadAllMods();
    static const std::vector<std::shared_ptr<Mod>>& mods();
    static std::shared_ptr<Mod> getModById(const std::string& modId);
    static void applyMods(const std::string& relativePath, Json& json,
                          const std::shared_ptr<const Mod>& sourceMod = nullptr);
    // The file to read for a resource's relative path and the mod that
    // supplies it: the last loaded mod holding it, else the game's own file
    // under the resource root (and null).
    static std::pair<std::string, std::shared_ptr<Mod>> getModFilePath(
        const std::string& relativePath);
    // A replaceable JSON file (a package, quest or board file): the copy
    // getModFilePath names, decoded without the JSON cache, with every other
    // mod's copy merged in. `pathRead` is set to the file read. Nothing when
    // that file is missing, broken, not a record or empty.
    static std::optional<Json> loadReplaceableJSON(const std::string& relativePath,
                                                   std::string& pathRead);
    // Where a relative path "resources/..." lies under the resource root.
    static std::string resourceFilePath(const std::string& relativePath);

    // Empties the registry, the caches, the mods and every counter (tests).
    static void reset();
};

}  // namespace cragholm

/*
 * Keeps the entity classes, their cached definitions, the loaded mods and the native hero set in
 * one static state, which reset empties. A request enters at getBaseClass, which answers from the
 * class's header or full cache, or else goes through fromJSONFile to the class object's reader;
 * rez then makes an instance from the definition. Classes must be registered first, and mods
 * loaded before definitions are read, because a cached definition is not read again. Cached
 * records are shared, so a change to one reaches all its holders. The override helpers tell their
 * callers whether a value was taken over.
 */
#include "entities/registry/game_entity_mgr.hpp"

#include <algorithm>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/strings.hpp"
#include "core/tables.hpp"
#include "entities/magic/magic.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/item_components.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

// The order of `mods` is their priority: applyMods walks it forwards, so later mods patch last,
// and getModFilePath walks it backwards, so the last mod holding a file wins.
struct RegistryState {
    std::map<std::string, GameEntityMgr::ClassEntry> classes;
    std::vector<std::shared_ptr<Mod>> mods;
    std::set<std::string> nativeHeroClassesById;
    bool buildingNativeHeroClasses = false;
};

RegistryState& state() {
    static RegistryState s;
    return s;
}

constexpr const char* kResourcesPrefix = "resources/";

}  // namespace

// Independent of registration: a name listed here can still lack a class object, and classEntry
// then gives null.
const std::vector<std::string>& GameEntityMgr::classNames() {
    static const std::vector<std::string> names = {"Hero",  "Monster",   "Weapon",
                                                   "Armor", "Article",   "Potion",
                                                   "Spell", "Furniture", "NonPlayingCharacter",
                                                   "Trap"};
    return names;
}

bool GameEntityMgr::isRegistryClass(const std::string& className) {
    const auto& names = classNames();
    return std::find(names.begin(), names.end(), className) != names.end();
}

void GameEntityMgr::registerClass(std::shared_ptr<EntityClass> cls) {
    if (!cls) return;
    // std::move only casts here; the pointer is emptied inside the assignment, after name() has
    // given the key. Registering a name again replaces the object but keeps the entry's cached
    // definitions.
    state().classes[cls->name()].inst = std::move(cls);
}

// An entry without a class object counts as absent, so callers can use `inst` untested. Adding
// other classes leaves the pointer valid, as std::map does not move its elements; reset ends it.
GameEntityMgr::ClassEntry* GameEntityMgr::classEntry(const std::string& className) {
    auto it = state().classes.find(className);
    if (it == state().classes.end() || !it->second.inst) return nullptr;
    return &it->second;
}

std::shared_ptr<EntityClass> GameEntityMgr::classObject(const std::string& className) {
    auto* entry = classEntry(className);
    return entry ? entry->inst : nullptr;
}

// ---------------------------------------------------------------------------
// Definitions.

std::vector<std::shared_ptr<Entity>> GameEntityMgr::loadAllEntitiesFromClass(
    const std::string& className, bool headerOnly) {
    std::vector<std::shared_ptr<Entity>> result;
    if (!classEntry(className)) return result;
    // Ids already supplied; a mod's definition is added only when neither the resources nor an
    // earlier mod gave that id.
    std::set<std::string> known;

    auto& files = host::fileSystem();
    for (const auto& folder : files.list(resourcesPath())) {
        if (!folder.isDirectory) continue;
        const std::string package = remove_trailing_slash(folder.name);
        for (const auto& file : files.list(resourcesPath() + package + "/" + className)) {
            if (file.isDirectory || get_file_info(file.name).extension != "json") continue;
            const std::string classId = remove_file_extension(file.name);
            // An unreadable definition is left out and its id stays out of `known`, so a mod can
            // still supply it.
            if (auto record = getBaseClass(className, classId, package, headerOnly)) {
                result.push_back(record);
                known.insert(classId);
            }
        }
    }
    for (const auto& mod : state().mods) {
        auto ids = mod->getEntityClasses(className);
        if (!ids) continue;
        for (const auto& classId : *ids) {
            if (known.count(classId)) continue;
            if (auto record =
                    getBaseClass(className, classId, defaultEntityPackage(), headerOnly, mod)) {
                record->mod = mod;
                result.push_back(record);
                known.insert(classId);
            }
        }
    }
    return result;
}

std::pair<std::string, std::string> GameEntityMgr::splitPackageEntityClassId(
    const std::string& fullClassId) {
    std::vector<std::string> pieces;
    for (auto& piece : splitString(fullClassId, "/")) {
        if (!piece.empty()) pieces.push_back(piece);
    }
    // A lone "Sword" gets the default package. The text is handed back whole, so any slash in it
    // stays.
    if (pieces.size() < 2) return {defaultEntityPackage(), fullClassId};
    // "common/Sword" and "common//Sword" both give "common" and "Sword"; pieces after the second
    // are ignored.
    return {pieces[0], pieces[1]};
}

std::shared_ptr<Entity> GameEntityMgr::fromJSONFile(const std::string& className,
                                                    const std::string& classId, std::string package,
                                                    bool headerOnly,
                                                    const std::shared_ptr<Mod>& mod) {
    if (classId.empty()) return nullptr;
    if (package.empty()) package = defaultEntityPackage();
    // The cut names only build the path; the class's reader gets `classId` and `package` uncut.
    const std::string packageName = basename(package);
    const std::string id = basename(classId);
    // Keeps the "resources/" prefix whatever root is configured, because mods are asked for their
    // files under this name; resourceFilePath swaps the prefix just for opening.
    const std::string source =
        std::string(kResourcesPrefix) + packageName + "/" + className + "/" + id + ".json";

    // Stays null when the path is refused, the mod does not list the file or loading fails. The
    // class's reader is called even then, as it decides what a missing definition means.
    std::shared_ptr<Json> json;
    if (!isSafePathComponent(packageName) || !isSafePathComponent(id) ||
        !isSafePathComponent(className)) {
        print("Refused entity definition path", source);
    } else if (mod) {
        // Only files the mod's listing found are read from a mod.
        if (mod->hasFile(source)) json = loadJSONFile(mod->folder + source, false);
    } else {
        json = loadJSONFile(resourceFilePath(source), false);
    }

    auto cls = classObject(className);
    if (!cls) return nullptr;
    return cls->fromJSON(source, json.get(), classId, package, headerOnly, mod);
}

std::shared_ptr<Entity> GameEntityMgr::getBaseClass(const std::string& className,
                                                    std::string classId, const std::string& package,
                                                    bool headerOnly, std::shared_ptr<Mod> mod) {
    if (className.empty() || classId.empty()) return nullptr;
    // Cut before the caches are searched, so "common/Sword" and "Sword" share one entry.
    classId = basename(classId);
    auto* entry = classEntry(className);
    if (!entry) {
        print("Cannot Load Entity Class :", className);
        return nullptr;
    }
    // The header remembers which mod supplied the id. Without this step a later full read would
    // look for the file among the resources instead of in that mod.
    if (!mod) {
        auto head = entry->head.find(classId);
        if (head != entry->head.end()) mod = head->second->mod;
    }
    // Headers and full definitions are separate records, both keyed by class id alone; `package`
    // matters only when the record has to be read.
    auto& cache = headerOnly ? entry->head : entry->full;
    auto found = cache.find(classId);
    if (found != cache.end()) {
        // Fills a gap only: a mod already recorded is not replaced.
        if (mod && !found->second->mod) found->second->mod = mod;
        return found->second;
    }

    auto record = fromJSONFile(className, classId, package, headerOnly, mod);
    // A failure is not cached, so the next request tries the file again.
    if (!record) return nullptr;
    // A definition read from a mod knows it at once (not only on the next
    // request), so that its first instances carry it too.
    if (mod) record->mod = mod;
    // The entry may have moved while the definition was read (nested reads
    // only add to existing maps, but look it up again to be safe).
    entry = classEntry(className);
    if (!entry) return nullptr;
    if (headerOnly) {
        // Must come before the native lookup below, which goes through all hero headers and so
        // asks for this one again; it then finds this record instead of reading a second one.
        entry->head[classId] = record;
        if (className == "Hero")
            record->isNativeHeroClass = getNativeHeroClassesById().count(record->ent.entityId) > 0;
    } else {
        entry->full[classId] = record;
    }
    return record;
}

const std::set<std::string>& GameEntityMgr::getNativeHeroClassesById() {
    auto& s = state();
    auto& native = s.nativeHeroClassesById;
    // Reading the headers asks for the set again for each hero it reads:
    // those asks wait for the set being built, which then marks them all.
    if (!native.empty() || s.buildingNativeHeroClasses) return native;
    s.buildingNativeHeroClasses = true;
    // Collected apart from the shared set, so nested asks see an empty set and not a half-built
    // one.
    std::set<std::string> built;
    for (const auto& hero : loadAllEntitiesFromClass("Hero", true)) {
        if (hero->isNative()) built.insert(hero->ent.entityId);
    }
    s.buildingNativeHeroClasses = false;
    // With no native hero the set stays empty, and the next ask builds it again, now from cached
    // headers.
    native = std::move(built);
    if (auto* entry = classEntry("Hero")) {
        for (auto& [id, header] : entry->head)
            header->isNativeHeroClass = native.count(header->ent.entityId) > 0;
    }
    return native;
}

// ---------------------------------------------------------------------------
// Instances.

std::shared_ptr<Entity> GameEntityMgr::rez(const std::string& className, const std::string& classId,
                                           const std::string& package, const Json& overrides) {
    auto definition = getBaseClass(className, classId, package);
    if (!definition) return nullptr;
    // Anything but an object counts as no overrides.
    return definition->rez(overrides.is_object() ? overrides : Json::object());
}

void GameEntityMgr::nextRezId(Entity& instance) {
    auto cls = instance.cls;
    if (!cls) return;
    // Raised before use, so the first weapon is "Weapon1". The counter lives on the class object,
    // so a newly made object starts from 1 again.
    cls->rezCounter += 1;
    instance.rezClass = cls;
    instance.rezId = cls->name() + std::to_string(cls->rezCounter);
}

void GameEntityMgr::registerClassVariation(Entity& instance) {
    // The registered object does the counting; the record's own class serves only when none is
    // registered under that name.
    auto cls = classObject(instance.ent.entityClass);
    if (!cls) cls = instance.cls;
    if (!cls) return;
    // A new key starts at 0, so the first two variations of "Sword" become "Sword_1" and
    // "Sword_2". The base class id is unchanged, so pictures, which are found by it, still match.
    const long count = ++cls->classesVariations[instance.ent.baseClassId];
    instance.ent.classId += "_" + std::to_string(count);
}

bool GameEntityMgr::overrideClassProperty(Json& record, const Json& overrides,
                                          const std::string& key) {
    const Json& value = member(overrides, key.c_str());
    // A null counts as absent, so an override cannot set a property to null.
    if (value.is_null()) return false;
    const Json& current = member(record, key.c_str());
    // Whole and fractional numbers have different Json types; grouping them lets 5 and 5.0 reach
    // the comparison instead of counting as a change of type.
    const bool sameType =
        (current.is_number() && value.is_number()) || current.type() == value.type();
    if (sameType && tablesEqual(current, value)) return false;
    record[key] = value;
    return true;
}

bool GameEntityMgr::overrideNumber(double& value, const Json& overrides, const std::string& key) {
    const Json& v = member(overrides, key.c_str());
    // A missing key, a value that is not a number and an equal number all leave `value` alone.
    if (!v.is_number() || v.get<double>() == value) return false;
    value = v.get<double>();
    return true;
}

void GameEntityMgr::completeLocalizedMap(Json& localized) {
    if (!localized.is_object()) return;
    const std::string lang = currentLang();
    // With "fr" current, {"en": "Sword"} gains "fr": "Sword". A text already there is kept, and a
    // map without English stays as it is.
    if (!localized.contains(lang) && localized.contains("en")) localized[lang] = localized["en"];
}

bool GameEntityMgr::overrideClassLocalizedProperty(Json& current, const Json& overrides,
                                                   const std::string& key) {
    const std::string lang = currentLang();
    // This can add an entry to `current` even when the answer turns out to be false.
    completeLocalizedMap(current);
    const Json& given = member(overrides, key.c_str());
    if (given.is_null()) return false;
    if (given.is_object()) {
        Json value = given;
        // The record's own text for the current language goes in before the override's English is
        // considered, since completeLocalizedMap fills only what is still missing.
        if (!value.contains(lang)) {
            const Json& mine = member(current, lang.c_str());
            if (!mine.is_null()) value[lang] = mine;
        }
        // A map saved while another language was current: its English.
        completeLocalizedMap(value);
        // English alone decides whether a map is a change: when it is equal, `current` is kept
        // with all its other languages.
        if (member(value, "en") == member(current, "en")) return false;
        current = std::move(value);
        return true;
    }
    // A value that is not a map is taken without comparison and replaces even a whole map.
    current = given;
    return true;
}

bool GameEntityMgr::loadEntitySound(EntitySounds& record, const std::string& soundKey,
                                    const std::string& soundId) {
    // An empty id is no error: nothing is stored and the answer is still true.
    if (soundId.empty()) return true;
    if (soundKey.empty())
        record.sound = soundId;
    else
        record.sounds[soundKey] = soundId;
    return true;
}

bool GameEntityMgr::canHeroUse(const Entity& hero, const Entity& item) {
    const auto* component = item.inventoryItem();
    // An item without the inventory component sets no condition on the hero.
    return !component || component->canHeroUse(hero);
}

// ---------------------------------------------------------------------------
// Mods.

void GameEntityMgr::loadAllMods() {
    // Either folder may be unset. Mods are appended, so loading them again needs a reset first, or
    // they would be listed twice.
    if (const auto& folder = config().modsDirectory) {
        for (auto& mod : Mod::loadAllMods(add_trailing_slash(*folder)))
            state().mods.push_back(std::move(mod));
    }
    // Read second, so mods from this folder take priority over those of the first.
    if (const auto& folder = config().modsDirectorySteam) {
        for (auto& mod : Mod::loadAllMods(add_trailing_slash(*folder)))
            state().mods.push_back(std::move(mod));
    }
    // Pictures and particle files look their mod copies up here.
    setModFileLookup([](const std::string& path) { return getModFilePath(path).first; });
}

const std::vector<std::shared_ptr<Mod>>& GameEntityMgr::mods() {
    return state().mods;
}

std::shared_ptr<Mod> GameEntityMgr::getModById(const std::string& modId) {
    for (const auto& mod : state().mods) {
        if (mod->modId == modId) return mod;
    }
    return nullptr;
}

void GameEntityMgr::applyMods(const std::string& relativePath, Json& json,
                              const std::shared_ptr<const Mod>& sourceMod) {
    for (const auto& mod : state().mods) {
        // The mod that supplied the file is left out, matched by its id; with no source mod, all
        // of them are applied.
        if (sourceMod && mod->modId == sourceMod->modId) continue;
        mod->apply(relativePath, json);
    }
}

std::pair<std::string, std::shared_ptr<Mod>> GameEntityMgr::getModFilePath(
    const std::string& relativePath) {
    const auto& mods = state().mods;
    // A mod's copy keeps the "resources/" part below the mod's folder. A null mod in the answer
    // means that no mod holds the file.
    for (auto it = mods.rbegin(); it != mods.rend(); ++it) {
        if ((*it)->hasFile(relativePath)) return {(*it)->folder + relativePath, *it};
    }
    return {resourceFilePath(relativePath), nullptr};
}

std::optional<Json> GameEntityMgr::loadReplaceableJSON(const std::string& relativePath,
                                                       std::string& pathRead) {
    auto [path, mod] = getModFilePath(relativePath);
    // Set before loading, so the caller knows which file was tried even when nothing is returned.
    pathRead = path;
    auto decoded = loadJSONFile(path, false);
    // An unusable copy ends the search; no earlier mod's copy or resource file is tried in its
    // place.
    if (!decoded || !decoded->is_object() || empty(*decoded)) return std::nullopt;
    Json json = std::move(*decoded);
    applyMods(relativePath, json, mod);
    return json;
}

std::string GameEntityMgr::resourceFilePath(const std::string& relativePath) {
    const std::string prefix = kResourcesPrefix;
    // rfind from position 0 is a prefix test. With the root "data/", "resources/common/logo.png"
    // becomes "data/common/logo.png".
    if (relativePath.rfind(prefix, 0) == 0)
        return resourcesPath() + relativePath.substr(prefix.size());
    return relativePath;
}

void GameEntityMgr::reset() {
    auto& s = state();
    s.classes.clear();
    s.mods.clear();
    s.nativeHeroClassesById.clear();
    s.buildingNativeHeroClasses = false;
    // This counter, the particle fallback and the mod lookup live outside RegistryState, so the
    // clears above do not reach them.
    Magic::rezCounter() = 0;
    resetFallbackPexPlugin();
    setModFileLookup({});
}

}  // namespace cragholm

// The hero's save record and file, and the heroes folder that holds the files.
#include "world/hero/hero_saves.hpp"

#include <algorithm>
#include <ctime>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/pending_writes.hpp"
#include "core/text_bounds.hpp"
#include "entities/items/item_keys.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "host/base/clock.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/file_system.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_log.hpp"
#include "world/hero/hero_save_notice.hpp"

namespace cragholm {

namespace {

// Four digits of the year and two each for month, day, hour, minute and second: 4 + 5 * 2 = 14.
constexpr std::size_t kSaveIdLength = 14;

// Each field of the format is zero-padded, so a four-digit year gives a fixed width: 5 March 2024,
// 07:08:09 becomes "20240305070809". Ids of equal width also sort by time as plain text. strftime
// returns the length without the terminator, which is what the string constructor needs.
std::string localTimeId(std::int64_t epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return std::string(buffer, n);
}

// The size test comes first because the sizes are unsigned: for a shorter s the subtraction would
// wrap round to a huge position.
bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Checks the form only, not the calendar: "99999999999999" passes. The comparison with '0' and '9'
// does not depend on the locale and also refuses signs, dots and path separators.
bool isValidSaveId(const std::string& saveId) {
    if (saveId.size() != kSaveIdLength) return false;
    for (char c : saveId)
        if (c < '0' || c > '9') return false;
    return true;
}

void logRefusedSaveId(const std::string& saveId, const std::string& source) {
    print(hero_log::kRefusedSaveId, jsonText(Json(saveId)), hero_log::kFrom, source);
}

std::optional<std::string> heroSaveFilePath(const std::string& saveId) {
    if (!isValidSaveId(saveId)) {
        logRefusedSaveId(saveId, "the heroes folder");
        return std::nullopt;
    }
    // The parts are joined without a separator, so the configured folder has to end in one.
    return config().savedHeroesFolder + saveId + ".json";
}

std::optional<std::string> saveIdOfHeroFile(const std::string& path) {
    // The folder is compared as a plain text prefix, so a path counts only when it is spelled as
    // the setting plus a name; the same file reached by another spelling gives no id.
    const std::string& folder = config().savedHeroesFolder;
    if (folder.empty() || path.size() <= folder.size() ||
        path.compare(0, folder.size(), folder) != 0 || !endsWith(path, ".json"))
        return std::nullopt;
    // The 5 is the length of ".json". With folder "heroes/" (7 characters) and
    // "heroes/20240305070809.json" (26), the cut starts at 7 and takes 26 - 7 - 5 = 14 characters.
    std::string id = path.substr(folder.size(), path.size() - folder.size() - 5);
    // This also turns away files in subfolders, since the separator left in the name is not a
    // digit.
    if (!isValidSaveId(id)) return std::nullopt;
    return id;
}

// The id is looked up, not reserved: until a file of that name is written, a second call within
// the same second answers the same id. The search also covers the hour that local time repeats
// when clocks go back.
std::string newHeroSaveId() {
    std::int64_t seconds = host::port<host::Clock>().epochSeconds();
    for (;;) {
        std::string id = localTimeId(seconds);
        if (!host::fileSystem().exists(config().savedHeroesFolder + id + ".json")) return id;
        ++seconds;
    }
}

// An id given here stays on the hero even when the write fails, so the next save goes for the same
// file. The callback form needs a hero owned by a shared_ptr, because the callback is handed a
// share of it.
bool saveHeroFile(Hero& hero, std::function<void(std::shared_ptr<Hero>, bool)> callback) {
    // Only a missing or empty id is replaced. A malformed one is kept and refused in the next
    // step, so that the refusal is logged and not hidden behind a new file.
    if (!hero.saveId || hero.saveId->empty()) hero.saveId = newHeroSaveId();
    auto path = heroSaveFilePath(*hero.saveId);
    if (!path) {
        // Hero::saveToFile reports every other outcome itself, but it is not reached on this path,
        // so the failure has to be reported here. The callback then runs before this function
        // returns, not later from a coroutine.
        reportHeroSaved(false);
        if (callback) callback(std::static_pointer_cast<Hero>(hero.shared_from_this()), false);
        return false;
    }
    return hero.saveToFile(*path, std::move(callback));
}

namespace {

// Moves a hero file whose name is no valid id to the name of one; answers
// the new path, or the old one when the move failed (logged).
std::string moveToSaveIdName(const std::string& path, Hero& hero) {
    auto& fs = host::fileSystem();
    const std::string& folder = config().savedHeroesFolder;
    std::string id = hero.saveId.value_or("");
    // The id the hero holds is kept when it is well formed and free; the existence test stops the
    // move from landing on another hero's file. For instance "old.json" holding 20240305070809
    // becomes "20240305070809.json", or gets a clock-based name if that one is taken.
    if (!isValidSaveId(id) || fs.exists(folder + id + ".json")) id = newHeroSaveId();
    const std::string target = folder + id + ".json";
    hero.saveId = id;
    if (!fs.rename(path, target)) {
        print(hero_log::kCouldNotMoveHeroFile, path, hero_log::kTo, target);
        return path;
    }
    print(hero_log::kMovedHeroFile, path, hero_log::kTo, target);
    return target;
}

}  // namespace

std::vector<SavedHero> listSavedHeroes() {
    std::vector<SavedHero> heroes;
    const std::string& folder = config().savedHeroesFolder;
    for (const auto& entry : host::fileSystem().list(folder)) {
        if (entry.isDirectory || !endsWith(entry.name, ".json")) continue;
        std::string path = folder + entry.name;
        // Called without a callback, so the hero comes back at once; the callback form would
        // answer null here.
        auto hero = Hero::restoreFromFile(path);
        if (!hero) {
            print(hero_log::couldNotLoad(path));
            continue;
        }
        // A hero read from a file named after an id has that id (see
        // readHeroFile); any other file is given a name of its own.
        if (!saveIdOfHeroFile(path)) path = moveToSaveIdName(path, *hero);
        // Logged before the push below, which moves the hero away and leaves this pointer null.
        print(hero_log::heroLoaded(hero->ent.package, hero->ent.classId, hero->ent.name));
        heroes.push_back({path, std::move(hero)});
    }
    return heroes;
}

// ---------------------------------------------------------------------------
// Save record

void Hero::writeSave(Json& out) const {
    using item_keys::numberJson;
    out["name"] = ent.name;
    // A hero never given an id writes no key at all, rather than an empty id.
    if (saveId) out["saveId"] = *saveId;
    out["game_style"] = game_style;
    out["permadeath"] = permadeath;
    out["monsters_possessed"] = monsters_possessed;
    out["attack"] = attack;
    out["attack_speed"] = attack_speed;
    out["attack_speed_max"] = attack_speed_max;
    out["defense"] = defense;
    out["body"] = body;
    out["body_max"] = body_max;
    // The "mind" key carries the maximum, not the current mind, unlike body and stamina, which are
    // written as a current value and a maximum. A mind lowered at the time of saving is therefore
    // not recorded as such.
    out["mind"] = mind_max;
    out["stamina"] = stamina;
    out["stamina_max"] = stamina_max;
    out["mana"] = mana;
    out["gold"] = gold;
    out["fov"] = fov;
    out["fov_max"] = fov_max;
    out["weight_max"] = weight_max;
    // Starting from an explicit object makes an empty map save as {} and not as null; the arrays
    // below are started the same way.
    Json ids = Json::object();
    for (const auto& [key, id] : sounds)
        ids[key] = id;
    out["sound_ids"] = ids;
    Json completed = Json::object();
    for (const auto& [dungeon, count] : dungeons_completed)
        completed[dungeon] = count;
    out["dungeons_completed"] = completed;
    Json achieved = Json::array();
    for (const auto& id : achievements_completed)
        achieved.push_back(id);
    out["achievements_completed"] = achieved;
    out["stats"] = stats.toSaveJSON();
    out["upgrade_points"] = upgrade_points;

    Json items = Json::array();
    long long weapons = 0;
    // The position counts from 1 and among weapons only. With a sword, a potion and a bow carried
    // and the bow in hand, the sword is 1, the potion is not counted and 2 is saved. With no
    // weapon in hand the value stays 1.
    long long selected = 1;
    for (const auto& item : inventory) {
        Json saved = item->toSaveJSON();
        // Carried items of all classes share one list, so each record must name its class. Worn
        // pieces need no such key, as everything under "armors" is armour.
        saved["entityClass"] = item->ent.entityClass;
        items.push_back(std::move(saved));
        if (item->ent.entityClass == "Weapon") {
            ++weapons;
            // Compared by pointer, so of two equal weapons the one actually in hand is found.
            if (item == selectedWeapon) selected = weapons;
        }
    }
    Json worn = Json::object();
    // An empty slot writes no key, which is what lets a lost piece return to it further down.
    for (const auto& [kind, armor] : armors)
        if (armor) worn[kind] = armor->toSaveJSON();
    // Entries whose definition did not load go back as they were read, after
    // the items (so the weapon in hand keeps its position). A lost piece whose
    // slot was filled since is saved as carried.
    for (const auto& entry : unresolvedItems.carried)
        items.push_back(entry);
    for (const auto& [kind, entry] : unresolvedItems.worn) {
        if (!worn.contains(kind)) {
            worn[kind] = entry;
            continue;
        }
        Json carried = entry;
        // As a worn entry it had no need of a class name; in the inventory list it does.
        carried["entityClass"] = "Armor";
        items.push_back(std::move(carried));
    }
    out["inventory"] = std::move(items);
    out["selected_weapon"] = selected;
    out["armors"] = std::move(worn);
}

// ---------------------------------------------------------------------------
// Save file

namespace {

bool writeHeroFile(const Hero& hero, const std::string& fileName) {
    const std::string text = jsonText(hero.toSaveJSON());
    // An empty text or name fails without a log line; the message below is for a write that was
    // tried.
    if (text.empty() || fileName.empty()) return false;
    if (host::fileSystem().writeAtomic(fileName, text)) return true;
    // The earlier file, if any, is left as it was.
    print(hero_log::kCouldNotWrite, fileName);
    return false;
}

// `pending` keeps the write registered until the coroutine ends.
host::Task saveTask(std::shared_ptr<Hero> hero, std::string fileName, Hero::SaveCallback callback,
                    PendingWrite pending) {
    // The record is built here, inside the coroutine, so it holds the hero's state at this moment.
    // Hero, name and callback are parameters by value because the caller's own may be gone by the
    // time they are used.
    const bool ok = writeHeroFile(*hero, fileName);
    // Ended before the report and the callback, so whatever the callback starts does not find this
    // write still pending.
    pending.done();
    reportHeroSaved(ok);
    if (callback) callback(hero, ok);
    co_return;
}

// Null stands for each way of failing: an empty name, a missing file, text that does not load as
// JSON, or a record that yields no hero.
std::shared_ptr<Hero> readHeroFile(const std::string& fileName) {
    if (fileName.empty() || !host::fileSystem().exists(fileName)) return nullptr;
    auto json = loadJSONFile(fileName, false);
    if (!json) return nullptr;
    auto hero = Hero::restoreFromJSON(fileName, *json);
    // A copy of a hero's file under another id is a hero of its own: it is
    // saved back to its file, never over the file of the id it holds.
    if (hero) {
        // Example: 20240305070810.json, copied from a hero with id 20240305070809, is given the id
        // ending in 10. A file outside the folder, or with another kind of name, leaves the id of
        // the record in place.
        if (auto id = saveIdOfHeroFile(fileName)) hero->saveId = std::move(id);
    }
    return hero;
}

host::Task restoreTask(std::string fileName, Hero::RestoreCallback callback) {
    auto hero = readHeroFile(fileName);
    if (callback) callback(hero);
    co_return;
}

}  // namespace

bool Hero::saveToFile(const std::string& fileName, SaveCallback callback) {
    if (!callback) {
        // Without a callback the write is done before returning, and no shared ownership of the
        // hero is needed.
        const bool ok = writeHeroFile(*this, fileName);
        reportHeroSaved(ok);
        return ok;
    }
    // The coroutine holds this share, so the hero outlives the write even if the caller lets go of
    // it.
    auto self = std::static_pointer_cast<Hero>(shared_from_this());
    host::coroutines().spawn(
        saveTask(std::move(self), fileName, std::move(callback), PendingWrites::begin(fileName)));
    // Here false means that the outcome is not known yet, not that the save failed.
    return false;
}

std::shared_ptr<Hero> Hero::restoreFromFile(const std::string& fileName, RestoreCallback callback) {
    if (!callback) return readHeroFile(fileName);
    host::coroutines().spawn(restoreTask(fileName, std::move(callback)));
    return nullptr;
}

std::shared_ptr<Hero> Hero::restoreFromJSON(const std::string& source, const Json& record,
                                            const RestoreJSONCallback& callback) {
    auto hero = restoreFromJSON(source, record);
    // The callback runs at once, also for a null hero, and what it returns replaces the restored
    // hero as the answer.
    return callback ? callback(std::move(hero)) : hero;
}

std::shared_ptr<Hero> Hero::restoreFromJSON(const std::string& source, const Json& record) {
    if (record.is_null()) return nullptr;
    auto cls = GameEntityMgr::classObject(kEntityClass);
    if (!cls) return nullptr;
    // A null record was dropped silently above; one that is present but empty, or not an object,
    // is logged as a missing definition.
    if (!record.is_object() || record.empty()) {
        cls->logMissingDefinition(source);
        return nullptr;
    }
    const std::string classId = text(record, "class");
    if (classId.empty()) return nullptr;
    // The class and package name definition files: single path components only.
    const std::string package = text(record, "package");
    if (!isSafePathComponent(classId) || (!package.empty() && !isSafePathComponent(package))) {
        print(hero_log::kRefusedHeroClass, jsonText(Json(package + "/" + classId)), hero_log::kFrom,
              source);
        return nullptr;
    }
    // Texts saved while another language was current read as their English.
    Json saved = record;
    for (const char* key : {"name", "description"}) {
        if (saved.contains(key)) GameEntityMgr::completeLocalizedMap(saved[key]);
    }
    // A name from a file is held to the length of a typed one.
    const int longest = std::max(config().heroNameMaxLength, 1);
    // The limit is at least 1, so a setting of 0 or -5 cannot become a huge unsigned length in the
    // cast. The name is cut before the hero is built, so the long form never reaches it.
    if (saved.contains("name") && boundDataText(saved["name"], static_cast<std::size_t>(longest)))
        print(hero_log::cutName(longest), valueText(saved["name"]), hero_log::kFrom, source);
    // The class object builds the definition from the record; the cast gives null when the result
    // is no Hero. The definition is only a step on the way: rezHero makes the returned hero from
    // it and the same adjusted record.
    auto definition = std::dynamic_pointer_cast<Hero>(
        cls->fromJSON(source, &saved, classId, package, true, nullptr));
    if (!definition) return nullptr;
    return definition->rezHero(saved);
}

}  // namespace cragholm

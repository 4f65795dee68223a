/*
 * Turns a campaign's package.json into a record and answers from it where the logo is, what the
 * quest ids are and whether a hero has finished them all. Loading settles the id, finds the file
 * through the mods, patches it, and then checks the texts and the quest list; a failure at one of
 * these steps gives no record instead of a partial one. The methods that follow need only
 * `package` and `quests`.
 */
#include "world/progress/dungeons_package.hpp"

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "host/base/file_system.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

const char* const kCannotLoadFile = "Cannot Load DungeonsPackage File :";
const char* const kCannotLoadClass = "Cannot Load DungeonsPackage Class File:";
const char* const kRefusedId = "[WARN] DungeonsPackage> Refused package id from data:";
const char* const kQuestWithoutClass = "[WARN] DungeonsPackage> A quest without a 'class' in";
const char* const kMissingLogo = "[WARN] DungeonsPackage> Missing logo";

// Drops a single slash: "base/" becomes "base", while "base//" keeps one.
std::string withoutTrailingSlash(std::string package) {
    if (!package.empty() && package.back() == '/') package.pop_back();
    return package;
}

// The text of the language in a language -> text record, when not empty.
std::optional<std::string> localized(const Json& record, const std::string& lang) {
    const Json& value = member(record, lang.c_str());
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace

DungeonsPackage DungeonsPackage::create(const std::string& package) {
    DungeonsPackage record;
    record.package = withoutTrailingSlash(package);
    return record;
}

std::optional<DungeonsPackage> DungeonsPackage::fromJSONFile(const std::string& package,
                                                             bool useCache) {
    std::string id = withoutTrailingSlash(package);
    // Tested after the slash is dropped, so "/" also selects the default package.
    if (id.empty()) id = defaultEntityPackage();
    // Has to come before the id is joined into a file path below.
    if (!isSafePathComponent(id)) {
        print(kRefusedId, Json(package).dump());
        return std::nullopt;
    }
    const std::string relative = "resources/" + id + "/package.json";
    const auto [path, mod] = GameEntityMgr::getModFilePath(relative);

    // Asked before loading, because the load itself may put the file in the cache; asked
    // afterwards, a first load would pass for an already patched one and miss its mods.
    const bool patched = useCache && isJSONFileCached(path);
    auto json = loadJSONFile(path, useCache);
    if (!json || empty(*json)) {
        print(kCannotLoadFile, path);
        return std::nullopt;
    }
    // An object taken from the cache already carries the mods' changes, and merging them again
    // would apply them twice.
    if (!patched) GameEntityMgr::applyMods(relative, *json, mod);

    const std::string lang = currentLang();
    DungeonsPackage record = create(id);
    for (auto [key, field] :
         {std::pair{"name", &record.name}, std::pair{"description", &record.description}}) {
        auto value = localized(member(*json, key), lang);
        if (!value) {
            print(kCannotLoadClass, relative, std::string("Invalid '") + key + "' value");
            return std::nullopt;
        }
        boundShownText(*value, relative + " " + key);
        *field = std::move(*value);
    }
    const Json& quests = member(*json, "quests");
    if (!isArray(quests)) {
        print(kCannotLoadClass, relative, "Invalid 'quests' value");
        return std::nullopt;
    }
    for (const auto& quest : quests) {
        std::string classId = text(quest, "class");
        if (classId.empty()) print(kQuestWithoutClass, relative);
        // An entry without a class is still added, so positions in `quests` match those in the
        // file.
        record.quests.push_back(std::move(classId));
    }
    return record;
}

std::optional<std::string> DungeonsPackage::logoPath() const {
    auto path = EntityImages::packageLogoPath(package);
    if (!path) return std::nullopt;
    if (!host::fileSystem().exists(GameEntityMgr::resourceFilePath(*path))) {
        print(kMissingLogo, *path);
        return std::nullopt;
    }
    return path;
}

std::vector<std::string> DungeonsPackage::questIds() const {
    std::vector<std::string> ids;
    for (const auto& classId : quests)
        ids.push_back(Dungeon::createDungeonId(classId, package));
    return ids;
}

bool DungeonsPackage::isCompletedBy(
    const std::map<std::string, long long>& dungeonsCompleted) const {
    // Only the presence of the id counts; the number stored under it is not read.
    for (const auto& id : questIds())
        if (!dungeonsCompleted.count(id)) return false;
    // An empty list passes the loop with nothing missing, yet must not count as a completed
    // campaign.
    return !quests.empty();
}

}  // namespace cragholm

/*
 * Builds a table of shared values from a JSON file, with the mods' patches applied and their
 * dungeon packages appended, and answers lookups in it. The achievement reader sits in one static
 * slot and is used while the table is built, so it has to be set, and the mods loaded, before
 * that.
 */
#include "entities/registry/misc_values.hpp"

#include "core/files.hpp"
#include "core/log.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

namespace {
MiscValues::AchievementReader& achievementReader() {
    // A function-local static is created on first use, so the reader can be set even during static
    // initialization.
    static MiscValues::AchievementReader reader;
    return reader;
}
}  // namespace

void MiscValues::setAchievementReader(AchievementReader reader) {
    achievementReader() = std::move(reader);
}

std::shared_ptr<MiscValues> MiscValues::fromJSONFile(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    auto json = loadJSONFile(fileName, false);
    if (!json || empty(*json) || !json->is_object()) {
        print("Cannot Load MiscValues Class File :", fileName);
        return nullptr;
    }
    // Mods patch the file under its relative path "resources/...".
    std::string relative = fileName;
    const std::string& root = resourcesPath();
    // Tests for the root as a prefix and swaps it: with a root of "data/", "data/a/b.json" becomes
    // "resources/a/b.json". A path outside the root is passed on unchanged.
    if (relative.rfind(root, 0) == 0) relative = "resources/" + relative.substr(root.size());
    GameEntityMgr::applyMods(relative, *json, nullptr);
    return fromJSON(*json);
}

std::shared_ptr<MiscValues> MiscValues::fromJSON(const Json& json) {
    auto values = std::make_shared<MiscValues>();
    if (json.is_object()) values->values = json;
    const Json& records = values->get("achievements");
    // Without a reader the list stays empty, and records the reader returns null for are dropped.
    if (records.is_array() && achievementReader()) {
        for (const auto& record : records) {
            if (auto achievement = achievementReader()(record))
                values->achievements.push_back(std::move(achievement));
        }
    }
    for (const auto& mod : GameEntityMgr::mods()) {
        for (const auto& package : mod->dungeonPackages) {
            print("Added Package " + package + " from mod '" + mod->modId + "'");
            // Looked up anew for each package, which creates the list on first need; a value that
            // is not an array is replaced. Duplicates are not filtered.
            Json& list = values->values["packages"];
            if (!list.is_array()) list = Json::array();
            list.push_back(package);
        }
    }
    return values;
}

std::vector<std::string> MiscValues::packages() const {
    std::vector<std::string> out;
    const Json& list = get("packages");
    if (!list.is_array()) return out;
    for (const auto& p : list) {
        if (p.is_string()) out.push_back(p.get<std::string>());
    }
    return out;
}

std::optional<double> MiscValues::defaultPricePerQ1(const std::string& className) const {
    // InventoryItemComponent::rez falls back on this for a negative price_per_q1; a class without
    // a numeric entry gives nothing.
    const Json& v = member(get("default_price_per_q1"), className.c_str());
    if (v.is_number()) return v.get<double>();
    return std::nullopt;
}

}  // namespace cragholm

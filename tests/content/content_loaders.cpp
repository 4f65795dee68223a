// The loader side of the content check (see content_check.hpp).
#include <algorithm>
#include <filesystem>
#include <set>

#include "content/content_check.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/progress/hero_achievement.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::test {
namespace {

namespace fs = std::filesystem;

// Class ids of every definition file of a class, over every package.
std::set<std::string> definitionFiles(const std::string& root, const std::string& cls) {
    std::set<std::string> ids;
    for (const auto& pkg : fs::directory_iterator(root)) {
        fs::path dir = pkg.path() / cls;
        if (!fs::is_directory(dir)) continue;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().extension() == ".json") ids.insert(f.path().stem().string());
    }
    return ids;
}

// Class ids a mods folder adds to a class (files under each enabled mod's
// "resources/common/<class>/").
void addModFiles(std::set<std::string>& ids, const std::optional<std::string>& modsFolder,
                 const std::string& cls) {
    if (!modsFolder || !fs::is_directory(*modsFolder)) return;
    for (const auto& mod : fs::directory_iterator(*modsFolder)) {
        fs::path dir = mod.path() / "resources" / "common" / cls;
        if (fs::exists(mod.path() / "disabled.txt") || !fs::is_directory(dir)) continue;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().extension() == ".json") ids.insert(f.path().stem().string());
    }
}

// Log lines of the loaders that report a fault (the others tell what was read).
bool reportsFault(const std::string& line) {
    for (const char* word :
         {"Cannot", "cannot", "Error", "error", "Invalid", "invalid", "not found", "[WARN]",
          "refused", "Refused", "failed", "Failed", "missing", "Missing"})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

std::vector<std::string> checkContentLoaders(const std::string& root, const std::string& lang,
                                             const std::optional<std::string>& modsFolder,
                                             RecordingLogSink& log) {
    std::vector<std::string> faults;
    std::string where = "[" + lang + "] ";
    log.lines.clear();
    GameEntityMgr::reset();
    resetFallbackPexPlugin();
    config().resourcesPath = root;
    config().modsDirectory = modsFolder;
    config().modsDirectorySteam.reset();
    settingsSET("lang", lang, true);
    // The game's texts in that language, as start-up loads them (the quests'
    // mission texts come from it).
    if (Lang::load(lang) != lang) faults.push_back(where + "its language table does not load");
    registerHeroClass();
    registerItemClasses();
    registerCharacterClasses();
    registerMonsterClass();
    if (modsFolder) GameEntityMgr::loadAllMods();
    registerAchievementReader();
    config().MiscValues = MiscValues::fromJSONFile(root + "misc_values.json");
    MiscValues::setAchievementReader({});
    if (!config().MiscValues) {
        faults.push_back(where + "misc_values.json does not load");
    } else {
        const Json& records = config().MiscValues->get("achievements");
        const std::size_t listed = records.is_array() ? records.size() : 0;
        if (heroAchievements().size() != listed)
            faults.push_back(where + std::to_string(listed - heroAchievements().size()) + " of " +
                             std::to_string(listed) + " achievements do not load");
        // Every campaign package with its texts in the language and its logo.
        for (const auto& package : config().MiscValues->packages()) {
            auto campaign = DungeonsPackage::fromJSONFile(package, false);
            if (!campaign)
                faults.push_back(where + "campaign package " + package + " does not load");
            else if (!campaign->logoPath())
                faults.push_back(where + "campaign package " + package + " has no logo");
        }
    }
    if (!LootGenerator::fromJSONFile(LootGenerator::kFileName))
        faults.push_back(where + "loot_tables.json does not load");
    struct Pass {
        const char* cls;
        bool header;
    };
    for (Pass pass :
         {Pass{"Hero", true}, Pass{"Weapon", false}, Pass{"Armor", false}, Pass{"Article", false},
          Pass{"Potion", false}, Pass{"Spell", false}, Pass{"Hero", false}, Pass{"Trap", true},
          Pass{"Furniture", true}, Pass{"NonPlayingCharacter", true}, Pass{"Trap", false},
          Pass{"Furniture", false}, Pass{"NonPlayingCharacter", false}, Pass{"Monster", true},
          Pass{"Monster", false}}) {
        std::set<std::string> loaded;
        for (const auto& def : GameEntityMgr::loadAllEntitiesFromClass(pass.cls, pass.header))
            if (def) loaded.insert(def->ent.baseClassId);
        auto expected = definitionFiles(root, pass.cls);
        addModFiles(expected, modsFolder, pass.cls);
        for (const auto& id : expected)
            if (!loaded.count(id))
                faults.push_back(where + pass.cls + " " + id + (pass.header ? " (header)" : "") +
                                 " does not load");
    }
    // An instance of every trap, piece of furniture, character and monster.
    for (const char* cls : {"Trap", "Furniture", "NonPlayingCharacter", "Monster"})
        for (const auto& id : definitionFiles(root, cls))
            if (!GameEntityMgr::rez(cls, id))
                faults.push_back(where + "a " + cls + " " + id + " cannot be made");
    // A new hero of every class, equipped as it starts.
    for (const auto& id : definitionFiles(root, "Hero"))
        if (!GameEntityMgr::rez("Hero", id, "common"))
            faults.push_back(where + "a new " + id + " cannot be made");
    // Every quest of every package, as a header and in full for a new hero
    // of each class a player can pick from the start; the training fight's
    // quest for a new hero of every class, locked ones included, since any
    // hero may enter the arena.
    std::set<std::string> everyHeroClass;
    for (const auto& def : GameEntityMgr::loadAllEntitiesFromClass("Hero", true))
        if (def) everyHeroClass.insert(def->ent.entityId);
    if (!fs::is_regular_file(fs::path(root) / kTrainingPackage / Dungeon::kEntityClass /
                             (std::string(kTrainingQuest) + ".json")))
        faults.push_back(where + "the training fight's quest " + kTrainingPackage + "/" +
                         kTrainingQuest + " is missing");
    for (const auto& pkg : fs::directory_iterator(root)) {
        const fs::path dir = pkg.path() / Dungeon::kEntityClass;
        if (!fs::is_directory(dir)) continue;
        const std::string package = pkg.path().filename().string();
        std::set<std::string> quests;
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().extension() == ".json") quests.insert(f.path().stem().string());
        for (const auto& quest : quests) {
            const std::string name = "quest " + package + "/" + quest;
            if (!Dungeon::fromJSONFile(nullptr, quest, package, true))
                faults.push_back(where + name + " (header) does not load");
            const bool training = package == kTrainingPackage && quest == kTrainingQuest;
            for (const auto& heroId :
                 training ? everyHeroClass : GameEntityMgr::getNativeHeroClassesById()) {
                const auto slash = heroId.find('/');
                auto hero = std::dynamic_pointer_cast<Hero>(
                    GameEntityMgr::rez("Hero", heroId.substr(slash + 1), heroId.substr(0, slash)));
                if (!hero) continue;  // reported above
                if (!Dungeon::fromJSONFile(hero.get(), quest, package, false))
                    faults.push_back(where + name + " does not load for a new " + heroId);
            }
        }
    }
    for (const auto& line : log.trimmed())
        if (reportsFault(line)) faults.push_back(where + "log: " + line);
    GameEntityMgr::reset();
    resetFallbackPexPlugin();
    return faults;
}

}  // namespace cragholm::test

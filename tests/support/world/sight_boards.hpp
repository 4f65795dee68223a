#pragma once
// The boards the sight comparisons run over, as they are played: the quests
// shipped with the game (resources/barrowmoor), each loaded in full for a new
// hero with its tile kinds, walls and doors, then the quests of the quest
// fixtures, then every bare board file under tests/fixtures (walls only).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::test {

// A board to compare on: its name, and the quest that holds it (null for a
// bare board file, then `layout` holds it).
struct SightBoard {
    std::string name;
    std::unique_ptr<Dungeon> dungeon;
    std::unique_ptr<DungeonLayout> bare;
    DungeonLayout& layout() { return dungeon ? *dungeon->layout() : *bare; }
};

namespace sight_boards_detail {

inline std::vector<std::string> questIds(const std::string& folder) {
    std::vector<std::string> ids;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        if (f.path().extension() == ".json") ids.push_back(f.path().stem().string());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Loads every quest of `package` under `root` for a new hero of `heroClass`
// and hands each to `visit`, with the registry of that root in place.
inline void forEachQuest(const std::string& root, const std::string& package,
                         const std::string& heroClass, bool mustLoad,
                         const std::function<void(SightBoard&)>& visit) {
    RegistryFixture registry(root, registerHeroClass, registerMonsterClass,
                             registerCharacterClasses, registerItemClasses);
    Lang::load("en");
    config().MiscValues = MiscValues::fromJSONFile(root + "misc_values.json");
    if (!config().MiscValues)
        config().MiscValues =
            MiscValues::fromJSON(Json::parse(R"({"hero_to_quest_level": {"1": 1, "10": 2}})"));
    auto hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", heroClass, "common"));
    ASSERT_TRUE(hero) << root;
    const auto ids = questIds(root + package + "/Dungeon");
    ASSERT_FALSE(ids.empty()) << root;
    for (const auto& id : ids) {
        SightBoard board{package + "/" + id, Dungeon::fromJSONFile(hero.get(), id, package, false),
                         nullptr};
        // Every shipped quest loads; a fixture may be one that must not.
        if (mustLoad) {
            ASSERT_TRUE(board.dungeon) << board.name;
        }
        if (board.dungeon && board.dungeon->layout()) visit(board);
    }
    config().MiscValues.reset();
}

}  // namespace sight_boards_detail

// Calls `visit` with each board in turn (see the top of this file).
inline void forEachSightBoard(const std::function<void(SightBoard&)>& visit) {
    using sight_boards_detail::forEachQuest;
    forEachQuest("resources/", "barrowmoor", "barbarian", true, visit);
    forEachQuest("tests/fixtures/world/quest/resources/", "pkg", "knight", false, visit);
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator("tests/fixtures"))
        if (f.path().parent_path().filename() == "DungeonBoard" && f.path().extension() == ".json")
            files.push_back(f.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const Json json = Json::parse(text.str(), nullptr, false);
        if (json.is_discarded()) continue;  // a fixture of broken files
        auto board = DungeonBoard::fromJSON(json, path.stem().string(), "fixture");
        if (!board) continue;
        SightBoard bare{path.string(), nullptr, std::make_unique<DungeonLayout>(std::move(board))};
        visit(bare);
    }
}

}  // namespace cragholm::test

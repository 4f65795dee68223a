// The quick-save: a played quest written, then rebuilt from a fresh load of
// its file, and files that cannot be restored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/lang.hpp"
#include "core/pending_writes.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/furniture.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/quest/quicksave.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

// The crossing quest of the fixtures (tests/fixtures/world/quest): a 4 by 5
// hall; the goblin "boss" on 1x2 (the mission: kill it), a monster drawn by
// quest level on 3x3, the furniture "chest" on 4x1, an untagged door
// 2x1|3x1, the door "vault" 2x2|3x2 and an open door 1x3|1x4.
class Quicksave : public ::testing::Test {
  protected:
    Quicksave() {
        Lang::load("en");
        config().MiscValues =
            MiscValues::fromJSON(Json::parse(R"({"hero_to_quest_level": {"1": 1, "10": 2}})"));
        config().environment.appVersion = "1.2.3";
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
        session().hero = hero;
    }
    ~Quicksave() override { session().hero.reset(); }

    std::unique_ptr<Dungeon> load() {
        auto d = Dungeon::fromJSONFile(hero.get(), "crossing", "pkg", false);
        EXPECT_TRUE(d) << logText();
        if (!d) return d;
        d->setPlayer(hero);
        enableQuicksave(*d);
        return d;
    }
    // Runs frames until every quick-save write has been made.
    void finishWrites() {
        for (int i = 0; i < 20 && PendingWrites::count() > 0; ++i)
            f.coroutines.runPass();
        EXPECT_EQ(PendingWrites::count(), 0u);
    }
    static PlacedEntity* at(Dungeon& d, const char* id) {
        return d.board()->tileById(id)->entityInfo.get();
    }
    static std::string tagAt(Dungeon& d, const char* id) {
        auto* info = at(d, id);
        return info ? info->tag : "";
    }
    // Shows the entity of the tile, as the exploration scene does.
    static void show(Dungeon& d, const char* id) {
        auto* info = at(d, id);
        ASSERT_TRUE(info) << id;
        info->object = info->cls;
        d.board()->tileById(id)->visible = true;
    }
    static void move(Dungeon& d, const char* from, const char* to) {
        auto& a = d.board()->tileById(from)->entityInfo;
        auto& b = d.board()->tileById(to)->entityInfo;
        ASSERT_TRUE(a && !b) << from << " " << to;
        b = std::move(a);
    }
    void placeHero(Dungeon& d, const char* id) {
        auto info = std::make_shared<PlacedEntity>();
        info->cls = info->object = hero;
        info->entityClass = Hero::kEntityClass;
        d.board()->tileById(id)->entityInfo = info;
        d.board()->tileById(id)->visible = true;
    }
    Json file() const {
        auto json = loadJSONFile(config().quicksaveFilename);
        return json ? *json : Json();
    }
    void writeFile(const Json& json) const { writeText(json.dump()); }
    void writeText(const std::string& text) const {
        std::ofstream(config().quicksaveFilename, std::ios::binary) << text;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : f.log.trimmed())
            if (l == line + "\t") return true;
        return false;
    }
    std::string logText() const {
        std::string out;
        for (const auto& l : f.log.trimmed())
            out += "\n  " + l;
        return out;
    }

    // The quest played a little: entities shown, the drawn monster moved,
    // the vault opened, a key and loot taken, the chest inspected, the boss
    // killed (completing the mission) and the hero changed.
    std::unique_ptr<Dungeon> played() {
        auto d = load();
        if (!d) return d;
        for (const char* id : {"1x2", "3x3", "4x1"})
            show(*d, id);
        d->board()->tileById("2x2")->visible = true;
        move(*d, "3x3", "4x4");
        placeHero(*d, "2x1");
        DungeonDoor* vault = nullptr;
        for (const auto& door : d->doors())
            if (door->tag == "vault") vault = door.get();
        EXPECT_TRUE(vault && d->openDoor(*vault));
        if (vault) d->onActionDoorOpen(*vault);
        d->collectedKeys.insert("gold");
        d->onActionFindKey("gold");
        auto* chest = dynamic_cast<Furniture*>(at(*d, "4x1")->cls.get());
        chest->opened = true;
        d->onActionObjectInspect(*chest);
        d->collectedArticles.insert("idol1");
        d->collectedEntities.insert("Weapon/blade");
        auto boss = at(*d, "1x2")->cls;
        d->board()->tileById("1x2")->entityInfo.reset();
        d->onActionMonsterKill(*boss);
        EXPECT_TRUE(d->checkCompleted().allCompleted);
        hero->gold = 321;
        hero->body = 3;
        return d;
    }

    test::RegistryFixture f{"tests/fixtures/world/quest/resources/", registerHeroClass,
                            registerItemClasses, registerCharacterClasses, registerMonsterClass};
    std::shared_ptr<Hero> hero;
};

TEST_F(Quicksave, ARestoreOntoAFreshLoadGivesBackThePlayedQuest) {
    auto d = played();
    ASSERT_TRUE(d);
    // The menu writes once more with the latest state.
    d->requestQuicksave();
    finishWrites();
    const std::string drawnClass = at(*d, "4x4")->cls->ent.classId;
    ASSERT_FALSE(file().is_null());
    EXPECT_EQ(file()["hero_position"], "2x1");
    EXPECT_EQ(file()["monsters_positions"], (Json{{"4x4", tagAt(*d, "4x4")}}));

    f.log.lines.clear();
    auto restored = Dungeon::restoreQuicksave(true);
    ASSERT_TRUE(restored.hero && restored.dungeon) << logText();
    Dungeon& r = *restored.dungeon;
    EXPECT_TRUE(logged("Quicksave> Restored!")) << logText();
    EXPECT_TRUE(logged("Quicksave> Monster killed boss")) << logText();
    EXPECT_TRUE(logged("Quicksave> Key Found gold")) << logText();

    EXPECT_EQ(restored.hero->gold, 321);
    EXPECT_EQ(restored.hero->body, 3);
    ASSERT_TRUE(r.quicksave);
    EXPECT_EQ((*r.quicksave)["hero_position"], "2x1");
    const DungeonBoard& board = *d->board();
    for (int i = 0; i < board.tileCount(); ++i) {
        const auto& mine = board.tileAt(i);
        const auto& theirs = r.board()->tileAt(i);
        SCOPED_TRACE(mine.id);
        EXPECT_EQ(mine.visible, theirs.visible);
        // The hero stands on its tile only once the screen puts it there.
        if (mine.entityInfo && mine.entityInfo->entityClass == Hero::kEntityClass) continue;
        EXPECT_EQ(mine.entityInfo ? mine.entityInfo->tag : "",
                  theirs.entityInfo ? theirs.entityInfo->tag : "");
    }
    EXPECT_EQ(at(r, "4x4")->cls->ent.classId, drawnClass);
    for (std::size_t i = 0; i < d->doors().size(); ++i)
        EXPECT_EQ(d->doors()[i]->opened(), r.doors()[i]->opened()) << d->doors()[i]->id;
    EXPECT_TRUE(dynamic_cast<Furniture*>(at(r, "4x1")->cls.get())->opened);
    EXPECT_EQ(r.collectedKeys, d->collectedKeys);
    EXPECT_EQ(r.collectedArticles, d->collectedArticles);
    EXPECT_EQ(r.collectedEntities, d->collectedEntities);
    EXPECT_EQ(r.killedTaggedMonsters, d->killedTaggedMonsters);
    EXPECT_EQ(r.stats, d->stats);
    EXPECT_EQ(r.actions, d->actions);
    ASSERT_EQ(r.missions.size(), 1u);
    EXPECT_TRUE(r.missions[0].completed);
    // The restored quest writes its own quick-saves, of the restored hero
    // whatever hero the session holds.
    EXPECT_EQ(r.player(), restored.hero);
    session().hero = hero;
    restored.hero->gold = 654;
    r.requestQuicksave();
    finishWrites();
    EXPECT_EQ(file()["hero"]["gold"], 654);
}

TEST_F(Quicksave, WritesRunOneAtATimeInRequestOrderWithTheStateWhenEachRuns) {
    auto d = load();
    ASSERT_TRUE(d);
    hero->gold = 1;
    d->requestQuicksave();
    d->requestQuicksave();
    d->requestQuicksave();
    EXPECT_EQ(PendingWrites::count(), 3u);
    EXPECT_FALSE(fs::exists(config().quicksaveFilename));  // nothing before the next frame
    // A write already running holds the others back.
    d->savingActions = true;
    f.coroutines.runPass();
    f.coroutines.runPass();
    EXPECT_FALSE(fs::exists(config().quicksaveFilename));
    EXPECT_EQ(PendingWrites::count(), 3u);
    d->savingActions = false;
    // Each write is built and made in one step, so the three go in one pass.
    f.coroutines.runPass();
    EXPECT_EQ(PendingWrites::count(), 0u);
    EXPECT_EQ(file()["hero"]["gold"], 1);
    EXPECT_FALSE(d->savingActions);
    // The record is built when the write runs, not when it was asked for.
    d->requestQuicksave();
    hero->gold = 2;
    finishWrites();
    EXPECT_EQ(file()["hero"]["gold"], 2);

    // With the feature off nothing is written, and a replay fails.
    config().canQuicksave = false;
    hero->gold = 3;
    d->requestQuicksave();
    finishWrites();
    EXPECT_EQ(file()["hero"]["gold"], 2);
    EXPECT_FALSE(Dungeon::restoreQuicksave(true).dungeon);
    EXPECT_TRUE(logged("Quicksave> Error: restoring failed"));
    EXPECT_TRUE(fs::exists(config().quicksaveFilename));
}

TEST_F(Quicksave, AWriteStillPendingWhenTheQuestEndsIsDropped) {
    auto d = load();
    ASSERT_TRUE(d);
    d->requestQuicksave();
    d->cancelQuicksaves();
    finishWrites();
    EXPECT_FALSE(fs::exists(config().quicksaveFilename));

    d->requestQuicksave();
    d.reset();  // the quest is gone
    finishWrites();
    EXPECT_FALSE(fs::exists(config().quicksaveFilename));
}

TEST_F(Quicksave, AFailedWriteIsLoggedAndLeavesTheFileBefore) {
    auto d = load();
    ASSERT_TRUE(d);
    d->requestQuicksave();
    finishWrites();
    const Json before = file();
    // A folder that is not there cannot take the file.
    const std::string saved = config().quicksaveFilename;
    config().quicksaveFilename = (fs::path(f.home.path()) / "missing" / "quicksave.json").string();
    d->requestQuicksave();
    finishWrites();
    EXPECT_TRUE(logged("Quicksave> Error: could not write " + config().quicksaveFilename))
        << logText();
    config().quicksaveFilename = saved;
    EXPECT_EQ(file(), before);
}

// A quick-save that cannot be written tells the player once (the hero's
// progress is not kept), a written one clears that, and the next failure
// is told again.
TEST_F(Quicksave, AFailedWriteTellsThePlayerOnceUntilAWriteSucceeds) {
    auto d = load();
    ASSERT_TRUE(d);
    test::FullDiskFileSystem disk;
    host::ScopedPort<host::FileSystem> diskPort(disk);
    int told = 0;
    session().heroSaveNotice.tell = [&] { ++told; };
    d->requestQuicksave();
    d->requestQuicksave();
    finishWrites();
    EXPECT_EQ(disk.refused.size(), 2u);
    EXPECT_EQ(told, 1);
    disk.full = false;
    d->requestQuicksave();
    finishWrites();
    EXPECT_TRUE(file().is_object());
    EXPECT_EQ(told, 1);
    disk.full = true;
    d->requestQuicksave();
    finishWrites();
    EXPECT_EQ(told, 2);
}

TEST_F(Quicksave, MonstersThatSwappedTilesComeBackSwappedAndNoneDropsAnotherEntity) {
    auto d = load();
    ASSERT_TRUE(d);
    show(*d, "1x2");
    show(*d, "3x3");
    placeHero(*d, "1x1");
    d->requestQuicksave();
    finishWrites();
    Json json = file();
    const std::string drawn = tagAt(*d, "3x3");
    json["monsters_positions"] = {{"1x2", drawn}, {"3x3", "boss"}};
    writeFile(json);
    auto swapped = Dungeon::restoreQuicksave(true);
    ASSERT_TRUE(swapped.dungeon) << logText();
    EXPECT_EQ(tagAt(*swapped.dungeon, "1x2"), drawn);
    EXPECT_EQ(tagAt(*swapped.dungeon, "3x3"), "boss");

    // The boss written onto the chest's tile: the chest stays, the boss
    // keeps its own tile.
    json["monsters_positions"] = {{"4x1", "boss"}};
    writeFile(json);
    f.log.lines.clear();
    auto blocked = Dungeon::restoreQuicksave(true);
    ASSERT_TRUE(blocked.dungeon) << logText();
    EXPECT_TRUE(logged("Quicksave> Error: Tile already occupied 4x1\tchest\tboss")) << logText();
    EXPECT_EQ(tagAt(*blocked.dungeon, "4x1"), "chest");
    EXPECT_EQ(tagAt(*blocked.dungeon, "1x2"), "boss");

    // A door the quest lacks is skipped.
    json["actions"] = {{{"action", "open_door"}, {"param", "nowhere"}}};
    writeFile(json);
    f.log.lines.clear();
    EXPECT_TRUE(Dungeon::restoreQuicksave(true).dungeon) << logText();
    EXPECT_TRUE(logged("Quicksave> Error: Door not found for tag\tnowhere")) << logText();

    // Empty maps may be written as empty lists, and empty lists as maps.
    json["entity_overrides"] = Json::array();
    json["monsters_positions"] = Json::array();
    json["discovered_tiles"] = Json::object();
    json["actions"] = Json::object();
    writeFile(json);
    EXPECT_TRUE(Dungeon::restoreQuicksave(true).dungeon) << logText();
}

TEST_F(Quicksave, FilesThatCannotBeRestoredAreRefusedWithTheirLogLineAndNeverTrapTheNextStart) {
    auto d = played();
    ASSERT_TRUE(d);
    d->requestQuicksave();
    finishWrites();
    const Json good = file();
    ASSERT_TRUE(good.is_object());
    const std::string text = good.dump();
    const std::string& name = config().quicksaveFilename;
    const std::string copy = name + ".corrupt";

    // A stale file is removed; any other file that cannot be restored is
    // kept aside, with why, so the next start does not fail on it again.
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::string line;
        std::string aside;  // why it is kept aside; removed when empty
        bool replay = false;
        std::string raw = "";  // written as it is when set
    };
    const auto set = [](const char* key, Json value) {
        return [key, value](Json& j) { j[key] = value; };
    };
    const auto replay = [](const char* why) {
        return std::string("it does not fit its quest: ") + why;
    };
    const std::vector<Case> cases = {
        {"truncated",
         {},
         "Quicksave> No file to load",
         "not valid JSON",
         false,
         text.substr(0, text.size() / 2)},
        {"not JSON", {}, "Quicksave> No file to load", "not valid JSON", false, "quicksave"},
        {"empty", {}, "Quicksave> No file to load", "an empty record", false, "{}"},
        {"a list", {}, "Quicksave> No file to load", "not a JSON object", false, "[1]"},
        {"nothing", {}, "Quicksave> No file to load", "the file is empty", false, ""},
        {"other version", set("appVersion", "1.2.2"),
         "Quicksave> Error: App Version mismatch 1.2.2 <> 1.2.3", ""},
        {"no version", [](Json& j) { j.erase("appVersion"); },
         "Quicksave> Error: App Version mismatch (none) <> 1.2.3", ""},
        {"no hero", set("hero", "knight"), "Quicksave> Error: cannot restore hero",
         "its hero cannot be restored"},
        {"path in the package", set("dungeon_package", "../pkg"),
         "Quicksave> Error: cannot restore dungeon ../pkg/crossing",
         "its quest ../pkg/crossing cannot be loaded"},
        {"path in the quest", set("dungeon_classId", "pkg/crossing"),
         "Quicksave> Error: cannot restore dungeon pkg/pkg/crossing",
         "its quest pkg/pkg/crossing cannot be loaded"},
        {"unknown quest", set("dungeon_classId", "elsewhere"),
         "Quicksave> Error: cannot restore dungeon pkg/elsewhere",
         "its quest pkg/elsewhere cannot be loaded"},
        {"path in an override",
         set("entity_overrides", {{"Monster", {{"Monster:0", {{"class", "../../x/y"}}}}}}),
         "Quicksave> Error: cannot restore dungeon pkg/crossing",
         "its quest pkg/crossing cannot be loaded"},
        {"tile off the board", set("discovered_tiles", {"9x9"}),
         "Quicksave> Error: Discovered Tile not found 9x9", replay("Discovered Tile not found 9x9"),
         true},
        {"no discovered tiles", [](Json& j) { j.erase("discovered_tiles"); },
         "Quicksave> Error: Invalid value of discovered_tiles",
         replay("Invalid value of discovered_tiles"), true},
        {"no hero tile", set("hero_position", ""),
         "Quicksave> Error: Hero Positions Tile not found ",
         replay("Hero Positions Tile not found "), true},
        {"huge mission id", set("actions", {{{"action", "mission_achieved"}, {"param", 1e300}}}),
         "Quicksave> Error: Invalid mission id\t1e+300", replay("Invalid mission id 1e+300"), true},
        {"mission 2 of 1", set("actions", {{{"action", "mission_achieved"}, {"param", 2}}}),
         "Quicksave> Error: Invalid mission id\t2", replay("Invalid mission id 2"), true},
        {"unknown action", set("actions", {{{"action", "explode"}, {"param", "boss"}}}),
         "Quicksave> Error: Invalid action\t{\"action\":\"explode\",\"param\":\"boss\"}",
         replay("Invalid action {\"action\":\"explode\",\"param\":\"boss\"}"), true},
        {"killed twice",
         set("actions",
             {{{"action", "kill"}, {"param", "boss"}}, {{"action", "kill"}, {"param", "boss"}}}),
         "Quicksave> Error: Monster not found for tag\tboss",
         replay("Monster not found for tag boss"), true},
        {"kill of a furniture", set("actions", {{{"action", "kill"}, {"param", "chest"}}}),
         "Quicksave> Error: Monster not found for tag\tchest",
         replay("Monster not found for tag chest"), true},
        {"unknown tag", set("actions", {{{"action", "talk_npc"}, {"param", "nobody"}}}),
         "Quicksave> Error: Tile not found for tag\tnobody",
         replay("Tile not found for tag nobody"), true},
        {"monster off the board", set("monsters_positions", {{"0x0", "boss"}}),
         "Quicksave> Error: Monster Position Tile not found 0x0\tboss",
         replay("Monster Position Tile not found 0x0 boss"), true},
        {"killed monster moved", set("monsters_positions", {{"3x4", "boss"}}),
         "Quicksave> Error: Monster Position Monster not found 3x4\tboss",
         replay("Monster Position Monster not found 3x4 boss"), true},
        {"huge numbers in the hero",
         set("hero",
             [&] {
                 Json h = good["hero"];
                 h["gold"] = 1e300;
                 h["body"] = -1e300;
                 h["level"] = 1e300;
                 return h;
             }()),
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string written = c.raw;
        if (c.change) {
            Json changed = good;
            c.change(changed);
            written = changed.dump();
        }
        writeText(written);
        fs::remove(copy);
        f.log.lines.clear();
        auto restored = Dungeon::restoreQuicksave(true);
        if (c.line.empty()) {
            // Held, not refused: no crash, the hero comes back.
            EXPECT_TRUE(restored.hero) << logText();
            continue;
        }
        EXPECT_FALSE(restored.hero || restored.dungeon);
        EXPECT_TRUE(logged(c.line)) << logText();
        EXPECT_EQ(logged("Quicksave> Error: restoring failed"), c.replay) << logText();
        EXPECT_FALSE(fs::exists(name));
        if (c.aside.empty()) {
            EXPECT_FALSE(fs::exists(copy));
        } else {
            EXPECT_TRUE(logged("Quicksave> " + name + " cannot be used (" + c.aside +
                               "); kept as " + copy + ", the quest is not resumed"))
                << logText();
            EXPECT_EQ(f.home.read("quicksave.json.corrupt"), written);
        }
        // The next start finds nothing to restore, and goes on.
        f.log.lines.clear();
        EXPECT_FALSE(Dungeon::restoreQuicksave(true).hero);
        EXPECT_TRUE(logged("Quicksave> No file to load")) << logText();
        EXPECT_FALSE(logged("Quicksave> Error: restoring failed"));
    }

    // A copy kept earlier is never replaced: the next one is numbered.
    fs::remove(copy);
    for (const char* broken : {"one", "two"}) {
        writeText(broken);
        EXPECT_FALSE(Dungeon::restoreQuicksave(true).dungeon);
    }
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(copy + ".2"));

    // Without the verbose flag only the file kept aside is logged.
    writeText("quicksave");
    f.log.lines.clear();
    EXPECT_FALSE(Dungeon::restoreQuicksave(false).dungeon);
    ASSERT_EQ(f.log.trimmed().size(), 1u) << logText();
    EXPECT_TRUE(logged("Quicksave> " + name + " cannot be used (not valid JSON); kept as " + copy +
                       ".3, the quest is not resumed"))
        << logText();
}

}  // namespace
}  // namespace cragholm

/*
 * Loads quest files through Dungeon::fromJSONFile and checks the dungeon that results, both as a
 * header and as a full load with board, entities, doors and missions. The fixture copies the quest
 * resources into a temporary folder and points the registry at it, so a test can load a quest
 * found there or write a patched copy of "crossing" first. The log is the second output under
 * test: refusals and warnings are compared line by line, which is why many tests clear it just
 * before a load. Later tests cover mods, sight and path caches, and ids or texts that go beyond
 * their bounds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/lang.hpp"
#include "core/text_bounds.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

// A copy of the quest fixtures below a temporary folder, so a test can
// write quest files and mods next to them.
std::string copyOfFixtures(const test::TempDir& dir) {
    // The source path is relative, so the tests have to run from the folder that holds "tests".
    // The copy is recursive because quests lie in subfolders for package and class.
    fs::copy("tests/fixtures/world/quest/resources", dir / "resources",
             fs::copy_options::recursive);
    // Keeps the trailing slash, because expected paths are built by appending straight to the
    // root, as in root + "common/DungeonBoard/fight/cave".
    return dir / "resources/";
}

// Reads the whole file into a string before parsing. A path that cannot be opened gives empty
// text, which is no valid JSON, so the trouble shows at the parse.
Json readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return Json::parse(s.str());
}

// A picture as "<source class>:<package>:<id>[@<rotate>]", "" for none.
std::string pic(const std::optional<ImageInfo>& info) {
    if (!info) return "";
    std::string out = info->sourceClass + ":" + info->sourcePackage + ":" + info->id;
    // The rotation is added only when one is set, so a crack turned by 90 reads
    // "DungeonBoard:common:crack@90" and an unturned one ends at "crack".
    if (info->rotate) out += "@" + numberText(*info->rotate);
    return out;
}

// Shared ground for the quest tests: a private copy of the resources, a registry reading from it
// and a knight to load quests for. Every test gets a new instance, so files written by one are not
// seen by another.
class QuestLoad : public ::testing::Test {
  protected:
    QuestLoad() {
        // The monster draws expected below rest on this table together with the quest's
        // difficulty: a kobold in the plain crossing quest, a troll once a mod sets difficulty 1.
        config().MiscValues =
            MiscValues::fromJSON(Json::parse(R"({"hero_to_quest_level": {"1": 1, "10": 2}})"));
        // Runs after the members are built, so the Hero class is already registered. Were the cast
        // to give null, full loads would be refused for want of a hero.
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
    }

    // The dungeon gets a plain pointer to the hero, which the fixture keeps alive for the whole
    // test. The overrides name saved classes to use in place of drawn ones.
    std::unique_ptr<Dungeon> full(const std::string& classId,
                                  const EntityOverrides& overrides = {}) {
        return Dungeon::fromJSONFile(hero.get(), classId, "pkg", false, overrides);
    }
    // Passes no hero on purpose: a header must load without one, while a full load is refused.
    std::unique_ptr<Dungeon> header(const std::string& classId) {
        return Dungeon::fromJSONFile(nullptr, classId, "pkg", true);
    }
    // Reads the file anew on each call, so a patch made to one case never carries over into the
    // next.
    Json crossing() const { return readJson(dir / "resources/pkg/Dungeon/crossing.json"); }
    // Writes pkg/Dungeon/<classId>.json.
    void write(const std::string& classId, const Json& quest) const {
        // Overwrites an earlier file of the same id. The tables below reuse one id for all their
        // rows, so each row must write before it loads.
        dir.write("resources/pkg/Dungeon/" + classId + ".json", quest.dump());
    }
    // Dereferences both the board and the tile, so it may be used only on a full load and with an
    // id that is on the board.
    const DungeonBoardTile& tile(const Dungeon& d, const char* id) const {
        return *d.board()->tileById(id);
    }
    // Gives "" both for a tile without an entity and for an entity without a tag, so only a
    // non-empty result tells something about the tile.
    std::string tagAt(const Dungeon& d, const char* id) const {
        const auto& info = tile(d, id).entityInfo;
        return info ? info->tag : "";
    }
    // Compares whole lines, so a line that merely contains the wanted text does not count.
    bool logged(const std::string& line) const {
        for (const auto& l : f.log.trimmed())
            if (l == line) return true;
        return false;
    }
    // Streamed into failed assertions, so that a refused load shows the reason the loader logged.
    std::string logText() const {
        std::string out;
        for (const auto& l : f.log.trimmed())
            out += "\n  " + l;
        return out;
    }

    // The order of these members matters, since they are built as declared: the folder first, then
    // the copy inside it, then the registry that reads from the copy. Moving root above dir would
    // copy into a folder that does not exist yet.
    test::TempDir dir;
    std::string root = copyOfFixtures(dir);
    test::RegistryFixture f{root, registerHeroClass, registerItemClasses, registerCharacterClasses,
                            registerMonsterClass};
    std::shared_ptr<Hero> hero;
};

TEST_F(QuestLoad, AHeaderHoldsTheQuestsIdentityInTheCurrentLanguageAndNoBoard) {
    // Set before the load, because the header's name and description are plain strings chosen at
    // that moment.
    settingsSET(setting_keys::lang, "de", true);
    // The leading folders are dropped: only "crossing" becomes the class id, and the dungeon id is
    // put together from package and class id as "pkg/crossing".
    auto d = header("some/where/crossing");
    ASSERT_TRUE(d) << logText();
    EXPECT_EQ(d->dungeonId, "pkg/crossing");
    EXPECT_EQ(d->entityId, "pkg/crossing");
    EXPECT_EQ(d->classId, "crossing");
    EXPECT_EQ(d->name, "Die Kreuzung");
    EXPECT_EQ(d->description, "Überquere sie.");
    EXPECT_EQ(d->traits, (std::map<std::string, std::string>{{"forest", "forest"}}));
    EXPECT_EQ(d->required_completed_dungeons, std::vector<std::string>{"pkg/cellar"});
    EXPECT_FALSE(d->hasBoard());
    EXPECT_TRUE(d->doors().empty());
    EXPECT_FALSE(d->entrance);
    EXPECT_TRUE(d->missions.empty());
    // Without a board, sight and path queries must answer "no" rather than reach for tiles.
    EXPECT_FALSE(d->traceRay("1x1", "1x2"));
    EXPECT_FALSE(d->findPath("1x1", "1x2"));

    // A quest without a board has a header but no full load; its difficulty
    // is kept within -2 to 2.
    settingsSET(setting_keys::lang, "en", true);
    auto notes = header("notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->difficulty, 2);
    EXPECT_EQ(notes->package, "pkg");
    EXPECT_FALSE(full("notes"));
    EXPECT_TRUE(
        logged("Cannot Load DungeonBoard Class File:\tresources/pkg/Dungeon/notes.json\t"
               "Invalid 'board' value\t"))
        << logText();
}

TEST_F(QuestLoad, AFullLoadBuildsTheBoardFileWithTheQuestsTilesEntitiesDoorsAndExits) {
    auto d = full("crossing");
    ASSERT_TRUE(d) << logText();
    const DungeonBoard& board = *d->board();
    EXPECT_EQ(board.classId, "hall");
    EXPECT_EQ(board.package, "common");
    // The board's own backgrounds come first and the quest's follow, each under the folder of the
    // package and class it came from.
    EXPECT_EQ(board.fightBgImages,
              (std::vector<std::string>{root + "common/DungeonBoard/fight/hall_fight",
                                        root + "pkg/Dungeon/fight/crossing_fight"}));
    EXPECT_EQ(d->wallRGB, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(d->wallAlpha, 0.5);

    // Tiles: the quest's kinds and pictures, the board's entries for tiles
    // the quest gave no picture, then the quest's defaults before the board's.
    const struct {
        const char* id;
        DungeonBoardTile::Kind kind;
        const char* picture;
        bool override;
    } tiles[] = {
        {"4x5", DungeonBoardTile::Kind::OPEN, "DungeonBoard:common:moss", false},
        {"3x5", DungeonBoardTile::Kind::BLOCKED, "Dungeon:pkg:pillar", true},
        {"2x5", DungeonBoardTile::Kind::DAMAGE, "DungeonBoard:common:spring", false},
        {"1x5", DungeonBoardTile::Kind::HEAL, "Dungeon:pkg:glow", false},
        {"4x4", DungeonBoardTile::Kind::OPEN, "DungeonBoard:common:crack", false},
        {"3x4", DungeonBoardTile::Kind::OPEN, "DungeonBoard:common:crack@90", false},
        {"2x2", DungeonBoardTile::Kind::OPEN, "DungeonBoard:common:floor", false},
    };
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.id);
        EXPECT_EQ(tile(*d, t.id).kind, t.kind);
        EXPECT_EQ(pic(tile(*d, t.id).imageInfo), t.picture);
        // An override that is not set counts the same as one set to false.
        EXPECT_EQ(tile(*d, t.id).imageOverride.value_or(false), t.override);
    }
    EXPECT_EQ(tile(*d, "2x5").actionPoints, (DungeonBoardTile::ActionPoints{2, 0}));
    EXPECT_EQ(tile(*d, "2x5").description, "Hot");

    // Entities: the fixed ones, and a monster of the quest level drawn with
    // the quest's trait.
    EXPECT_EQ(tagAt(*d, "4x1"), "chest");
    EXPECT_EQ(tagAt(*d, "1x2"), "boss");
    // "Monster:0" is the tag of the drawn monster, and the same key selects it in the restored
    // quest further down. The assertion stops the test before the next line would follow an empty
    // entityInfo.
    ASSERT_EQ(tagAt(*d, "3x3"), "Monster:0");
    EXPECT_EQ(tile(*d, "3x3").entityInfo->cls->ent.baseClassId, "kobold");

    // Doors in file order; an opened one is open and keyless.
    ASSERT_EQ(d->doors().size(), 3u);
    // A door's id joins its two tile ids with "|", and doorById finds it by that text. The order
    // in the file does not matter: a door written as 3x1, 2x1 still has the id "2x1|3x1".
    const DungeonDoor& plain = *d->doors()[0];
    EXPECT_EQ(plain.id, "2x1|3x1");
    EXPECT_EQ(plain.tag, "door:1");
    EXPECT_FALSE(plain.keyId);
    EXPECT_FALSE(plain.opened());
    EXPECT_EQ(pic(plain.imageInfo), "DungeonBoard:common:wood");
    const DungeonDoor& vault = *d->doorById("2x2|3x2");
    EXPECT_EQ(vault.tag, "vault");
    EXPECT_EQ(vault.keyId, "gold");
    EXPECT_EQ(vault.teleport, "4x3");
    EXPECT_EQ(pic(vault.imageInfo), "Dungeon:pkg:iron");
    const DungeonDoor& arch = *d->doorById("1x3|1x4");
    EXPECT_TRUE(arch.opened());
    EXPECT_FALSE(arch.keyId);
    EXPECT_EQ(pic(arch.imageInfo), "DungeonBoard:common:arch");
    // The flag alone would not prove that the door was opened in the layout too; the ray across it
    // does.
    EXPECT_TRUE(d->traceRay("1x3", "1x4"));

    // Entrance and exits, each exit once.
    ASSERT_EQ(d->entrance, &tile(*d, "1x1"));
    EXPECT_TRUE(tile(*d, "1x1").is_entrance.value_or(false));
    EXPECT_EQ(d->exits.size(), 2u);
    EXPECT_TRUE(tile(*d, "4x3").is_exit.value_or(false));
    EXPECT_TRUE(tile(*d, "1x1").is_exit.value_or(false));
    // Here the optional itself must be empty, so a plain tile carries no exit mark at all, not
    // even a false one.
    EXPECT_FALSE(tile(*d, "2x2").is_exit);
    EXPECT_EQ(d->missions.size(), 1u);
}

TEST_F(QuestLoad, AnInlineBoardBelongsToTheDefaultPackageUnderTheQuestsId) {
    auto d = full("inline");
    ASSERT_TRUE(d) << logText();
    EXPECT_EQ(d->board()->classId, "inline");
    // Although the quest lies in "pkg", its inline board counts as "common", and so the fight
    // background below is looked up in the common folder.
    EXPECT_EQ(d->board()->package, "common");
    EXPECT_EQ(d->board()->fightBgImages,
              std::vector<std::string>{root + "common/DungeonBoard/fight/cave"});
    // The quest's default door picture comes before the board's.
    EXPECT_EQ(pic(d->doors().at(0)->imageInfo), "Dungeon:pkg:gate");
    // No exits: the entrance alone. No missions: one to kill every monster.
    EXPECT_EQ(d->exits.size(), 1u);
    // The sole exit must be the very tile of the entrance, which is then marked as both.
    EXPECT_EQ(d->exits.begin()->second, d->entrance);
    EXPECT_TRUE(d->entrance->is_exit.value_or(false));
    ASSERT_EQ(d->missions.size(), 1u);
    EXPECT_EQ(d->missions[0].action, "killall");
}

TEST_F(QuestLoad, SightAndPathsAfterLoadingAgreeWithAFreshlyBuiltLayout) {
    // The bench is placed before the doors exist, so its trace across the
    // wall is refused (and cached); the door opened while loading must not
    // leave that answer behind.
    auto d = full("inline");
    ASSERT_TRUE(d);
    EXPECT_TRUE(
        logged("Cannot Load Dungeon Class File:\tresources/pkg/Dungeon/inline.json\t"
               "Furniture> Invalid 'entity' between walls\t1x2\t"))
        << logText();
    const Json quest = readJson(dir / "resources/pkg/Dungeon/inline.json");
    // The reference layout is built by hand from the same board data, with its door added and
    // opened before any query, so no answer from a closed door can be in its cache.
    DungeonLayout fresh(DungeonBoard::fromJSON(quest["board"], "inline", "common"));
    auto door =
        DungeonDoor::create(fresh.board().tileById("1x2"), fresh.board().tileById("2x2"), "d");
    fresh.addDoor(door);
    fresh.openDoor(*door);
    // Copies what the loaded quest has on this tile, because an entity standing there can change
    // sight and paths and the two layouts must differ in nothing but their history.
    fresh.board().tileById("1x3")->entityInfo = tile(*d, "1x3").entityInfo;

    // Every pair, before and after a further door opens on the loaded quest.
    auto compare = [&] {
        const DungeonBoard& b = *d->board();
        // Covers both directions of each pair as well as a tile paired with itself, since a stale
        // answer may sit under just one of those keys.
        for (int i = 0; i < b.tileCount(); ++i) {
            for (int j = 0; j < b.tileCount(); ++j) {
                const std::string from = b.tileAt(i).id, to = b.tileAt(j).id;
                SCOPED_TRACE(from + " -> " + to);
                EXPECT_EQ(d->traceRay(from, to), fresh.traceRay(from, to));
                FindPathOptions all;
                all.allowInvisibleTiles = true;
                auto ours = d->findPath(from, to, all);
                auto theirs = fresh.findPath(from, to, all);
                // The assertion comes before the costs are read, as either result may be empty.
                // When it fails it leaves only this lambda, and the test itself goes on.
                ASSERT_EQ(bool(ours), bool(theirs));
                if (ours) {
                    // Only the costs are compared, so two different routes of equal cost count as
                    // agreement.
                    EXPECT_EQ(ours->cost, theirs->cost);
                }
            }
        }
    };
    compare();
    // The comparison has just filled the cache. This must hold first, or finding entries after the
    // next openDoor would not show that they were kept.
    EXPECT_FALSE(d->layout()->traceRayCacheKeys().empty());
    DungeonDoor& loaded = *d->doors().at(0);
    EXPECT_FALSE(d->openDoor(loaded));  // already open: nothing changes
    EXPECT_FALSE(d->layout()->traceRayCacheKeys().empty());
}

TEST_F(QuestLoad, OpeningADoorOfTheQuestEmptiesItsCaches) {
    auto d = full("crossing");
    ASSERT_TRUE(d);
    FindPathOptions all;
    all.allowInvisibleTiles = true;
    // The closed door blocks the ray, and this refusal is cached too. If it outlived the opening,
    // the last check of this test would fail.
    EXPECT_FALSE(d->traceRay("2x1", "3x1"));
    // The result is ignored; the call is made only to put an entry into the path cache.
    d->findPath("2x1", "3x1", all);
    // Both caches must hold something here, otherwise finding them empty after the door opens
    // would prove nothing.
    ASSERT_FALSE(d->layout()->traceRayCacheKeys().empty());
    ASSERT_FALSE(d->layout()->findPathCacheKeys().empty());
    DungeonDoor& plain = *d->doorById("2x1|3x1");
    EXPECT_TRUE(d->openDoor(plain));
    EXPECT_TRUE(d->layout()->traceRayCacheKeys().empty());
    EXPECT_TRUE(d->layout()->findPathCacheKeys().empty());
    EXPECT_TRUE(d->traceRay("2x1", "3x1"));
}

TEST_F(QuestLoad, ModsReplaceAndPatchTheQuestFile) {
    Json replaced = crossing();
    replaced["name"]["en"] = "Modded";
    // With its own difficulty left in, this mod could overwrite the other's value when merged
    // second. Without it, the 1 can only come from m2, whatever the order.
    replaced.erase("difficulty");
    dir.write("mods/m1/resources/pkg/Dungeon/crossing.json", replaced.dump());
    dir.write(
        "mods/m2/resources/pkg/Dungeon/crossing.json",
        R"({"difficulty": 1, "monsters": [{"tile": "4x2", "class": "troll", "tag": "extra"}]})");
    config().modsDirectory = dir / "mods/";
    // Reads from modsDirectory, so the folder has to be set and both files written before this
    // call.
    GameEntityMgr::loadAllMods();
    ASSERT_EQ(GameEntityMgr::mods().size(), 2u);

    // Whichever mod is read whole, the other merges into it.
    auto d = full("crossing");
    ASSERT_TRUE(d) << logText();
    EXPECT_EQ(d->name, "Modded");
    EXPECT_EQ(d->difficulty, 1);
    // Both monsters must be present: lists from the two mods are joined, not replaced, so the
    // troll of m2 stands beside the boss that the full file brings.
    EXPECT_EQ(tagAt(*d, "4x2"), "extra");
    EXPECT_EQ(tagAt(*d, "1x2"), "boss");
    // Difficulty 1 lifts the quest level to 2: the drawn monster is a troll.
    EXPECT_EQ(tile(*d, "3x3").entityInfo->cls->ent.baseClassId, "troll");
    EXPECT_TRUE(f.log.contains("Applying Mod"));
}

TEST_F(QuestLoad, ARestoredQuestMakesTheSavedClassInsteadOfDrawing) {
    // The keys are entity class and tag, the value is class id and package. An ordinary load draws
    // a kobold for this tile, so a goblin can come only from the override.
    auto d = full("crossing", {{"Monster", {{"Monster:0", {"goblin", "common"}}}}});
    ASSERT_TRUE(d);
    EXPECT_EQ(tile(*d, "3x3").entityInfo->cls->ent.baseClassId, "goblin");
}

TEST_F(QuestLoad, RefusedQuestsLogTheirFault) {
    // These messages give the path from "resources/" on, without the temporary folder, so the
    // expected text is the same on every run.
    const std::string file = "resources/pkg/Dungeon/bad.json";
    const std::string cannot = "Cannot Load Dungeon Class File:\t" + file + "\t";
    const struct {
        const char* what;
        // Applied as a JSON merge patch: null removes a key, objects merge key by key and arrays
        // are replaced whole. So {"name": {"en": null}} takes away just the English name, while
        // {"doors": [["2x1"]]} leaves that one door alone.
        const char* patch;
        std::string line;  // the last line logged
        // A header needs only the name and description, so the first two rows refuse it as well.
        // The board and everything placed on it matter to a full load alone.
        bool headerLoads;
    } cases[] = {
        {"no name in the language", R"({"name": {"en": null}})",
         "Cannot Load DungeonBoard Class File:\t" + file + "\tInvalid 'name' value\t", false},
        {"empty description", R"({"description": {"en": ""}})",
         "Cannot Load DungeonBoard Class File:\t" + file + "\tInvalid 'description' value\t",
         false},
        {"no board", R"({"board": null})",
         "Cannot Load DungeonBoard Class File:\t" + file + "\tInvalid 'board' value\t", true},
        {"a board that does not load", R"({"board": {"class": "nothing"}})",
         "Cannot Load DungeonBoard Class File:\t" + file + "\tCouldn't load the 'board'\t", true},
        {"a tile kind refused", R"({"tiles": {"2x5": {"kind": 5}}})",
         cannot + "Invalid 'tile' value\t2x5\t", true},
        {"a tile entry without kind", R"({"tiles": {"2x5": {"kind": null, "img": "x"}}})",
         cannot + "Invalid 'tile' value\t2x5\t", true},
        {"no monsters nor entities", R"({"monsters": [], "entities": null})",
         cannot + "Invalid 'monsters' value\t", true},
        {"a door tile off the board", R"({"doors": [["2x1", "9x9"]]})",
         cannot + "Invalid 'doors' value\t2x1\t9x9\t", true},
        {"a door of one tile", R"({"doors": [["2x1"]]})",
         cannot + "Invalid 'doors' value\t2x1\tnot defined\t", true},
        {"a key id outside the seven", R"({"doors": [["2x1", "3x1", {"key": "copper"}]]})",
         cannot + "Invalid 'key' value\tcopper\t", true},
        {"a key nobody carries", R"({"doors": [["2x1", "3x1", {"key": "silver"}]]})",
         cannot + "The door's key silver cannot be collected by the player\t", true},
        {"no entrance", R"({"entrance": null})",
         "Cannot Load DungeonClass File:\t" + file + "\tInvalid 'entrance' value\t", true},
        {"an occupied entrance", R"({"entrance": "1x2"})",
         cannot + "Invalid 'entrance' value / should be free and open path tile\t", true},
        {"a blocked entrance", R"({"entrance": "3x5"})",
         cannot + "Invalid 'entrance' value / should be free and open path tile\t", true},
        {"an exit off the board", R"({"exits": ["4x3", "7x7"]})",
         cannot + "Invalid 'exit' value / should be free and open path tile\t", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json quest = crossing();
        quest.merge_patch(Json::parse(c.patch));
        write("bad", quest);
        f.log.lines.clear();
        EXPECT_FALSE(full("bad"));
        // An empty log must stop the test here, since back() on an empty container is undefined.
        ASSERT_FALSE(f.log.lines.empty());
        // Only the last line is compared, because earlier steps of the same load may log lines of
        // their own before the refusal.
        EXPECT_EQ(f.log.trimmed().back(), c.line) << logText();
        // Comes after the log checks, because this second load can add lines that would hide the
        // one expected.
        EXPECT_EQ(bool(header("bad")), c.headerLoads);
    }
}

TEST_F(QuestLoad, MissionsAreReadAgainstTheLoadedBoard) {
    // The language is loaded first because the mission's text "Kill boss" is checked below; lines
    // logged by that load are then cleared away.
    ASSERT_EQ(Lang::load("en"), "en");
    f.log.lines.clear();
    auto d = full("crossing");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->missions.size(), 1u);
    EXPECT_EQ(d->missions[0].action, "kill");
    EXPECT_TRUE(logged("Added Mission:\tKill boss\t")) << logText();

    // The key a placed chest carries, and a tagged door, can be missions;
    // a monster that is not on the board cannot.
    Json quest = crossing();
    quest["missions"] = Json::parse(R"([{"action": "find_key", "param": "gold"},
        {"action": "open_door", "param": "vault"}, {"action": "inspect_object", "param": "chest"}])");
    write("more", quest);
    d = full("more");
    ASSERT_TRUE(d) << logText();
    EXPECT_EQ(d->missions.size(), 3u);

    // The first mission can be fulfilled and the second cannot: one impossible mission is enough
    // to refuse the whole quest.
    quest["missions"] =
        Json::parse(R"([{"action": "killall"}, {"action": "kill", "param": "ghost"}])");
    write("bad", quest);
    f.log.lines.clear();
    EXPECT_FALSE(full("bad"));
    const auto lines = f.log.trimmed();
    // Guards the index below: size() is unsigned, so with fewer than two lines size() - 2 would
    // wrap to a huge number.
    ASSERT_GE(lines.size(), 2u);
    // The mission names its own trouble first, and the loader's refusal of the file follows as the
    // last line.
    EXPECT_EQ(lines[lines.size() - 2],
              "DungeonMission 'Kill ghost' cannot be completed within the dungeon\t");
    EXPECT_EQ(lines.back(),
              "Cannot Load Dungeon Class File:\tresources/pkg/Dungeon/bad.json\tInvalid 'mission' "
              "value\t");
}

TEST_F(QuestLoad, ContradictionsThatDoNotStopALoadLogOneLineEach) {
    const std::string file = "resources/pkg/Dungeon/odd.json";
    const struct {
        const char* what;
        const char* patch;
        std::string line;
    } cases[] = {
        {"a door where the board has no wall", R"({"doors": [["3x3", "3x4"]]})",
         "[WARN] Dungeon> A door stands where the board has no wall:\t" + file + "\t3x3|3x4\t"},
        {"a door between tiles that are not neighbours", R"({"doors": [["1x1", "4x4"]]})",
         "[WARN] Dungeon> A door stands where the board has no wall:\t" + file + "\t1x1|4x4\t"},
        {"two doors on one wall", R"({"doors": [["2x1", "3x1"], ["3x1", "2x1", {"tag": "b"}]]})",
         "[WARN] Dungeon> A second door on the same wall replaces the first:\t" + file +
             "\t2x1|3x1\t"},
        {"a door teleporting off the board",
         R"({"doors": [["2x1", "3x1", {"teleport": ["4x3", "8x8"]}]]})",
         "[WARN] Dungeon> A door teleports to no tile of the board:\t" + file + "\t2x1|3x1\t8x8\t"},
        {"a fight background id with a path", R"({"fight_bg_images": ["x/../far"]})",
         "[WARN] DungeonBoard> Fight background id holds a path, keeping its last "
         "component:\tx/../far\t"},
        {"a tile entry off the board", R"({"tiles": {"0x0": {"kind": 0}}})",
         "[WARN] Dungeon> A 'tiles' entry names no tile of the board:\t" + file + "\t0x0\t"},
        {"an entity off the board",
         R"({"monsters": [{"tile": "1x2", "class": "goblin", "tag": "boss"},
                          {"tile": "9x9", "class": "goblin"}]})",
         "Cannot Load Dungeon Class File:\t" + file +
             "\tMonster> Invalid 'tile' value / or already occupied\t9x9\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json quest = crossing();
        // Arrays are replaced whole, so the last row has to list the boss again beside the monster
        // at 9x9. Without the boss, the kill mission could not be completed and the quest would be
        // refused.
        quest.merge_patch(Json::parse(c.patch));
        write("odd", quest);
        f.log.lines.clear();
        EXPECT_TRUE(full("odd")) << logText();
        // Searches the whole log instead of its end, because the load carries on after the warning
        // and may log more.
        EXPECT_TRUE(logged(c.line)) << logText();
    }
    // The later door on a wall is the one found by its id; both are listed.
    Json quest = crossing();
    // Picks the row with two doors on one wall by its position, so rows added to the table must
    // not move it from index 2.
    quest.merge_patch(Json::parse(cases[2].patch));
    write("odd", quest);
    auto d = full("odd");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->doors().size(), 2u);
    EXPECT_EQ(d->doorById("2x1|3x1")->tag, "b");
    // A fight background keeps only its last path component.
    quest = crossing();
    // The first id is cut to "far", while "../.." has no usable component and is dropped. With the
    // board's own background in front, two entries remain and "far" is the last.
    quest["fight_bg_images"] = {"x/../far", "../.."};
    write("odd", quest);
    d = full("odd");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->board()->fightBgImages.back(), root + "pkg/Dungeon/fight/far");
    EXPECT_EQ(d->board()->fightBgImages.size(), 2u);
}

TEST_F(QuestLoad, IdsFromCallersStaySinglePathComponentsAndAFullLoadNeedsAHero) {
    EXPECT_FALSE(Dungeon::fromJSONFile(hero.get(), "", "pkg", false));
    // Only the last components are used.
    auto d = Dungeon::fromJSONFile(hero.get(), "../../crossing", "x/../pkg", false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dungeonId, "pkg/crossing");
    f.log.lines.clear();
    // An id of ".." leaves no file name to use. The logged name "...json" is simply ".." followed
    // by ".json".
    EXPECT_FALSE(Dungeon::fromJSONFile(hero.get(), "..", "pkg", true));
    EXPECT_EQ(f.log.trimmed().back(),
              "Cannot Load Dungeon File :\tresources/pkg/Dungeon/...json\t");
    // For a file that is not there, the message gives the full path below the root, unlike the
    // refusals that start at "resources/".
    EXPECT_FALSE(Dungeon::fromJSONFile(hero.get(), "missing", "pkg", true));
    EXPECT_EQ(f.log.trimmed().back(),
              "Cannot Load Dungeon File :\t" + root + "pkg/Dungeon/missing.json\t");
    EXPECT_FALSE(Dungeon::fromJSONFile(nullptr, "crossing", "pkg", false));
    EXPECT_EQ(f.log.trimmed().back(),
              "Cannot Load Dungeon Class File:\tresources/pkg/Dungeon/crossing.json\t"
              "A full load needs a hero\t");
}

TEST_F(QuestLoad, AModQuestsHugeNameAndDescriptionAreCutToTheShownLength) {
    Json quest = crossing();
    // Written as a plain string instead of a language map, which the loader accepts as well. The
    // size is far beyond the limit, while the description exceeds it by a single character to test
    // the exact edge.
    quest["name"] = std::string(3 * 1000 * 1000, 'n');
    // The doubled braces make a JSON object with the key "en"; a single pair would make an array
    // of two strings.
    quest["description"] = {{"en", std::string(kDataTextMaxCharacters + 1, 'd')}};
    write("huge", quest);
    auto d = header("huge");
    ASSERT_TRUE(d) << logText();
    // The letters are plain ASCII, one byte each, so the string's length equals the number of
    // characters kept.
    EXPECT_EQ(d->name, std::string(kDataTextMaxCharacters, 'n'));
    EXPECT_EQ(d->description, std::string(kDataTextMaxCharacters, 'd'));
}

}  // namespace
}  // namespace cragholm

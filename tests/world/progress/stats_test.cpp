/*
 * Checks the counters for gold, actions and entities, first on a single record, then on a hero
 * whose counts are kept per hero, package and quest, and last through the player's statistics
 * file. Amounts go in through the add calls or by absorbing another record or JSON, and the tests
 * read them back with count lookups, whole-record comparison and the saved JSON. The hero tests
 * mostly start from one sample hero, so their expected sums follow from its few additions. The
 * file tests save and load inside the fixture's home folder and also look at the raw file, the
 * copies kept beside it and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.hpp"
#include "support/fakes.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm {
namespace {

TEST(EntitiesStats, ActionCountsBelowOneCountAsOne) {
    EntitiesStats s;
    s.addAction(HeroAction::open_door);
    // Zero and negative counts are raised to one, so the three calls give 1 + 1 + 1 = 3; adding
    // the raw amounts would give 1 + 0 - 2 = -1.
    s.addAction(HeroAction::open_door, 0);
    s.addAction(HeroAction::open_door, -2);
    EXPECT_EQ(s.actionCount(HeroAction::open_door), 3);
    s.addAction(HeroAction::trap_jump, 3);
    EXPECT_EQ(s.actionCount(HeroAction::trap_jump), 3);
}

TEST(EntitiesStats, GoldAndQuantitiesIgnoreInvalidAmounts) {
    EntitiesStats s;
    // Gold differs from actions here: an amount below one is dropped, not raised to one.
    s.addGold(0);
    s.addGold(-5);
    // The amount is a JSON string, and it is ignored rather than converted to 12.
    s.absorb(Json{{"gold", "12"}});
    EXPECT_EQ(s.gold, 0);
    s.addGold(7);
    EXPECT_EQ(s.gold, 7);

    // An empty package name is filed under "common".
    s.addQuantity(2, "Potion", "", "heal");
    EXPECT_EQ(s.count("Potion", "common", "heal"), 2);
    // An empty id and amounts below one must leave no trace at all. The comparison with the whole
    // JSON also catches an empty "pkg" entry, which a count of 0 would not reveal.
    s.addQuantity(2, "Potion", "", "");
    s.addQuantity(0, "Potion", "", "heal");
    s.addQuantity(-1, "Potion", "pkg", "heal");
    EXPECT_EQ(s.toSaveJSON()["entities"],
              Json::parse(R"({"Potion":{"byPackage":{"common":{"byId":{"heal":2}}}}})"));
}

TEST(EntitiesStats, AbsorbingItselfDoublesEveryCounter) {
    EntitiesStats s;
    s.addGold(5);
    s.addAction(HeroAction::talk_npc, 2);
    s.addQuantity(1, "Monster", "pkg", "orc");
    // Source and target are the same object, so the amounts read must not be disturbed by the ones
    // being written: gold goes 5 + 5 = 10, talk_npc 2 + 2 = 4, orc 1 + 1 = 2.
    s.absorb(s);
    EXPECT_EQ(s.gold, 10);
    EXPECT_EQ(s.actionCount(HeroAction::talk_npc), 4);
    EXPECT_EQ(s.count("Monster", "pkg", "orc"), 2);

    const EntitiesStats before = s;
    s.absorb(Json());
    EXPECT_EQ(s, before);
}

TEST(EntitiesStats, EmptyMapsReadAsObjectsOrLists) {
    const auto fromObjects = EntitiesStats::fromJSON(Json::object());
    // An empty list is accepted in place of an empty map when reading, but saving writes an object
    // again.
    const auto fromLists =
        EntitiesStats::fromJSON(Json::parse(R"({"gold":0,"entities":[],"actions":[]})"));
    EXPECT_EQ(fromObjects, EntitiesStats{});
    EXPECT_EQ(fromLists, EntitiesStats{});
    EXPECT_EQ(fromLists.toSaveJSON(), Json::parse(R"({"gold":0,"entities":{},"actions":{}})"));
}

TEST(EntitiesStats, MalformedShapesAreSkipped) {
    // Each bad entry is dropped by itself, so the good neighbours "orc" and "talk_npc" still load.
    const auto s = EntitiesStats::fromJSON(Json::parse(R"({
        "gold": 3,
        "actions": {"open_door": "x", "talk_npc": 2},
        "entities": {
            "Monster": {"byPackage": {"pkg": {"byId": {"orc": 2, "troll": "many", "imp": -4}}}},
            "Trap": {"noPackages": 1},
            "Weapon": {"byPackage": {"pkg": {"noIds": 1}}},
            "Armor": 5
        }})"));
    EXPECT_EQ(s.gold, 3);
    EXPECT_EQ(s.actionCount("open_door"), 1);  // a count that is no number counts as 1
    EXPECT_EQ(s.actionCount("talk_npc"), 2);
    EXPECT_EQ(s.count("Monster", "pkg", "orc"), 2);
    EXPECT_EQ(s.count("Monster", "pkg", "troll"), 0);
    EXPECT_EQ(s.count("Monster", "pkg", "imp"), 0);
    // Only "Monster" is left: a kind without usable packages or ids leaves no empty entry behind.
    EXPECT_EQ(s.entities.size(), 1u);
}

// A hero with counters in two quests of one package and one of another.
HeroStats sampleHero() {
    HeroStats h;
    // Gold and quantities given with a package and a quest count on all three levels: the hero
    // gets 5 + 7 + 1 = 13 gold, "pkg" 5 + 7 = 12 and q1 its own 5.
    h.addGold("pkg", "q1", 5);
    h.addGold("pkg", "q2", 7);
    h.addGold("other", "q9", 1);
    h.addQuantity("pkg", "q1", 1, "Monster", "pkg", "orc");
    h.addQuantity("pkg", "q2", 2, "Monster", "pkg", "orc");
    h.addQuantity("other", "q9", 1, "Trap", "other", "pit");
    // These actions are added on one level each, with different counts, so that a test can tell a
    // level's own total from a sum of the levels below.
    h.getDungeonPackageStats("pkg").getDungeonStats("q1").addAction(HeroAction::open_door);
    h.getDungeonPackageStats("pkg").addAction(HeroAction::mission_completed, 2);
    h.addAction(HeroAction::mission_completed, 3);
    // Items used outside a quest: the hero totals only.
    h.totals().addQuantity(1, "Potion", "common", "heal");
    return h;
}

TEST(HeroStats, CountsOnEveryLevel) {
    const HeroStats h = sampleHero();
    EXPECT_EQ(h.gold, 13);
    EXPECT_EQ(h.count("Monster", "pkg", "orc"), 3);
    EXPECT_EQ(h.count("Potion", "common", "heal"), 1);
    const auto& pkg = h.dungeon_packages.at("pkg");
    EXPECT_EQ(pkg.gold, 12);
    EXPECT_EQ(pkg.count("Potion", "common", "heal"), 0);
    EXPECT_EQ(pkg.dungeons.at("q1").gold, 5);
    EXPECT_EQ(pkg.dungeons.at("q2").count("Monster", "pkg", "orc"), 2);
}

TEST(HeroStats, SaveAndLoadKeepsTotalsAndQuestsAndSumsPackages) {
    const HeroStats h = sampleHero();
    const Json saved = h.toSaveJSON();
    // A package's gold and entities are the sums of its quests, so they are not written; loading
    // builds them again, here 5 + 7 = 12 gold and 1 + 2 = 3 orcs.
    EXPECT_FALSE(saved["dungeon_packages"]["pkg"].contains("gold"));
    EXPECT_FALSE(saved["dungeon_packages"]["pkg"].contains("entities"));

    const HeroStats loaded = HeroStats::fromJSON(saved);
    EXPECT_EQ(loaded.totals(), h.totals());
    const auto& pkg = loaded.dungeon_packages.at("pkg");
    EXPECT_EQ(pkg.dungeons, h.dungeon_packages.at("pkg").dungeons);
    EXPECT_EQ(pkg.gold, 12);
    EXPECT_EQ(pkg.count("Monster", "pkg", "orc"), 3);
    // The package's own action totals are the saved ones, not the quests' sum.
    EXPECT_EQ(pkg.actionCount(HeroAction::mission_completed), 2);
    EXPECT_EQ(pkg.actionCount(HeroAction::open_door), 0);
    EXPECT_EQ(loaded.toSaveJSON(), saved);
}

TEST(HeroStats, PackageGoldAndEntitiesInTheFileAreIgnored) {
    DungeonPackageStats p;
    // The package claims 100 gold and a monster of its own, while its only quest holds 4 gold and
    // no entities; the quest's figures win.
    const auto sum = p.absorb(Json::parse(R"({
        "gold": 100, "entities": {"Monster": {"byPackage": {"x": {"byId": {"y": 9}}}}},
        "actions": {"open_door": 1},
        "dungeons": {"q1": {"gold": 4, "actions": {"talk_npc": 1}, "entities": []}}})"));
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->gold, 4);
    // The returned sum leaves actions out, although both the package and q1 have some.
    EXPECT_TRUE(sum->actions.empty());
    EXPECT_EQ(p.gold, 4);
    EXPECT_TRUE(p.entities.empty());
    EXPECT_EQ(p.actionCount("open_door"), 1);
    EXPECT_EQ(p.actionCount("talk_npc"), 0);
    EXPECT_EQ(p.dungeons.at("q1").actionCount("talk_npc"), 1);
    EXPECT_FALSE(DungeonPackageStats{}.absorb(Json()));
}

TEST(HeroStats, CompletedQuestGrowsEveryLevelOnce) {
    HeroStats hero = sampleHero();
    EntitiesStats player;
    player.addGold(1);
    const HeroStats heroBefore = hero;

    EntitiesStats quest;
    quest.addGold(5);
    quest.addQuantity(1, "Monster", "pkg", "orc");
    quest.addAction(HeroAction::open_door);

    // One call raises hero, package and quest together. Each level is compared with the copy taken
    // before, so an amount added twice would show as 10 more gold instead of 5.
    hero.absorbDungeonStats("pkg", "q1", quest);
    // The player's record is separate from the hero's and absorbs the quest itself: 1 + 5 = 6
    // gold.
    player.absorb(quest);

    EXPECT_EQ(hero.gold, heroBefore.gold + 5);
    EXPECT_EQ(hero.count("Monster", "pkg", "orc"), heroBefore.count("Monster", "pkg", "orc") + 1);
    EXPECT_EQ(hero.actionCount("open_door"), heroBefore.actionCount("open_door") + 1);
    const auto& pkg = hero.dungeon_packages.at("pkg");
    const auto& pkgBefore = heroBefore.dungeon_packages.at("pkg");
    EXPECT_EQ(pkg.gold, pkgBefore.gold + 5);
    EXPECT_EQ(pkg.count("Monster", "pkg", "orc"), pkgBefore.count("Monster", "pkg", "orc") + 1);
    EXPECT_EQ(pkg.actionCount("open_door"), pkgBefore.actionCount("open_door") + 1);
    const auto& q1 = pkg.dungeons.at("q1");
    const auto& q1Before = pkgBefore.dungeons.at("q1");
    EXPECT_EQ(q1.gold, q1Before.gold + 5);
    EXPECT_EQ(q1.count("Monster", "pkg", "orc"), q1Before.count("Monster", "pkg", "orc") + 1);
    EXPECT_EQ(q1.actionCount("open_door"), q1Before.actionCount("open_door") + 1);
    EXPECT_EQ(player.gold, 6);
    EXPECT_EQ(player.count("Monster", "pkg", "orc"), 1);
    EXPECT_EQ(player.actionCount("open_door"), 1);
    // Other packages are untouched.
    EXPECT_EQ(hero.dungeon_packages.at("other"), heroBefore.dungeon_packages.at("other"));
}

class PlayerStatsFile : public ::testing::Test {
  protected:
    test::HostFixture host;
};

TEST_F(PlayerStatsFile, MissingBrokenOrEmptyFilesGiveAnEmptyRecord) {
    EXPECT_EQ(loadPlayerStats(), EntitiesStats{});
    // These are valid JSON without any counters. They load as an empty record, stay in place
    // unchanged and are not set aside as corrupt.
    for (const char* content : {"{}", "[]", "0"}) {
        host.home.write("player_stats.json", content);
        EXPECT_EQ(loadPlayerStats(), EntitiesStats{}) << content;
        EXPECT_EQ(host.home.read("player_stats.json"), content);
    }
    EXPECT_FALSE(std::filesystem::exists(host.home / "player_stats.json.corrupt"));
}

TEST_F(PlayerStatsFile, ABrokenFileIsKeptAsideBeforeTheNextSave) {
    const std::string folder = host.home.path() + "/";
    // An empty file, one cut short, a list with elements and a bare string; unlike "[]" above,
    // each of these is set aside.
    const char* broken[] = {"", "{\"gold\": 12, \"entities\"", "[1, 2]", "\"text\""};
    for (const char* content : broken) {
        host.home.write("player_stats.json", content);
        EXPECT_EQ(loadPlayerStats(), EntitiesStats{}) << content;
        EntitiesStats s;
        s.addGold(1);
        EXPECT_TRUE(savePlayerStats(s));
    }
    // A later copy never replaces an earlier one: the first gets ".corrupt", and the following
    // ones are numbered from 2, in the order the files were met.
    EXPECT_EQ(host.home.read("player_stats.json.corrupt"), broken[0]);
    EXPECT_EQ(host.home.read("player_stats.json.corrupt.2"), broken[1]);
    EXPECT_EQ(host.home.read("player_stats.json.corrupt.3"), broken[2]);
    EXPECT_EQ(host.home.read("player_stats.json.corrupt.4"), broken[3]);
    EXPECT_TRUE(host.log.contains(folder +
                                  "player_stats.json cannot be used (not valid JSON); kept as " +
                                  folder + "player_stats.json.corrupt.2"));
}

TEST_F(PlayerStatsFile, WrittenWholeAndReadBack) {
    EntitiesStats s;
    s.addGold(9);
    s.addQuantity(1, "Furniture", "pkg", "chest");
    s.addAction(HeroAction::resurrect);
    EXPECT_TRUE(savePlayerStats(s));
    EXPECT_TRUE(host.log.contains("Saved Player Stats, success?\ttrue"));
    EXPECT_EQ(Json::parse(host.home.read("player_stats.json")), s.toSaveJSON());
    EXPECT_EQ(loadPlayerStats(), s);
}

TEST_F(PlayerStatsFile, IdsThatAreNotUtf8AreWrittenNotThrown) {
    EntitiesStats s;
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte character that the end of the
    // text cuts off. Each becomes U+FFFD (EF BF BD), so the loaded counter is found under the
    // replaced names, not the original ones.
    s.addQuantity(1, "Monster", "mod\xff", "orc\xc3");
    EXPECT_TRUE(savePlayerStats(s));
    EXPECT_TRUE(host.log.contains("Saved Player Stats, success?\ttrue"));
    EXPECT_EQ(loadPlayerStats().count("Monster", "mod\xef\xbf\xbd", "orc\xef\xbf\xbd"), 1);
}

TEST_F(PlayerStatsFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
    host.home.write("player_stats.json", R"({"gold":3})");
    // The folder does not exist and saving does not create it, so the write fails; the caller
    // learns this from the result, and the log records it too.
    config().playerStatsFilename = host.home / "missing-folder/player_stats.json";
    EntitiesStats s;
    s.addGold(1);
    EXPECT_FALSE(savePlayerStats(s));
    EXPECT_TRUE(host.log.contains("Saved Player Stats, success?\tfalse"));
    EXPECT_EQ(host.home.read("player_stats.json"), R"({"gold":3})");
}

}  // namespace
}  // namespace cragholm

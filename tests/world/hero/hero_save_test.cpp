/*
 * Checks that a hero comes back intact from its JSON record and save file, and what happens with
 * bad ids, corrupt records and failed writes. Most tests start from playedHero(), turn it into a
 * record with toSaveJSON() or a file, and restore it. saveToFile() writes to the path it is given,
 * while saveHeroFile() derives the path from the hero's saveId and picks a new id when there is
 * none; listSavedHeroes() reads the folder back. The file functions that take a callback do their
 * work in a coroutine, so their result shows only after f.coroutines.runPass().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/settings.hpp"
#include "support/world/hero_fixture.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

using test::HeroFixture;

class HeroSaveTest : public ::testing::Test {
  protected:
    HeroFixture f;

    // A played hero: stats, progress, a second weapon in hand, a worn helmet.
    std::shared_ptr<Hero> playedHero() {
        auto hero = f.newHero("knight");
        hero->ent.name = "Arn";
        hero->saveId = "20260101120000";
        hero->game_style = "nightmare";
        hero->permadeath = true;
        // The current mind differs from the maximum on purpose, so the tests can tell which of the
        // two the save holds.
        hero->mind = 2;
        hero->mind_max = 6;
        hero->mana_max = 60;
        hero->mana = 40;
        // Zeros are real values here: a restore that took 0 for an absent value would fill in the
        // class defaults.
        hero->body = 0;
        hero->stamina = 0;
        hero->gold = 0;
        hero->upgrade_points = 3;
        hero->dungeons_completed = {{"common/q1", 2}};
        // Given out of order; the achievements are kept in a set, so they are saved in the same
        // order each time.
        hero->achievements_completed = {"b", "a"};
        hero->stats.addGold("common", "q1", 5);
        hero->stats.addQuantity("common", "q1", 1, "Monster", "common", "orc");
        hero->addToInventory("Weapon", f.item("Weapon", "dagger"));
        hero->selectedWeapon = hero->inventory[1];  // the axe, second of three
        // The head is free, so the helmet is put on when added and does not join the inventory.
        hero->addToInventory("Armor", f.item("Armor", "helmet", Json{{"num_defense", 2}}));
        hero->addToInventory("Armor", f.item("Armor", "mail"));  // carried: the body is taken
        return hero;
    }
    // Joins the parts without checking the id, so tests can name files that heroSaveFilePath()
    // would refuse or that do not exist.
    std::string path(const std::string& id) { return config().savedHeroesFolder + id + ".json"; }
};

TEST_F(HeroSaveTest, SaveRestoreSaveGivesTheSameFile) {
    auto hero = playedHero();
    const Json saved = hero->toSaveJSON();
    // The save holds the maximum mind, not the current 2, so a restored hero starts with a full
    // mind.
    EXPECT_EQ(saved["mind"], 6);
    // The position counts from 1 and among weapons only; the axe is the second weapon.
    EXPECT_EQ(saved["selected_weapon"], 2);
    // The inventory mixes kinds of items, so each entry must name its kind; entries under "armors"
    // can only be armor and leave it out.
    EXPECT_EQ(saved["inventory"][0]["entityClass"], "Weapon");
    EXPECT_FALSE(saved["armors"]["head"].contains("entityClass"));
    EXPECT_FALSE(saved.contains("traits"));
    // The maximum mana is not stored but worked out again on restoring, from the maximum mind and
    // a tuning value.
    EXPECT_FALSE(saved.contains("mana_max"));

    ASSERT_TRUE(hero->saveToFile(path("20260101120000")));
    const std::string first = f.home.read("heroes/20260101120000.json");
    auto restored = Hero::restoreFromFile(path("20260101120000"));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->mind, 6);
    EXPECT_EQ(restored->mind_max, 6);
    EXPECT_EQ(restored->body, 0);
    EXPECT_EQ(restored->stamina, 0);
    EXPECT_EQ(restored->gold, 0);
    EXPECT_EQ(restored->mana, 40);
    EXPECT_TRUE(restored->permadeath);
    EXPECT_EQ(restored->game_style, "nightmare");
    EXPECT_EQ(restored->ent.name, "Arn");
    EXPECT_EQ(restored->ent.baseClassId, "knight");
    EXPECT_NE(restored->ent.classId, "knight");  // its name makes it a variation
    ASSERT_EQ(restored->inventory.size(), 6u);
    EXPECT_EQ(restored->inventory[5]->ent.entityClass, "Armor");
    // Compares pointers: the weapon in hand must be the very object in the inventory, not an equal
    // copy, or its wear would be counted on a separate item.
    EXPECT_EQ(restored->selectedWeapon, restored->inventory[1]);
    EXPECT_EQ(HeroFixture::armor(restored->armors.at("head")).num_defense, 2);
    EXPECT_EQ(restored->stats, hero->stats);
    EXPECT_EQ(restored->achievements_completed, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(restored->dungeons_completed, hero->dungeons_completed);
    EXPECT_EQ(restored->get_level(), hero->get_level());

    ASSERT_TRUE(restored->saveToFile(path("20260101120000")));
    // The files are compared as text, so key order and number format must be stable as well as the
    // values.
    EXPECT_EQ(f.home.read("heroes/20260101120000.json"), first);
}

TEST_F(HeroSaveTest, TheWeaponInHandAndRecordRules) {
    auto hero = playedHero();
    // A hero with no weapon in hand comes back holding the first one.
    hero->selectedWeapon.reset();
    auto restored = Hero::restoreFromJSON("mem", hero->toSaveJSON());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->selectedWeapon, restored->inventory[0]);

    // A temporary weapon no longer carried: saved as the first.
    hero->selectedWeapon = f.item("Weapon", "sword", Json{{"temporary", 1}});
    EXPECT_EQ(hero->toSaveJSON()["selected_weapon"], 1);

    Json record = hero->toSaveJSON();
    // A numeric 1 counts as true, but a string does not, whatever it says.
    record["permadeath"] = 1;
    EXPECT_TRUE(Hero::restoreFromJSON("mem", record)->permadeath);
    record["permadeath"] = "yes";
    EXPECT_FALSE(Hero::restoreFromJSON("mem", record)->permadeath);

    // With both lists present "inventory" wins and "weapons" is ignored, so the count stays 6.
    // Once "inventory" is erased, "weapons" is read and gives the single dagger.
    record["weapons"] = Json::array({{{"class", "dagger"}}});
    EXPECT_EQ(Hero::restoreFromJSON("mem", record)->inventory.size(), 6u);
    record.erase("inventory");
    EXPECT_EQ(Hero::restoreFromJSON("mem", record)->inventory.size(), 1u);

    // A removed item class is left out; the hero still comes back.
    record = hero->toSaveJSON();
    record["inventory"].push_back({{"entityClass", "Potion"}, {"class", "gone"}});
    auto partial = Hero::restoreFromJSON("mem", record);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->inventory.size(), 6u);

    // The tuning value changed: the maximum mana follows, the mana is cut.
    config().MiscValues->values["mana_per_mind_point"] = 5;
    auto retuned = Hero::restoreFromJSON("mem", hero->toSaveJSON());
    EXPECT_EQ(retuned->mana_max, 30);
    EXPECT_EQ(retuned->mana, 30);
}

TEST_F(HeroSaveTest, TextsSavedInOtherLanguagesFallBackToEnglish) {
    // Saved while French was current; read back in German.
    Json record = playedHero()->toSaveJSON();
    // A text may be a map from language to words. German is in none of these maps, so the English
    // entry is the one shown.
    record["description"] = {{"en", "A knight"}, {"fr", "Un chevalier"}};
    record["inventory"][0]["name"] = {{"en", "Blade"}, {"fr", "Lame"}};
    record["inventory"][0]["description"] = {{"en", "Sharp"}, {"fr", "Tranchante"}};
    settingsSET("lang", "de", true);
    auto hero = Hero::restoreFromJSON("mem", record);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->ent.description, "A knight");
    ASSERT_EQ(hero->inventory.size(), 6u);
    EXPECT_EQ(hero->inventory[0]->ent.name, "Blade");
    EXPECT_EQ(hero->inventory[0]->ent.description, "Sharp");
    // Saved again, the maps keep every language they held.
    const Json again = hero->toSaveJSON();
    // Saving must write the whole map, not just the text on display, or one save under another
    // language would lose the French for good.
    EXPECT_EQ(again["inventory"][0]["name"]["fr"], "Lame");
    EXPECT_EQ(again["description"]["fr"], "Un chevalier");
}

TEST_F(HeroSaveTest, TextsThatAreNotUtf8AreWrittenNotThrown) {
    // A name cut inside a character, a file name in another encoding.
    auto hero = playedHero();
    // The byte c3 opens a two-byte UTF-8 character whose second byte is absent. A JSON writer in
    // its strict mode throws on such text, which would lose the whole save.
    hero->ent.name = "Ar\xc3";
    hero->inventory[0]->ent.tag = std::string("tag\xff\xfe");
    ASSERT_TRUE(saveHeroFile(*hero));
    const auto written = parseJSON(f.home.read("heroes/20260101120000.json"));
    ASSERT_TRUE(written);
    // The broken byte becomes U+FFFD, which is ef bf bd in UTF-8. The replacement is what comes
    // back on loading.
    EXPECT_EQ((*written)["name"], "Ar\xef\xbf\xbd");
    auto back = Hero::restoreFromFile(path("20260101120000"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ent.name, "Ar\xef\xbf\xbd");

    std::optional<bool> outcome;
    // The coroutine path has to cope with the same text and report success through its callback.
    hero->saveToFile(path("20260101120000"), [&](std::shared_ptr<Hero>, bool ok) { outcome = ok; });
    f.coroutines.runPass();
    EXPECT_EQ(outcome, true);

    // The refusal lines show such texts too.
    logRefusedSaveId("12\xff", "the \xfe file");
    EXPECT_TRUE(f.log.contains("Heroes> Refused save id\t\"12\xef\xbf\xbd\""));
    Json record = hero->toSaveJSON();
    record["package"] = "../\xff";
    EXPECT_FALSE(Hero::restoreFromJSON("bad.json", record));
    EXPECT_TRUE(f.log.contains("Heroes> Refused hero class"));
}

TEST_F(HeroSaveTest, HugeNumbersInACorruptRecordDoNotWrap) {
    Json record = playedHero()->toSaveJSON();
    // 1e300 fits no integer type, so each conversion has to stop at the limit of the range; the
    // checks below ask only that nothing has turned zero or negative.
    record["gold"] = 1e300;
    record["upgrade_points"] = 1e300;
    record["selected_weapon"] = 1e300;
    record["dungeons_completed"] = {{"common/q1", 1e300}};
    record["inventory"][2]["quantity"] = 1e300;  // the potions
    auto hero = Hero::restoreFromJSON("huge.json", record);
    ASSERT_TRUE(hero);
    EXPECT_GT(hero->gold, 0);
    EXPECT_GT(hero->upgrade_points, 0);
    EXPECT_GT(hero->dungeons_completed.at("common/q1"), 0);
    ASSERT_EQ(hero->inventory[2]->ent.entityClass, "Potion");
    EXPECT_GT(HeroFixture::quantity(hero->inventory[2].get()), 0);
    EXPECT_EQ(hero->selectedWeapon, hero->inventory[0]);  // past the weapons: the first
    // Taking 1000 leaves part of the pile, so the answer is false; a count beyond any pile takes
    // the rest and gives true.
    EXPECT_FALSE(hero->dropItem(*hero->inventory[2], 1000));
    EXPECT_TRUE(hero->dropItem(*hero->inventory[2], 1e300));

    // Charges that would add up past the counter's range stay at its top.
    auto sword = f.item("Weapon", "sword", Json{{"num_attack", 2147483647}});
    // Emptied first, so the second sword can only merge into the one kept in the local variable,
    // whose counter is then read.
    hero->inventory.clear();
    hero->addToInventory("Weapon", sword);
    EXPECT_EQ(hero->addToInventory("Weapon", f.item("Weapon", "sword")),
              InventoryAddResult::Assimilated);
    EXPECT_EQ(HeroFixture::weapon(sword).num_attack, 2147483647);
}

TEST_F(HeroSaveTest, BadRecordsGiveNoHero) {
    EXPECT_FALSE(Hero::restoreFromJSON("mem", Json()));
    EXPECT_FALSE(Hero::restoreFromJSON("mem", Json{{"name", "x"}}));
    // The first argument is just a label for the source; it is repeated in the log so a bad record
    // can be found.
    EXPECT_FALSE(Hero::restoreFromJSON("empty.json", Json::object()));
    EXPECT_TRUE(f.log.contains("Cannot Load Hero Class source :\tempty.json"));
    Json record = playedHero()->toSaveJSON();
    // "fov" and "name" are required: without either one the whole record is rejected, unlike an
    // unknown inventory item, which is just skipped.
    record.erase("fov");
    EXPECT_FALSE(Hero::restoreFromJSON("mem", record));
    record = playedHero()->toSaveJSON();
    record.erase("name");
    EXPECT_FALSE(Hero::restoreFromJSON("mem", record));
    EXPECT_FALSE(Hero::restoreFromFile(path("20990101000000")));
}

TEST_F(HeroSaveTest, CallbacksRunInACoroutine) {
    auto hero = playedHero();
    std::optional<bool> saved;
    // With a callback the call returns false because nothing has been written yet; the real
    // outcome is the callback's second argument.
    EXPECT_FALSE(hero->saveToFile(path("20260101120000"), [&](std::shared_ptr<Hero> h, bool ok) {
        EXPECT_EQ(h, hero);
        saved = ok;
    }));
    // Tests that the optional is still empty, meaning that the callback has not run.
    EXPECT_FALSE(saved);
    f.coroutines.runPass();
    EXPECT_EQ(saved, true);

    std::shared_ptr<Hero> restored;
    bool called = false;
    // The direct result is null here too, so a caller that passes a callback must take the hero
    // from it.
    EXPECT_FALSE(Hero::restoreFromFile(path("20260101120000"), [&](std::shared_ptr<Hero> h) {
        restored = h;
        called = true;
    }));
    EXPECT_FALSE(called);
    f.coroutines.runPass();
    ASSERT_TRUE(called);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->ent.name, "Arn");

    // From a record the callback runs within the call; its answer is returned.
    std::shared_ptr<Hero> seen;
    auto other = f.newHero("elve");
    // No coroutine pass is needed for a record already in memory. The callback may swap the hero:
    // it sees Arn but returns the elve, and that is what the call returns.
    EXPECT_EQ(Hero::restoreFromJSON("mem", hero->toSaveJSON(),
                                    [&](std::shared_ptr<Hero> h) {
                                        seen = h;
                                        return other;
                                    }),
              other);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->ent.name, "Arn");
    // A record that gives no hero still goes through the callback, which must be ready for null.
    EXPECT_FALSE(Hero::restoreFromJSON("mem", Json(), [&](std::shared_ptr<Hero> h) {
        EXPECT_FALSE(h);
        return h;
    }));
}

TEST_F(HeroSaveTest, AFailedWriteIsLoggedAndReported) {
    auto hero = playedHero();
    // The folder does not exist and saving does not create it, so the write fails in both the
    // direct and the coroutine form.
    const std::string target = f.home / "no-such-folder/20260101120000.json";
    EXPECT_FALSE(hero->saveToFile(target));
    EXPECT_TRUE(f.log.contains("Heroes> Could not write hero file\t" + target));
    std::optional<bool> outcome;
    hero->saveToFile(target, [&](std::shared_ptr<Hero>, bool ok) { outcome = ok; });
    f.coroutines.runPass();
    EXPECT_EQ(outcome, false);
}

// On a full disk the player is told once that the hero was not saved,
// whichever way the save ran; later failures say nothing until a save
// succeeds, and the failure after that is told again. Each save tries the
// disk again: the one after the disk has room writes the file.
TEST_F(HeroSaveTest, AFailedSaveIsToldOnceUntilASaveSucceeds) {
    test::FullDiskFileSystem disk;
    // Replaces the file system for the rest of this scope, so the writes below go to the disk that
    // refuses them while full is true.
    host::ScopedPort<host::FileSystem> diskPort(disk);
    int told = 0;
    session().heroSaveNotice.tell = [&] { ++told; };
    auto hero = playedHero();
    std::vector<bool> outcomes;
    // Runs the pass at once, so the write is over and its outcome recorded before the next check.
    const auto saveInBackground = [&] {
        saveHeroFile(*hero, [&](std::shared_ptr<Hero>, bool ok) { outcomes.push_back(ok); });
        f.coroutines.runPass();
    };

    EXPECT_FALSE(saveHeroFile(*hero));
    EXPECT_EQ(told, 1);
    saveInBackground();
    EXPECT_FALSE(saveHeroFile(*hero));
    EXPECT_EQ(told, 1);
    // One refused write for each of the three saves: a failure that was already told does not stop
    // later attempts.
    EXPECT_EQ(disk.refused.size(), 3u);

    disk.full = false;
    saveInBackground();
    // Only the two background saves report here; the direct ones give their result as a return
    // value.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(std::filesystem::exists(path(*hero->saveId)));
    EXPECT_EQ(told, 1);

    disk.full = true;
    saveInBackground();
    // The successful save made the notice ready again, so this failure is told and the count goes
    // from 1 to 2.
    EXPECT_EQ(told, 2);
    // A hero whose id is refused is not saved either.
    disk.full = false;
    // This success is needed before the last step: without it the refused id would follow an
    // already told failure and stay silent.
    EXPECT_TRUE(saveHeroFile(*hero));
    hero->saveId = "../20260101120000";
    EXPECT_FALSE(saveHeroFile(*hero));
    EXPECT_EQ(told, 3);
}

// Without a hook nothing is shown, and the failure is still untold when the
// screens have installed one.
TEST_F(HeroSaveTest, AFailureWithNoOneToTellIsToldAtTheNext) {
    test::FullDiskFileSystem disk;
    host::ScopedPort<host::FileSystem> diskPort(disk);
    auto hero = playedHero();
    EXPECT_FALSE(saveHeroFile(*hero));
    int told = 0;
    session().heroSaveNotice.tell = [&] { ++told; };
    EXPECT_FALSE(saveHeroFile(*hero));
    EXPECT_EQ(told, 1);
}

TEST_F(HeroSaveTest, NewHeroesNeverOverwriteAFile) {
    const std::string now = newHeroSaveId();
    ASSERT_TRUE(isValidSaveId(now));
    // Takes the id that a new hero would get, so the save has to find another one.
    f.home.write("heroes/" + now + ".json", "{\"keep\":1}");
    auto hero = f.newHero("knight");
    hero->ent.name = "New";
    ASSERT_TRUE(saveHeroFile(*hero));
    ASSERT_TRUE(hero->saveId);
    EXPECT_NE(*hero->saveId, now);
    // A taken id is stepped up by one until it is free. The 14 digits are too many for a 32-bit
    // int, hence stoll.
    EXPECT_EQ(std::stoll(*hero->saveId), std::stoll(now) + 1);
    EXPECT_EQ(f.home.read("heroes/" + now + ".json"), "{\"keep\":1}");
    // Saved again under its own id: its file is replaced.
    hero->gold = 99;
    // A hero that already has an id writes to its own file; only a hero without one looks for a
    // free name.
    ASSERT_TRUE(saveHeroFile(*hero));
    EXPECT_EQ(Json::parse(f.home.read("heroes/" + *hero->saveId + ".json"))["gold"], 99);
}

TEST_F(HeroSaveTest, HostileSaveIdsAreRefused) {
    // A valid id is exactly 14 digits. These fail by a path, by having 13 digits, by a letter
    // among 14 characters, and by a trailing slash.
    for (const char* id : {"../settings", "2026010112000", "a2026010112000", "20260101120000/"}) {
        EXPECT_FALSE(isValidSaveId(id)) << id;
        EXPECT_FALSE(heroSaveFilePath(id)) << id;
    }
    EXPECT_EQ(heroSaveFilePath("20260101120000"),
              config().savedHeroesFolder + "20260101120000.json");

    Json record = playedHero()->toSaveJSON();
    // A bad id costs the hero only its id, and the rest of the record is still loaded. A bad class
    // name, below, rejects the whole record.
    record["saveId"] = "../../settings";
    auto hero = Hero::restoreFromJSON("hostile.json", record);
    ASSERT_TRUE(hero);
    EXPECT_FALSE(hero->saveId);
    EXPECT_TRUE(f.log.contains("Heroes> Refused save id\t\"../../settings\""));
    for (const char* cls : {"../knight", ".knight", "a/b"}) {
        record["class"] = cls;
        EXPECT_FALSE(Hero::restoreFromJSON("hostile.json", record)) << cls;
    }
    EXPECT_TRUE(f.log.contains("Heroes> Refused hero class"));
    // Saving it gives it a fresh id inside the heroes folder.
    ASSERT_TRUE(saveHeroFile(*hero));
    // With the refused id dropped the hero counts as new, so saving picks a valid id.
    EXPECT_TRUE(isValidSaveId(*hero->saveId));
}

TEST_F(HeroSaveTest, ListingSkipsCorruptFiles) {
    auto a = playedHero();
    a->saveId = "20260101120000";
    ASSERT_TRUE(saveHeroFile(*a));
    auto b = f.newHero("knight");
    b->ent.name = "Bea";
    b->saveId = "20260101130000";
    ASSERT_TRUE(saveHeroFile(*b));
    const std::string whole = f.home.read("heroes/20260101130000.json");
    // A truncated copy, a broken file, and a good record without its id.
    f.home.write("heroes/20260101110000.json", whole.substr(0, whole.size() / 2));
    f.home.write("heroes/20260101100000.json", "not json at all");
    Json noId = Json::parse(whole);
    noId.erase("saveId");
    f.home.write("heroes/20260101140000.json", noId.dump());

    const auto heroes = listSavedHeroes();
    // Arn, Bea and the record without an id are listed, in the order of their ids; the two
    // unreadable files are logged and skipped without ending the listing.
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(heroes[0].hero->ent.name, "Arn");
    EXPECT_EQ(heroes[1].hero->ent.name, "Bea");
    // The record held no id, so it comes from the file's name.
    EXPECT_EQ(heroes[2].hero->saveId, "20260101140000");
    EXPECT_TRUE(f.log.contains("Could not load hero " + path("20260101100000")));
    EXPECT_TRUE(f.log.contains("Could not load hero " + path("20260101110000")));
    EXPECT_TRUE(f.log.contains("Hero Loaded: common::knight_"));
}

// The file names of the heroes folder.
std::vector<std::string> heroFiles(const HeroFixture& f) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(f.home / "heroes"))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no particular order, so they are sorted to make the
    // result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(HeroSaveTest, AListedHeroIsSavedBackToItsOwnFile) {
    auto a = playedHero();
    a->saveId = "20260101120000";
    ASSERT_TRUE(saveHeroFile(*a));
    const std::string original = f.home.read("heroes/20260101120000.json");
    // The player keeps a copy of the file under another id.
    f.home.write("heroes/20260101140000.json", original);

    auto heroes = listSavedHeroes();
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[0].hero->saveId, "20260101120000");
    // The copy's record still says 20260101120000, but the file's name decides. If the record won,
    // saving the copy would overwrite the first hero's file.
    EXPECT_EQ(heroes[1].hero->saveId, "20260101140000");
    EXPECT_EQ(heroes[1].path, path("20260101140000"));
    heroes[1].hero->gold = 77;
    ASSERT_TRUE(saveHeroFile(*heroes[1].hero));
    // The original must be unchanged to the byte after the copy is saved with its 77 gold.
    EXPECT_EQ(f.home.read("heroes/20260101120000.json"), original);
    EXPECT_EQ(Json::parse(f.home.read("heroes/20260101140000.json"))["gold"], 77);

    // Read back by its path, a hero takes its id from the file's name too.
    auto copy = Hero::restoreFromFile(path("20260101140000"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->saveId, "20260101140000");
}

TEST_F(HeroSaveTest, AHeroFileWithoutAnIdIsMovedToOneIdOnce) {
    auto a = playedHero();
    a->saveId = "20260101120000";
    ASSERT_TRUE(saveHeroFile(*a));
    Json noId = Json::parse(f.home.read("heroes/20260101120000.json"));
    noId.erase("saveId");
    noId["name"] = "Copy";
    // This name is not a valid id and the record holds none, so listing has to move the file to a
    // new id.
    f.home.write("heroes/arn copy.json", noId.dump());
    // A copy under another name that still holds the first hero's id.
    Json sameId = Json::parse(f.home.read("heroes/20260101120000.json"));
    sameId["name"] = "Twin";
    f.home.write("heroes/twin.json", sameId.dump());

    // The first round moves the two odd files; the later rounds show that nothing is moved again
    // and that saving adds no files.
    for (int round = 0; round < 3; ++round) {
        auto heroes = listSavedHeroes();
        ASSERT_EQ(heroes.size(), 3u) << round;
        // A set drops duplicates, so a size of 3 proves that no two heroes share an id.
        std::set<std::string> ids;
        for (auto& listed : heroes) {
            ASSERT_TRUE(listed.hero->saveId) << listed.path;
            // The listed path must already be the new one after a move, or the save below would
            // write a second file beside the old.
            EXPECT_EQ(listed.path, path(*listed.hero->saveId));
            ids.insert(*listed.hero->saveId);
            ASSERT_TRUE(saveHeroFile(*listed.hero));
        }
        EXPECT_EQ(ids.size(), 3u);
        const auto files = heroFiles(f);
        EXPECT_EQ(files.size(), 3u) << round;
        // Cutting 5 characters removes ".json", leaving the id to check.
        for (const auto& name : files)
            EXPECT_TRUE(isValidSaveId(name.substr(0, name.size() - 5))) << name;
    }
    // The twin held the same id as this hero but had to take another, so this file still belongs
    // to Arn.
    EXPECT_EQ(Json::parse(f.home.read("heroes/20260101120000.json"))["name"], "Arn");
}

}  // namespace
}  // namespace cragholm

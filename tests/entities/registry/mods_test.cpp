/*
 * Checks how mods are found, listed and merged into the game's definitions, how they add
 * definitions and packages of their own, and how names and links that lead elsewhere are kept out.
 * A test makes its fixture, then loads the mods, then asks the registry, because the list filled
 * by the load decides what later reads are patched with. The order of that list matters
 * throughout: patches merge from first to last, while a file lookup takes the last mod holding the
 * file. Skipped input often shows only as an absence, so the host log is read for the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.hpp"
#include "core/files.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "entities/registry/mods.hpp"
#include "test_classes.hpp"

namespace cragholm {
namespace {

using test::EntitiesFixture;
using test::TestMonster;

// Keeps the load order, so comparing with a vector checks the order in which patches apply as well
// as which mods are present.
std::vector<std::string> modIds() {
    std::vector<std::string> ids;
    for (const auto& m : GameEntityMgr::mods())
        ids.push_back(m->modId);
    return ids;
}

TEST(Mods, DiscoveryListsFilesAndSkipsDisabledMods) {
    EntitiesFixture host;
    host.loadMods();
    EXPECT_EQ(modIds(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_TRUE(host.log.contains("Loading Mods"));
    EXPECT_TRUE(host.log.contains("Mod has been disabled disabled_one"));
    EXPECT_TRUE(host.log.contains("All mods loaded"));
    EXPECT_TRUE(host.log.contains("Loading mod alpha"));
    EXPECT_TRUE(host.log.contains("Mod loaded alpha"));
    EXPECT_TRUE(host.log.contains("Inspecting mod 'alpha' ROOT folder"));
    EXPECT_TRUE(host.log.contains("Inspecting mod 'alpha' folder resources/common"));
    EXPECT_TRUE(host.log.contains("Inspecting mod 'alpha' entity folder Monster"));
    EXPECT_TRUE(host.log.contains("Added mod 'alpha' entity 'troll.json'"));
    EXPECT_TRUE(host.log.contains("Added mod 'alpha' file 'resources/misc_values.json'"));
    EXPECT_TRUE(host.log.contains("Added mod 'alpha' file 'package.json'"));

    auto alpha = GameEntityMgr::getModById("alpha");
    ASSERT_TRUE(alpha);
    // The folder ends in a slash and the listed files are relative to it, so the two join by plain
    // concatenation.
    EXPECT_EQ(alpha->folder, std::string(test::kFixtureMods) + "alpha/");
    EXPECT_EQ(alpha->files,
              (std::set<std::string>{
                  "package.json", "resources/alpha_camp/package.json",
                  "resources/common/Monster/notes.txt", "resources/common/Monster/orc.json",
                  "resources/common/Monster/troll.json", "resources/misc_values.json"}));
    // A package.json in the mod's root adds no package.
    EXPECT_EQ(alpha->dungeonPackages, std::set<std::string>{"alpha_camp"});
    // The listing keeps every file of the class folder, while getEntityClasses keeps only
    // definitions: notes.txt, orc.json and troll.json are three files but two ids.
    EXPECT_EQ(alpha->entityClasses.at("Monster").size(), 3u);
    EXPECT_EQ(alpha->getEntityClasses("Monster"), (std::set<std::string>{"orc", "troll"}));
    // An empty set and no value mean different things: "Trap" is a known class for which alpha has
    // no files, "Dragon" is not a class name at all.
    EXPECT_EQ(alpha->getEntityClasses("Trap"), std::set<std::string>{});
    EXPECT_FALSE(alpha->getEntityClasses("Dragon").has_value());
    // By id, a disabled mod cannot be told from one that does not exist.
    EXPECT_EQ(GameEntityMgr::getModById("disabled_one"), nullptr);
    EXPECT_EQ(GameEntityMgr::getModById("nope"), nullptr);
}

TEST(Mods, NoFolderNoMods) {
    EntitiesFixture host;
    // The arguments are the mods folder and the store's folder. Leaving both out, or naming a
    // folder that does not exist, gives an empty list and no failure.
    host.loadMods(std::nullopt, std::nullopt);
    EXPECT_TRUE(GameEntityMgr::mods().empty());
    host.loadMods(host.home / "no-such-folder/", std::nullopt);
    EXPECT_TRUE(GameEntityMgr::mods().empty());
}

TEST(Mods, PatchesMergeIntoDefinitionsLaterModsWinning) {
    EntitiesFixture host;
    host.loadMods();
    // The base is the game's own orc.json, into which each mod's file of the same relative path is
    // merged in load order. For 'body' that is 4, then 6 from alpha, then 8 from beta.
    auto orc = GameEntityMgr::getBaseClass("Monster", "orc");
    ASSERT_TRUE(orc);
    auto& m = static_cast<TestMonster&>(*orc);
    EXPECT_EQ(m.body, 8);  // alpha set 6, beta 8
    EXPECT_EQ(m.ent.traits, (std::set<std::string>{"greenskin", "alpha"}));
    // beta gives a plain string where the definition has an array, so only that key is dropped.
    // The trait alpha added stays, and beta's other keys still apply.
    EXPECT_TRUE(host.log.contains("ERROR Applying Mod 'beta' key is not an array:'traits'=oops"));
    // The name map: only the French text changes.
    EXPECT_EQ(m.ent.json_name, Json::parse(R"({"en":"Orc","fr":"Orque alpha"})"));
    EXPECT_TRUE(host.log.contains("Applying Mod 'alpha' to resources/common/Monster/orc.json"));
    // The replaced value is logged as it stands at that moment: 6 is already alpha's, not the
    // game's 4.
    EXPECT_TRUE(host.log.contains("Applying Mod 'beta' overriding 'body'='6' with '8"));
    // One scalar replaces another whatever their types, so a text can become a number here. The
    // merge does not check what the class expects of the key.
    EXPECT_TRUE(host.log.contains("Applying Mod 'beta' overriding 'race'='orc' with '123"));
    EXPECT_TRUE(host.log.contains("Applying Mod 'alpha' added 1 values to 'traits'"));
    EXPECT_TRUE(
        host.log.contains("Applying Mod 'alpha' overriding 'fr'='Orque' with 'Orque alpha"));
    // The disabled mod is neither listed nor applied.
    EXPECT_FALSE(host.log.contains("disabled_one/resources"));

    auto toolkit = GameEntityMgr::getBaseClass("Article", "toolkit");
    ASSERT_TRUE(toolkit);
    EXPECT_EQ(toolkit->inventoryItem()->price, 90);
    EXPECT_EQ(toolkit->ent.traits, (std::set<std::string>{"tool", "mod"}));
}

TEST(Mods, NewDefinitionsJoinPackageCommonAndArePatchedByOtherMods) {
    EntitiesFixture host;
    host.loadMods();
    auto all = GameEntityMgr::loadAllEntitiesFromClass("Monster", true);
    std::vector<std::string> ids;
    for (const auto& e : all)
        ids.push_back(e->ent.entityId);
    // The package's own first, then the mods' new ids; "orc" of alpha is no new one
    // and "dragon" of the disabled mod is absent.
    EXPECT_EQ(ids, (std::vector<std::string>{"common/goblin", "common/orc", "other/ogre",
                                             "common/orc", "common/troll"}));
    // beta's "common/ogre" is no new definition (package "other" has "ogre")
    // and patches nothing: the ogre's source name is under "other".
    EXPECT_EQ(all[2]->ent.name, "Ogre");
    EXPECT_EQ(static_cast<TestMonster&>(*all[2]).body, 8);
    EXPECT_FALSE(host.log.contains("Monster/ogre.json"));
    // New definitions of mods come after those of the packages, so the troll is last.
    auto trollHead = all.back();
    EXPECT_EQ(trollHead->mod, GameEntityMgr::getModById("alpha"));
    EXPECT_EQ(static_cast<TestMonster&>(*trollHead).body, 11);  // beta's patch
    // The mod a definition came from is not applied to it again. Arrays are appended when merged,
    // so a second pass over its own file would double their entries.
    EXPECT_FALSE(host.log.contains("Applying Mod 'alpha' to resources/common/Monster/troll.json"));
    EXPECT_TRUE(host.log.contains("Applying Mod 'beta' to resources/common/Monster/troll.json"));

    // The full read finds the mod through the header, with or without "common".
    auto troll = GameEntityMgr::rez("Monster", "troll");
    // This request names no mod. It succeeds because the listing above cached a header that
    // remembers alpha, so the listing has to come first.
    ASSERT_TRUE(troll);
    EXPECT_EQ(troll->ent.name, "Troll");
    EXPECT_EQ(troll->mod, GameEntityMgr::getModById("alpha"));
    // The listing left only a header in the cache; the full definition is a record of its own,
    // read now.
    EXPECT_TRUE(static_cast<TestMonster&>(*troll).fullRead);
}

TEST(Mods, ModDefinitionReadWithoutHeaderStillComesFromTheMod) {
    EntitiesFixture host;
    host.loadMods();
    // Without a header cached, a request naming no mod reads the package root
    // only: the definition is missing there.
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "troll"), nullptr);
    auto alpha = GameEntityMgr::getModById("alpha");
    // The miss above was not remembered, so the same id can still be found once the mod is named.
    auto troll = GameEntityMgr::getBaseClass("Monster", "troll", "", false, alpha);
    ASSERT_TRUE(troll);
    EXPECT_EQ(troll->mod, alpha);
    // A mod is never asked for a file its listing does not hold.
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "ghost", "", false, alpha), nullptr);
}

TEST(Mods, ReplacementLookupPrefersTheLastLoadedModAndTheStoreFolder) {
    EntitiesFixture host;
    test::TempDir steam;
    steam.write("gamma/resources/common/Monster/orc.json", R"({"body":20})");
    steam.write("gamma/resources/crypt/package.json", R"({"id":"crypt"})");
    // The store's folder is read after the mods folder, which puts gamma last and gives its files
    // precedence in lookups. Both arguments end in a slash.
    host.loadMods(std::string(test::kFixtureMods), steam.path() + "/");
    EXPECT_EQ(modIds(), (std::vector<std::string>{"alpha", "beta", "gamma"}));

    // Three mods hold orc.json, and the search takes the last loaded one. For troll.json, which
    // gamma lacks, the same search stops at beta.
    auto [path, mod] = GameEntityMgr::getModFilePath("resources/common/Monster/orc.json");
    EXPECT_EQ(mod, GameEntityMgr::getModById("gamma"));
    EXPECT_EQ(path, steam.path() + "/gamma/resources/common/Monster/orc.json");
    auto [path2, mod2] = GameEntityMgr::getModFilePath("resources/common/Monster/troll.json");
    EXPECT_EQ(mod2, GameEntityMgr::getModById("beta"));
    EXPECT_EQ(path2, std::string(test::kFixtureMods) + "beta/resources/common/Monster/troll.json");
    auto [path3, mod3] = GameEntityMgr::getModFilePath("resources/common/Monster/goblin.json");
    // With no mod holding the file, the answer is the game's own path and a null mod, so a caller
    // can use the path in either case.
    EXPECT_EQ(mod3, nullptr);
    EXPECT_EQ(path3, std::string(test::kFixtureResources) + "common/Monster/goblin.json");
    EXPECT_EQ(modFilePath("resources/common/Monster/orc.json"), path);

    // A replaced file: the chosen copy, then the other mods merge into it.
    auto file = loadJSONFile(path);
    ASSERT_TRUE(file);
    // The last argument names the mod whose copy was loaded, and that mod is left out of the
    // merge. gamma is last in the list, yet its value is the base here and does not win: 20
    // becomes 6 with alpha, then 8 with beta.
    GameEntityMgr::applyMods("resources/common/Monster/orc.json", *file, mod);
    EXPECT_EQ((*file)["body"], 8);  // alpha then beta merged over gamma's copy
    EXPECT_FALSE(host.log.contains("Applying Mod 'gamma'"));

    // The store's mod appends its package too.
    auto values =
        MiscValues::fromJSONFile(std::string(test::kFixtureResources) + "misc_values.json");
    ASSERT_TRUE(values);
    // Names are appended without looking for duplicates. "crypt" stands first from the game's file
    // and again at the end because gamma has a package folder of that name.
    EXPECT_EQ(values->packages(),
              (std::vector<std::string>{"crypt", "alpha_camp", "alpha_camp", "crypt"}));
    EXPECT_TRUE(host.log.contains("Added Package crypt from mod 'gamma'"));
}

TEST(Mods, DeepMergeRules) {
    EntitiesFixture host;
    // One merge: the game's object, the mod's object, and the result expected after each top-level
    // key of the mod has been merged.
    struct Case {
        const char* game;
        const char* mod;
        const char* after;
        const char* line;  // a log line part, or "": nothing logged
    };
    // The value already in the game decides the rule. A filled array takes only a filled array and
    // appends it, duplicates included; a table takes only a table and merges it key by key; a
    // scalar gives way to anything but null. A null or absent key is simply added. An empty array
    // could stand for a list or a table, so it accepts both. Elements added to it are logged with
    // positions counted from one, which is why 8, the second of [7,8], appears as '2=8'.
    const Case cases[] = {
        {R"({"a":1})", R"({"b":[1]})", R"({"a":1,"b":[1]})", "adding 'b=[1]"},
        {R"({"a":null})", R"({"a":2})", R"({"a":2})", "adding 'a=2"},
        {R"({"a":[1,2]})", R"({"a":[3]})", R"({"a":[1,2,3]})", "added 1 values to 'a'"},
        {R"({"a":[1,2]})", R"({"a":[1,2]})", R"({"a":[1,2,1,2]})", "added 2 values to 'a'"},
        {R"({"a":[1]})", R"({"a":5})", R"({"a":[1]})", "key is not an array:'a'=5"},
        {R"({"a":[1]})", R"({"a":[]})", R"({"a":[1]})", "key is not an array:'a'=[]"},
        {R"({"a":{"x":1}})", R"({"a":"s"})", R"({"a":{"x":1}})", "key is not a table:'a'='s"},
        {R"({"a":{"x":1,"y":[1]}})", R"({"a":{"x":2,"y":[2],"z":3}})",
         R"({"a":{"x":2,"y":[1,2],"z":3}})", "overriding 'x'='1' with '2"},
        {R"({"a":[]})", R"({"a":[7,8]})", R"({"a":[7,8]})", "adding '2=8"},
        {R"({"a":[]})", R"({"a":{"k":1}})", R"({"a":{"k":1}})", "adding 'k=1"},
        {R"({"a":"text"})", R"({"a":{"k":1}})", R"({"a":{"k":1}})", "overriding 'a'='text' with '"},
        {R"({"a":true})", R"({"a":0})", R"({"a":0})", "overriding 'a'='true' with '0"},
        // A null is no value: it neither removes nor replaces a key.
        {R"({"a":1,"b":{"x":1}})", R"({"a":null,"b":{"x":null,"y":null},"c":null})",
         R"({"a":1,"b":{"x":1}})", ""},
    };
    for (const auto& c : cases) {
        // Each case must see only its own lines; the last one expects none at all.
        host.log.lines.clear();
        Json game = Json::parse(c.game);
        const Json mod = Json::parse(c.mod);
        // mergeModKey handles one key and goes down into nested tables itself, so the caller only
        // walks the top level. The game object is changed in place.
        for (auto it = mod.begin(); it != mod.end(); ++it)
            mergeModKey("m", game, it.key(), it.value());
        EXPECT_EQ(game, Json::parse(c.after)) << c.game << " <- " << c.mod;
        // An empty text means the merge must be silent, which is stricter than not checking the
        // log.
        if (*c.line)
            EXPECT_TRUE(host.log.contains(c.line)) << c.game << " <- " << c.mod;
        else
            EXPECT_TRUE(host.log.lines.empty()) << c.game << " <- " << c.mod;
    }
}

TEST(Mods, BrokenModCopiesAreLoggedAndSkipped) {
    EntitiesFixture host;
    test::TempDir mods;
    // Two kinds of unusable copy: this one is not JSON, the next is valid JSON but an array
    // instead of an object. Both come before the good copy in load order, so the 3 below also
    // shows that a failure does not stop the mods after it.
    mods.write("a/resources/common/Monster/orc.json", "{ broken");
    mods.write("b/resources/common/Monster/orc.json", "[1, 2]");
    mods.write("c/resources/common/Monster/orc.json", R"({"body":3})");
    host.loadMods(mods.path() + "/", std::nullopt);
    auto orc = GameEntityMgr::getBaseClass("Monster", "orc");
    ASSERT_TRUE(orc);
    EXPECT_EQ(static_cast<TestMonster&>(*orc).body, 3);
    EXPECT_TRUE(host.log.contains("ERROR! Could not load mod 'a' file " + mods.path() +
                                  "/a/resources/common/Monster/orc.json"));
    EXPECT_TRUE(host.log.contains("ERROR! Could not load mod 'b' file "));
}

TEST(Mods, HostileModCannotLeadReadsOutsideItsFolder) {
    namespace fs = std::filesystem;
    EntitiesFixture host;
    test::TempDir outside;
    outside.write("secret.json", R"({"name":"Secret","race":"x"})");
    outside.write("dir/Monster/spy.json", R"({"name":"Spy","race":"x"})");

    test::TempDir mods;
    const std::string evil = mods.path() + "/evil/";
    mods.write("evil/resources/common/Monster/imp.json", R"({"name":"Imp","race":"imp"})");
    mods.write("evil/resources/common/Monster/.hidden.json", R"({"name":"Hidden","race":"x"})");
    mods.write("evil/resources/common/Monster/list.json", "[1, 2, 3]");
    mods.write("evil/resources/common/Monster/back\\slash.json", R"({"name":"B","race":"x"})");
    std::string deep;
    // Builds well-formed JSON with 80 objects nested in each other. Listing a mod does not judge
    // file contents, so this file and list.json are both listed, and they fail only when the
    // definitions are read.
    for (int i = 0; i < 80; ++i)
        deep += "{\"a\":";
    deep += "1";
    for (int i = 0; i < 80; ++i)
        deep += "}";
    mods.write("evil/resources/common/Monster/deep.json", deep);
    fs::create_symlink(outside / "secret.json", evil + "resources/common/Monster/escape.json");
    fs::create_symlink(outside / "dir", evil + "resources/outside");
    // Leads back to a folder above itself. Without a memory of the folders already visited, the
    // walk would go round without end.
    fs::create_symlink(evil + "resources", evil + "resources/common/loop");
    // This link and the next point at each other, so neither ever resolves to a file. A link can
    // be created before its target exists, which makes the pair possible.
    fs::create_symlink(evil + "resources/common/Monster/pong.json",
                       evil + "resources/common/Monster/ping.json");
    fs::create_symlink(evil + "resources/common/Monster/ping.json",
                       evil + "resources/common/Monster/pong.json");
    // A link whose target stays inside the mod is accepted. It counts as a definition with its own
    // id, "alias".
    fs::create_symlink(evil + "resources/common/Monster/imp.json",
                       evil + "resources/common/Monster/alias.json");
    mods.write(".sneaky/resources/common/Monster/orc.json", R"({"body":50})");
    mods.write("good/resources/common/Monster/orc.json", R"({"body":5})");
    // A mod that is a link to a folder elsewhere is not read at all.
    outside.write("linked/resources/common/Monster/orc.json", R"({"body":60})");
    fs::create_symlink(outside / "linked", mods / "linked");
    // A "disabled.txt" that leads out of the mod does not count (and is not
    // read): the mod loads.
    fs::create_symlink(outside / "secret.json", mods / "good/disabled.txt");

    // The folders are walked here, so every file and link has to be in place before this call.
    host.loadMods(mods.path() + "/", std::nullopt);
    EXPECT_EQ(modIds(), (std::vector<std::string>{"evil", "good"}));
    EXPECT_TRUE(host.log.contains("Mod skipped '.sneaky': unsafe name"));
    EXPECT_TRUE(host.log.contains("Mod skipped 'linked': link leaves the mods folder"));
    EXPECT_FALSE(host.log.contains("Mod has been disabled good"));
    EXPECT_TRUE(host.log.contains("Mod 'good' skipped 'disabled.txt': link leaves the mod folder"));
    auto mod = GameEntityMgr::getModById("evil");
    // Later reads ask a mod only for files in this set, so what is left out here cannot be
    // supplied by the mod afterwards.
    EXPECT_EQ(mod->files,
              (std::set<std::string>{
                  "resources/common/Monster/alias.json", "resources/common/Monster/deep.json",
                  "resources/common/Monster/imp.json", "resources/common/Monster/list.json"}));
    EXPECT_TRUE(host.log.contains(
        "Mod 'evil' skipped 'resources/common/Monster/escape.json': link leaves the mod folder"));
    // The link to the folder is refused as a whole, so spy.json inside it is never listed.
    EXPECT_TRUE(
        host.log.contains("Mod 'evil' skipped 'resources/outside': link leaves the mod folder"));
    EXPECT_TRUE(
        host.log.contains("Mod 'evil' skipped 'resources/common/loop': folder already listed"));
    EXPECT_TRUE(
        host.log.contains("Mod 'evil' skipped 'resources/common/Monster/ping.json': link loop"));
    EXPECT_TRUE(host.log.contains(
        "Mod 'evil' skipped 'resources/common/Monster/.hidden.json': unsafe name"));
    EXPECT_TRUE(
        host.log.contains("skipped 'resources/common/Monster/back\\slash.json': unsafe name"));

    // The expected names follow the registry's order: goblin, which has no name, orc, the ogre of
    // "other", orc again for its file in "other", then the mod's two. "Imp" appears twice because
    // alias.json leads to imp.json.
    std::vector<std::string> names;
    for (const auto& e : GameEntityMgr::loadAllEntitiesFromClass("Monster"))
        names.push_back(e->ent.name);
    // The good mod still applies; the broken definitions are absent.
    EXPECT_EQ(names, (std::vector<std::string>{"", "Orc", "Ogre", "Orc", "Imp", "Imp"}));
    // 5 is the good mod's value. The folders that were skipped whole would have given 50 or 60.
    EXPECT_EQ(static_cast<TestMonster&>(*GameEntityMgr::getBaseClass("Monster", "orc")).body, 5);
    EXPECT_TRUE(host.log.contains(
        "Cannot Load Monster Class source :\tresources/common/Monster/deep.json"));
    EXPECT_TRUE(host.log.contains(
        "Cannot Load Monster Class source :\tresources/common/Monster/list.json"));
    // Content from outside the mod must not show up in a log message either.
    EXPECT_FALSE(host.log.contains("Secret"));
    EXPECT_FALSE(host.log.contains("Spy"));
}

// Names become entity ids and texts of the player's files, which are
// UTF-8: a name in another encoding is refused, with its broken bytes shown
// as U+FFFD in the log.
TEST(Mods, NamesThatAreNotUtf8AreSkipped) {
    EntitiesFixture host;
    test::TempDir mods;
    const std::string monsters = "good/resources/common/Monster/";
    mods.write(monsters + "imp.json", R"({"name":"Imp","race":"imp"})");
    mods.write(monsters + "g\xC3\xB3lem.json", R"({"name":"Golem","race":"x"})");  // "ó"
    // When adding names, note that a hex escape in C++ takes in every hex digit after it. These
    // work because the next character, such as "m" or "s", is not one.
    mods.write(monsters + "gr\xE9mlin.json", R"({"name":"Gremlin","race":"x"})");  // Latin-1
    mods.write(monsters + "sl\xC0\xAFsh.json", R"({"name":"Slash","race":"x"})");  // overlong "/"
    mods.write(monsters + "cut\xE2\x82.json", R"({"name":"Cut","race":"x"})");     // cut short
    // The folder itself is refused, so notes.txt is not listed although its own name is plain
    // ASCII.
    mods.write("good/resources/\xFF\xFE/notes.txt", "in a folder of another encoding");
    // Here the mod's own folder has the bad name, so the whole mod is skipped, patch included.
    mods.write("caf\xE9/resources/common/Monster/orc.json", R"({"body":50})");

    host.loadMods(mods.path() + "/", std::nullopt);
    EXPECT_EQ(modIds(), std::vector<std::string>{"good"});
    EXPECT_TRUE(host.log.contains("Mod skipped 'caf\xEF\xBF\xBD': name is not UTF-8"));
    auto mod = GameEntityMgr::getModById("good");
    ASSERT_TRUE(mod);
    EXPECT_EQ(mod->files, (std::set<std::string>{"resources/common/Monster/g\xC3\xB3lem.json",
                                                 "resources/common/Monster/imp.json"}));
    // Each broken byte is shown as its own U+FFFD, written EF BF BD in UTF-8. The overlong "/" and
    // the sequence cut short are two bytes each, so both show two marks; the single Latin-1 byte
    // shows one.
    for (const char* shown : {"gr\xEF\xBF\xBDmlin.json", "sl\xEF\xBF\xBD\xEF\xBF\xBDsh.json",
                              "cut\xEF\xBF\xBD\xEF\xBF\xBD.json"}) {
        EXPECT_TRUE(host.log.contains("Mod 'good' skipped 'resources/common/Monster/" +
                                      std::string(shown) + "': name is not UTF-8"))
            << shown;
    }
    EXPECT_TRUE(host.log.contains(
        "Mod 'good' skipped 'resources/\xEF\xBF\xBD\xEF\xBF\xBD': name is not UTF-8"));
    // The skipped mod's patch does not apply.
    EXPECT_EQ(static_cast<TestMonster&>(*GameEntityMgr::getBaseClass("Monster", "orc")).body, 4);
    // What was listed writes out unchanged.
    for (const auto& e : GameEntityMgr::loadAllEntitiesFromClass("Monster"))
        EXPECT_NO_THROW((void)Json(e->ent.classId).dump()) << e->ent.classId;
}

TEST(MiscValuesFile, ReadPatchedByModsAndCompletedWithTheirPackages) {
    EntitiesFixture host;
    const std::string file = std::string(test::kFixtureResources) + "misc_values.json";
    auto plain = MiscValues::fromJSONFile(file);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->entityClass, "MiscValues");
    EXPECT_EQ(plain->packages(), std::vector<std::string>{"crypt"});
    EXPECT_EQ(plain->get("tavern_meal_price_min"), 5);
    EXPECT_EQ(plain->defaultPricePerQ1("Weapon"), 2);
    // A class without a default price gives no value, which callers can tell from a price of zero.
    EXPECT_EQ(plain->defaultPricePerQ1("Spell"), std::nullopt);

    // Loaded only after the first read, because patches are applied while the file is read. The
    // same file then gives 7 instead of 5 for the meal price.
    host.loadMods();
    auto modded = MiscValues::fromJSONFile(file);
    ASSERT_TRUE(modded);
    EXPECT_EQ(modded->packages(), (std::vector<std::string>{"crypt", "alpha_camp", "alpha_camp"}));
    EXPECT_EQ(modded->get("tavern_meal_price_min"), 7);
    EXPECT_TRUE(host.log.contains("Applying Mod 'alpha' to resources/misc_values.json"));
    EXPECT_TRUE(host.log.contains("Added Package alpha_camp from mod 'alpha'"));

    EXPECT_EQ(MiscValues::fromJSONFile(host.home / "none.json"), nullptr);
    EXPECT_TRUE(
        host.log.contains("Cannot Load MiscValues Class File :\t" + host.home / "none.json"));
    EXPECT_EQ(MiscValues::fromJSONFile(""), nullptr);
}

TEST(MiscValuesFile, AchievementRecordsBecomeObjectsOfTheInstalledReader) {
    EntitiesFixture host;
    // The registry knows only the base record; the installed reader decides which derived type is
    // made.
    struct Achievement : AchievementRecord {
        std::string id;
    };
    const Json json = Json::parse(R"({"achievements":[{"id":"a"},{"bad":1},{"id":"c"}]})");
    // Without a reader the records are not turned into objects, although the JSON holds three.
    EXPECT_TRUE(MiscValues::fromJSON(json)->achievements.empty());
    MiscValues::setAchievementReader([](const Json& record) -> std::shared_ptr<AchievementRecord> {
        // A null result drops the record, so {"bad":1} leaves no empty slot in the list.
        if (!record.contains("id")) return nullptr;
        auto a = std::make_shared<Achievement>();
        a->id = record["id"];
        return a;
    });
    auto values = MiscValues::fromJSON(json);
    // The reader is shared state and is removed before the checks: a failing ASSERT returns at
    // once and would leave it installed for later tests.
    MiscValues::setAchievementReader({});
    ASSERT_EQ(values->achievements.size(), 2u);
    // "c" is third in the JSON but has index 1, since the record before it was dropped. The cast
    // holds because this reader makes nothing but Achievement objects.
    EXPECT_EQ(static_cast<Achievement&>(*values->achievements[1]).id, "c");
    // The raw JSON value keeps all three records, including the one the reader turned down.
    EXPECT_EQ(values->get("achievements").size(), 3u);
}

}  // namespace
}  // namespace cragholm

/*
 * Checks how a package of quests is loaded from its package.json, patched or supplied by mods, and
 * asked for its logo, its quest ids and its completion. Loads go through
 * DungeonsPackage::fromJSONFile, whose second argument says whether a cached copy may serve; a
 * load that fails gives an empty result and a log line. A ProgressFixture has to exist before the
 * first load, and the language and the mods have to be set before the load that should see them.
 */
#include "world/progress/dungeons_package.hpp"

#include <gtest/gtest.h>

#include "core/text_bounds.hpp"
#include "support/world/progress_fixture.hpp"

namespace cragholm {
namespace {

using test::kProgressResources;
using test::ProgressFixture;
using Quests = std::vector<std::string>;

TEST(DungeonsPackage, LoadsItsTextsInTheCurrentLanguageAndItsQuestsInOrder) {
    ProgressFixture f;
    auto moor = DungeonsPackage::fromJSONFile("moor", false);
    ASSERT_TRUE(moor);
    EXPECT_EQ(moor->entityClass, "DungeonsPackage");
    EXPECT_EQ(moor->package, "moor");
    EXPECT_EQ(moor->name, "The Moor");
    EXPECT_EQ(moor->description, "Two quests on the moor.");
    EXPECT_EQ(moor->quests, (Quests{"cellar", "tower"}));
    // quests holds the bare ids from the file, while questIds() puts the package in front. The
    // second form is the one that completed quests are matched by.
    EXPECT_EQ(moor->questIds(), (Quests{"moor/cellar", "moor/tower"}));
    EXPECT_EQ(moor->rezId, 0);
    EXPECT_EQ(moor->logoPath(), "resources/moor/logo.png");

    ProgressFixture::setLanguage("fr");
    // The cache is bypassed again, so the texts are chosen anew for French and the English package
    // loaded above cannot answer.
    auto french = DungeonsPackage::fromJSONFile("moor/", false);
    ASSERT_TRUE(french);
    EXPECT_EQ(french->package, "moor");  // the trailing slash dropped
    EXPECT_EQ(french->name, "La Lande");

    EXPECT_EQ(DungeonsPackage::create("moor/").package, "moor");
    // create() takes only the id and reads no quests, even for a package whose file has some.
    EXPECT_TRUE(DungeonsPackage::create("moor").quests.empty());
}

TEST(DungeonsPackage, APackageWithoutALogoLoadsAndHasNoPicture) {
    ProgressFixture f;
    auto package = DungeonsPackage::fromJSONFile("nologo");
    ASSERT_TRUE(package);
    EXPECT_EQ(package->quests, Quests{"hut"});
    // A missing logo costs a warning and the picture, not the package.
    EXPECT_FALSE(package->logoPath());
    EXPECT_TRUE(f.log.contains("[WARN] DungeonsPackage> Missing logo\tresources/nologo/logo.png"));
}

TEST(DungeonsPackage, FilesThatCannotServeAreAbsentWithTheirLogLine) {
    struct Case {
        std::string package, lang, line;
    };
    const std::string root = kProgressResources;
    // The cases fall into three groups: files that were read but lack a needed value, files that
    // give no usable JSON, and ids refused as they stand, whose line holds the id and no path. A
    // name that exists only in English fails under French, as there is no fallback to another
    // language.
    const std::vector<Case> cases = {
        {"english", "fr",
         "Cannot Load DungeonsPackage Class File:\tresources/english/package.json\t"
         "Invalid 'name' value"},
        {"nodescription", "en",
         "Cannot Load DungeonsPackage Class File:\tresources/nodescription/package.json\t"
         "Invalid 'description' value"},
        {"noquests", "en",
         "Cannot Load DungeonsPackage Class File:\tresources/noquests/package.json\t"
         "Invalid 'quests' value"},
        {"missing", "en", "Cannot Load DungeonsPackage File :\t" + root + "missing/package.json"},
        {"broken", "en", "Cannot Load DungeonsPackage File :\t" + root + "broken/package.json"},
        {"blank", "en", "Cannot Load DungeonsPackage File :\t" + root + "blank/package.json"},
        // No package.json in the common package.
        {"", "en", "Cannot Load DungeonsPackage File :\t" + root + "common/package.json"},
        {"../moor", "en", "[WARN] DungeonsPackage> Refused package id from data:\t\"../moor\""},
        {".moor", "en", "[WARN] DungeonsPackage> Refused package id from data:\t\".moor\""},
        {"x/moor", "en", "[WARN] DungeonsPackage> Refused package id from data:\t\"x/moor\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package + " in " + c.lang);
        // A new fixture for each case keeps the language and the log of one from reaching the
        // next.
        ProgressFixture f;
        ProgressFixture::setLanguage(c.lang);
        // The load is tried without and then with the cache, and the log is cleared between. A
        // failure must be reported both times and must not leave a half-read package behind for
        // the cached call.
        for (bool cached : {false, true}) {
            f.log.lines.clear();
            EXPECT_FALSE(DungeonsPackage::fromJSONFile(c.package, cached));
            EXPECT_TRUE(f.log.contains(c.line)) << testing::PrintToString(f.log.trimmed());
        }
    }
    // In English the first of them loads.
    ProgressFixture f;
    EXPECT_TRUE(DungeonsPackage::fromJSONFile("english"));
}

// The last mod holding a package file supplies it; the other mods holding it
// patch it, once per decoded file.
TEST(DungeonsPackage, ModsAddQuestsOncePerFileAndBringPackagesOfTheirOwn) {
    ProgressFixture f;
    f.loadMods();
    // Two cached loads show that a copy already patched is not patched again, which would list
    // "bog" twice; two uncached ones show that a file decoded anew does get its patch.
    for (bool cached : {true, true, false, false}) {
        auto moor = DungeonsPackage::fromJSONFile("moor", cached);
        ASSERT_TRUE(moor);
        EXPECT_EQ(moor->name, "The Moor, remade");
        EXPECT_EQ(moor->quests, (Quests{"cellar", "tower", "bog"})) << cached;
    }

    // The mod's own package is listed after the game's and read from the mod.
    ProgressFixture::setTuning(Json::parse(R"({"packages": ["moor"]})"));
    const auto packages = config().MiscValues->packages();
    // front() and back() on an empty vector are undefined, so the test has to stop here in that
    // case.
    ASSERT_FALSE(packages.empty());
    EXPECT_EQ(packages.front(), "moor");
    EXPECT_EQ(packages.back(), "newland");
    auto newland = DungeonsPackage::fromJSONFile("newland");
    ASSERT_TRUE(newland);
    EXPECT_EQ(newland->name, "New Land");
    EXPECT_EQ(newland->questIds(), (Quests{"newland/shore", "newland/cliff"}));
    // The logo is found in the mod's own folder, unlike the path of the game's package, which
    // starts at resources/.
    EXPECT_EQ(newland->logoPath(),
              std::string(test::kProgressMods) + "newland/resources/newland/logo.png");
}

TEST(DungeonsPackage, AModCannotGiveAPackageHugeTexts) {
    ProgressFixture f;
    const std::string huge(1u << 20, 'x');
    // The inner braces round the quest make an array holding one object, the shape that the quests
    // of a package file have.
    f.home.write("mods/evil/resources/moor/package.json", Json{{"name", {{"en", huge}}},
                                                               {"description", {{"en", huge}}},
                                                               {"quests", {{{"class", "cellar"}}}}}
                                                              .dump());
    // The directory has to be set, and the file written, before the mods are loaded from it.
    config().modsDirectory = f.home / "mods/";
    GameEntityMgr::loadAllMods();
    auto moor = DungeonsPackage::fromJSONFile("moor", false);
    ASSERT_TRUE(moor);
    // Both texts are cut and the package still loads; an overlong text is no reason to refuse it.
    EXPECT_EQ(moor->name.size(), kDataTextMaxCharacters);
    EXPECT_EQ(moor->description.size(), kDataTextMaxCharacters);
    EXPECT_TRUE(
        f.log.contains("Texts> Cut a text of more than 2000 characters\t"
                       "resources/moor/package.json name"));
}

TEST(DungeonsPackage, ACampaignIsCompletedWhenEveryQuestOfItIs) {
    ProgressFixture f;
    auto moor = DungeonsPackage::fromJSONFile("moor");
    ASSERT_TRUE(moor);
    // Finishing the cellar three times does not stand in for the tower.
    EXPECT_FALSE(moor->isCompletedBy({{"moor/cellar", 3}}));
    // The whole id is compared, so a tower in another package does not count.
    EXPECT_FALSE(moor->isCompletedBy({{"moor/cellar", 1}, {"other/tower", 1}}));
    // Quests from elsewhere in the record do no harm; only those of the package are looked up.
    EXPECT_TRUE(moor->isCompletedBy({{"moor/cellar", 1}, {"moor/tower", 1}, {"x/y", 1}}));
    // A package without quests is not completed, although "every quest" would hold for an empty
    // list.
    EXPECT_FALSE(DungeonsPackage::create("moor").isCompletedBy({}));
}

}  // namespace
}  // namespace cragholm

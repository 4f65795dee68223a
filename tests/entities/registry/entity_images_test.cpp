/*
 * Checks how ids from game data become relative paths of pictures, logos and particle files, which
 * of those paths a mod may replace, and what loading a particle file gives when the file cannot be
 * used. Each test sets up a host fixture first, and where input is refused the fixture's log is
 * read for the reason. Two pieces of state outlive a single call: the installed mod lookup and the
 * fallback particle system. FakeMods installs and clears the first, and the last test resets the
 * second on entry and at its end.
 */
#include <gtest/gtest.h>

#include <set>

#include "entities/registry/entity_images.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

using namespace EntityImages;

// Installs a mod lookup that knows a fixed set of relative paths.
struct FakeMods {
    explicit FakeMods(std::set<std::string> held) : held_(std::move(held)) {
        // The lambda captures this, so it is usable only while this object stays alive at the same
        // address.
        setModFileLookup([this](const std::string& p) {
            asked.push_back(p);
            // A held path comes back under the mod's folder. Any other comes back unchanged, which
            // is how the lookup says that no mod replaces it.
            return held_.count(p) ? "/home/me/mods/m1/" + p : p;
        });
    }
    // Runs before the members are destroyed, so the lookup is gone before the set it reads.
    // Otherwise a path call in a later test would go through a dangling pointer.
    ~FakeMods() { setModFileLookup(nullptr); }
    std::vector<std::string> asked;

  private:
    std::set<std::string> held_;
};

TEST(EntityImages, PathRulesOfEveryPicture) {
    test::HostFixture host;
    // The functions under test run while this array is being initialised, so the host must already
    // exist; the loop below only compares. An empty package means "common", but an empty id or
    // board class gives nullopt.
    struct Case {
        std::optional<std::string> got;
        std::optional<std::string> want;
    } cases[] = {
        {entityImagePath("common", "Weapon", "sword", "icon"),
         "resources/common/Weapon/sword_icon.png"},
        {entityImagePath("common", "Weapon", "sword"), "resources/common/Weapon/sword.png"},
        {entityImagePath("", "Monster", "orc", "board"), "resources/common/Monster/orc_board.png"},
        // The package and the id stand for their last path components.
        {entityImagePath("packages/north", "Hero", "classes/barbarian", "full"),
         "resources/north/Hero/barbarian_full.png"},
        {entityImagePath("common", "Weapon", ""), std::nullopt},
        {boardTileImagePath("floor1", "Dungeon", "north"),
         "resources/north/Dungeon/DungeonBoardTile/floor1.jpg"},
        {boardTileImagePath("floor1", "DungeonBoard", ""),
         "resources/common/DungeonBoard/DungeonBoardTile/floor1.jpg"},
        {boardTileImagePath("", "Dungeon", "north"), std::nullopt},
        {boardTileImagePath("floor1", "", "north"), std::nullopt},
        {doorImagePath(true, "wood", "Dungeon", "north"),
         "resources/north/Dungeon/DungeonDoor/wood_opened.png"},
        {doorImagePath(false, "wood", "DungeonBoard", ""),
         "resources/common/DungeonBoard/DungeonDoor/wood_closed.png"},
        {doorImagePath(false, "", "Dungeon", "north"), std::nullopt},
        {doorKeyImagePath("red", false), "resources/common/DungeonDoorKey/red.png"},
        {doorKeyImagePath("red", true), "resources/common/DungeonDoorKey/red_icon.png"},
        {doorKeyImagePath("", true), std::nullopt},
        {packageLogoPath("north"), "resources/north/logo.png"},
        {packageLogoPath(""), "resources/common/logo.png"},
        {particleFilePath("", "common", "Potion", "heal", false),
         "resources/common/Potion/heal.pex"},
        {particleFilePath("", "common", "Spell", "fire", true),
         "resources/common/Spell/fire_dev.pex"},
        {particleFilePath("resources/common/Potion/other.pex", "common", "Potion", "heal", false),
         "resources/common/Potion/other.pex"},
        {particleFilePath("", "common", "Potion", "", false), std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    // Six cases above give nullopt, each for an empty id or class. That counts as having no
    // picture, not as a refusal, so nothing is logged.
    EXPECT_TRUE(host.log.lines.empty());
}

TEST(EntityImages, IdsThatCouldLeaveTheirFolderAreRefusedAndLogged) {
    test::HostFixture host;
    EXPECT_EQ(entityImagePath("..", "Weapon", "sword"), std::nullopt);
    EXPECT_EQ(entityImagePath("common", "Weapon", ".hidden"), std::nullopt);
    // The suffix is not cut down to its last component as package and id are: "../x" would then
    // have become a plain "x".
    EXPECT_EQ(entityImagePath("common", "Weapon", "sword", "../x"), std::nullopt);
    // There is no forward slash here, so the whole string is one component, and the backslashes in
    // it must be refused as well.
    EXPECT_EQ(boardTileImagePath("a\\..\\b", "Dungeon", "north"), std::nullopt);
    EXPECT_EQ(doorKeyImagePath("..", false), std::nullopt);
    // Taking the last component does not help this one: it is ".." itself.
    EXPECT_EQ(packageLogoPath("north/.."), std::nullopt);
    EXPECT_TRUE(host.log.contains("Refused path component from data:"));
    // An explicit particle path replaces the one built from class and id, so it has rules of its
    // own. These break them with an absolute path, a "..", a hidden name, a first folder other
    // than "resources" and an empty component. The usable id "heal" does not rescue the call.
    for (const char* bad : {"/etc/passwd.pex", "resources/../secret.pex",
                            "resources/common/.hidden.pex", "other/x.pex", "resources//x.pex"}) {
        EXPECT_EQ(particleFilePath(bad, "common", "Potion", "heal", false), std::nullopt) << bad;
    }
    EXPECT_TRUE(host.log.contains("Refused particle file path from data:"));
}

TEST(EntityImages, ModsReplaceOnlyThePicturesTheyMay) {
    test::HostFixture host;
    FakeMods mods(
        {"resources/common/Weapon/sword_icon.png", "resources/common/DungeonDoorKey/red.png",
         "resources/north/logo.png", "resources/north/Dungeon/DungeonBoardTile/f.jpg",
         "resources/north/Dungeon/DungeonDoor/d_opened.png", "resources/common/Potion/heal.pex"});
    EXPECT_EQ(entityImagePath("common", "Weapon", "sword", "icon"),
              "/home/me/mods/m1/resources/common/Weapon/sword_icon.png");
    // Unchanged because the fake mod holds only the icon, not because of the picture's kind.
    EXPECT_EQ(entityImagePath("common", "Weapon", "sword"), "resources/common/Weapon/sword.png");
    // The mod does hold this file, yet the game's path is returned: key pictures are not
    // replaceable. The opened door below is the same.
    EXPECT_EQ(doorKeyImagePath("red", false), "resources/common/DungeonDoorKey/red.png");
    EXPECT_EQ(packageLogoPath("north"), "/home/me/mods/m1/resources/north/logo.png");
    EXPECT_EQ(boardTileImagePath("f", "Dungeon", "north"),
              "/home/me/mods/m1/resources/north/Dungeon/DungeonBoardTile/f.jpg");
    EXPECT_EQ(doorImagePath(true, "d", "Dungeon", "north"),
              "resources/north/Dungeon/DungeonDoor/d_opened.png");
    EXPECT_EQ(particleFilePath("", "common", "Potion", "heal", false),
              "/home/me/mods/m1/resources/common/Potion/heal.pex");
}

TEST(LoadPexPlugin, FirstGoodSystemBecomesTheFallback) {
    test::HostFixture host;
    // The fallback outlives a test, so a system loaded earlier would otherwise be returned for
    // none.pex below.
    resetFallbackPexPlugin();
    const std::string dir = "tests/fixtures/particles/";
    // Nothing loaded yet: a missing file gives no system at all.
    EXPECT_EQ(LoadPexPlugin(dir + "none.pex"), nullptr);
    auto first = LoadPexPlugin(dir + "spark.pex");
    ASSERT_TRUE(first);
    EXPECT_EQ(fallbackPexPlugin(), first);
    // A later missing or broken file shows the fallback effect.
    EXPECT_EQ(LoadPexPlugin(dir + "missing_spell.pex"), first);
    // The comparison is by pointer: callers that get the fallback share one system with whoever
    // loaded it first.
    EXPECT_EQ(LoadPexPlugin(dir + "broken.pex"), first);
    EXPECT_TRUE(host.log.contains("Particle file could not be read:"));
    // 10000 particles is too many here; 9999 is used, and the fallback stays.
    EXPECT_EQ(LoadPexPlugin(dir + "max10000.pex"), first);
    auto big = LoadPexPlugin(dir + "plain_texture.pex");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->maxParticles, 9999);
    // A second good file goes to its caller but does not take over as the fallback.
    EXPECT_EQ(fallbackPexPlugin(), first);
    resetFallbackPexPlugin();
}

}  // namespace
}  // namespace cragholm

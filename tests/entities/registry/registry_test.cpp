#include <gtest/gtest.h>

#include <algorithm>

#include "entities/registry/game_entity_mgr.hpp"
#include "host/base/file_system.hpp"
#include "support/forwarding_disk.hpp"
#include "test_classes.hpp"

namespace cragholm {
namespace {

using test::EntitiesFixture;
using test::TestMonster;

std::vector<std::string> entityIds(const std::vector<std::shared_ptr<Entity>>& list) {
    std::vector<std::string> ids;
    for (const auto& e : list)
        ids.push_back(e->ent.entityId);
    return ids;
}

TEST(Registry, ListsEveryPackageInOrderSkippingBadFilesAndSharingOneRecordPerClassId) {
    EntitiesFixture host;
    auto monsters = GameEntityMgr::loadAllEntitiesFromClass("Monster", true);
    // "common" before "other"; broken, garbled and wrong-language files are
    // absent; readme.txt is no definition; "orc" of "other" is the cached
    // "common/orc" again.
    EXPECT_EQ(entityIds(monsters), (std::vector<std::string>{"common/goblin", "common/orc",
                                                             "other/ogre", "common/orc"}));
    EXPECT_EQ(monsters[1], monsters[3]);
    EXPECT_TRUE(
        host.log.contains("Cannot Load Monster Class source :\t"
                          "resources/common/Monster/garbled.json"));
    EXPECT_TRUE(host.log.contains("Invalid 'body' value"));
    EXPECT_FALSE(host.log.contains("readme"));
    // The folder of "other" decided nothing: a request naming it gets the
    // common record.
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "orc", "other", true), monsters[1]);
}

TEST(Registry, HeaderAndFullDefinitionsAreDistinctCachedRecords) {
    EntitiesFixture host;
    auto head = GameEntityMgr::getBaseClass("Monster", "orc", "common", true);
    auto full = GameEntityMgr::getBaseClass("Monster", "orc", "common", false);
    ASSERT_TRUE(head && full);
    EXPECT_NE(head, full);
    EXPECT_FALSE(static_cast<TestMonster&>(*head).fullRead);
    EXPECT_TRUE(static_cast<TestMonster&>(*full).fullRead);
    EXPECT_EQ(static_cast<TestMonster&>(*full).loot, Json::parse(R"([{"class":"toolkit"}])"));
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "orc"), full);
    EXPECT_EQ(GameEntityMgr::classEntry("Monster")->head.size(), 1u);
    EXPECT_EQ(GameEntityMgr::classEntry("Monster")->full.size(), 1u);
    // "pkg/id" loses its package part: only the package argument chooses.
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "other/orc", "", false), full);
}

TEST(Registry, DefinitionRecordCarriesTheCommonIdentity) {
    EntitiesFixture host;
    auto ogre = GameEntityMgr::getBaseClass("Monster", "ogre", "other/");
    ASSERT_TRUE(ogre);
    EXPECT_EQ(ogre->ent.entityClass, "Monster");
    EXPECT_EQ(ogre->ent.classId, "ogre");
    EXPECT_EQ(ogre->ent.baseClassId, "ogre");
    EXPECT_EQ(ogre->ent.package, "other");
    EXPECT_EQ(ogre->ent.entityId, "other/ogre");
    EXPECT_EQ(ogre->cls, GameEntityMgr::classObject("Monster"));
    EXPECT_TRUE(ogre->rezId.empty());
}

TEST(Registry, FailuresAreLoggedNotCachedAndReadAgain) {
    EntitiesFixture host;
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "missing"), nullptr);
    EXPECT_TRUE(
        host.log.contains("Cannot Load Monster Class source :\t"
                          "resources/common/Monster/missing.json"));
    host.log.lines.clear();
    EXPECT_EQ(GameEntityMgr::rez("Monster", "missing"), nullptr);
    EXPECT_TRUE(host.log.contains("missing.json"));
    EXPECT_TRUE(GameEntityMgr::classEntry("Monster")->full.empty());

    host.log.lines.clear();
    EXPECT_EQ(GameEntityMgr::getBaseClass("Dragon", "red"), nullptr);
    EXPECT_TRUE(host.log.contains("Cannot Load Entity Class :\tDragon"));
    EXPECT_TRUE(GameEntityMgr::loadAllEntitiesFromClass("Dragon").empty());
    // A registry name whose class is not installed here lists nothing.
    EXPECT_TRUE(GameEntityMgr::loadAllEntitiesFromClass("Trap").empty());

    host.log.lines.clear();
    EXPECT_EQ(GameEntityMgr::getBaseClass("", "orc"), nullptr);
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", ""), nullptr);
    EXPECT_TRUE(host.log.lines.empty());
}

TEST(Registry, IdsFromDataCannotLeaveTheResourceRoot) {
    EntitiesFixture host;
    // A package or class id that is not one plain path component is refused
    // and treated as a missing definition.
    for (const char* package : {"..", ".hidden", "a\\b"}) {
        host.log.lines.clear();
        EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", "orc_x", package), nullptr) << package;
        EXPECT_TRUE(host.log.contains("Refused entity definition path")) << package;
    }
    EXPECT_EQ(GameEntityMgr::getBaseClass("Monster", ".."), nullptr);
}

TEST(Registry, SplitPackageEntityClassId) {
    EntitiesFixture host;
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(GameEntityMgr::splitPackageEntityClassId("common/sword"), P("common", "sword"));
    EXPECT_EQ(GameEntityMgr::splitPackageEntityClassId("sword"), P("common", "sword"));
    EXPECT_EQ(GameEntityMgr::splitPackageEntityClassId("a/b/c"), P("a", "b"));
    EXPECT_EQ(GameEntityMgr::splitPackageEntityClassId("/sword/"), P("common", "/sword/"));
}

TEST(Registry, NativeHeroSetMarksHeroHeaders) {
    EntitiesFixture host;
    auto warrior = GameEntityMgr::getBaseClass("Hero", "warrior", "", true);
    auto mage = GameEntityMgr::getBaseClass("Hero", "mage", "", true);
    ASSERT_TRUE(warrior && mage);
    EXPECT_TRUE(warrior->isNativeHeroClass);
    EXPECT_FALSE(mage->isNativeHeroClass);
    EXPECT_EQ(GameEntityMgr::getNativeHeroClassesById(), std::set<std::string>{"common/warrior"});
    // Full definitions are other records and carry no mark.
    EXPECT_FALSE(GameEntityMgr::getBaseClass("Hero", "warrior")->isNativeHeroClass);
}

// The disk as it is, counting the listings of the hero folders.
class HeroListingCount final : public test::ForwardingDisk {
  public:
    std::vector<host::DirEntry> list(const std::string& dir) override {
        if (dir.size() >= 5 && dir.compare(dir.size() - 5, 5, "/Hero") == 0) ++heroListings;
        return ForwardingDisk::list(dir);
    }
    int heroListings = 0;
};

TEST(Registry, TheHeroHeadersAreListedOnceAndTheNativeSetOnceMore) {
    EntitiesFixture host;
    HeroListingCount disk;
    host::ScopedPort<host::FileSystem> port(disk);
    auto heroes = GameEntityMgr::loadAllEntitiesFromClass("Hero", true);
    ASSERT_EQ(heroes.size(), 2u);
    // Each header marked as the finished set says, whichever was read first.
    for (const auto& hero : heroes)
        EXPECT_EQ(hero->isNativeHeroClass, hero->ent.entityId == "common/warrior")
            << hero->ent.entityId;
    // The hero folders of the fixture's two packages listed for the headers,
    // and once more for the set: not once more for every hero read on the way.
    EXPECT_EQ(disk.heroListings, 2 * 2);
    EXPECT_EQ(GameEntityMgr::getNativeHeroClassesById(), std::set<std::string>{"common/warrior"});
}

}  // namespace
}  // namespace cragholm

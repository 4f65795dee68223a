// The names and descriptions of definitions, mods' patches and overrides
// are held to the bound of shown texts, per language, and the cut is logged.
#include <gtest/gtest.h>

#include "core/text_bounds.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "test_classes.hpp"

namespace cragholm {
namespace {

using test::EntitiesFixture;

TEST(ShownTexts, AHostileModCannotGiveAnEntityAHugeText) {
    EntitiesFixture host;
    const std::string huge(1u << 20, 'x');
    const std::string bounded(kDataTextMaxCharacters, 'x');
    test::TempDir mods;
    mods.write(
        "evil/resources/common/Monster/orc.json",
        Json{{"name", {{"en", huge}}}, {"description", huge}, {"names", {huge, "Grok"}}}.dump());
    host.loadMods(mods.path() + "/");

    auto orc = GameEntityMgr::getBaseClass("Monster", "orc");
    ASSERT_TRUE(orc);
    EXPECT_EQ(orc->ent.description.size(), bounded.size());
    EXPECT_EQ(orc->ent.name.size(), bounded.size());
    EXPECT_EQ(orc->ent.nameValue()["en"], bounded);  // its save form too
    EXPECT_EQ(orc->ent.nameValue()["fr"], "Orque");
    ASSERT_TRUE(orc->ent.names);
    EXPECT_EQ(orc->ent.names->front().size(), bounded.size());
    EXPECT_TRUE(
        host.log.contains("Texts> Cut a text of more than 2000 characters\tMonster orc name"));
    EXPECT_TRUE(host.log.contains(
        "Texts> Cut a text of more than 2000 characters\tMonster orc description"));

    // An override, as a quest's entry or a save gives one.
    auto named = GameEntityMgr::rez("Monster", "orc", "", Json{{"name", huge}});
    ASSERT_TRUE(named);
    EXPECT_EQ(named->ent.name.size(), bounded.size());
    EXPECT_EQ(named->toSaveJSON()["name"], bounded);
}

}  // namespace
}  // namespace cragholm

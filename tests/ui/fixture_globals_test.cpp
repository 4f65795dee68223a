// The fixtures over the entities leave no global of the entities behind: a
// test that registers classes, reads loot tables or installs the
// achievement reader cannot change what the next test finds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "entities/characters/loot_generator.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/registry_fixture.hpp"
#include "support/ui/scene_fixture.hpp"

namespace cragholm {
namespace {

// An achievement reader that makes one of every record.
void installAchievementReader() {
    MiscValues::setAchievementReader(
        [](const Json&) { return std::make_shared<AchievementRecord>(); });
}

void dirtyModelGlobals() {
    registerItemClasses();
    setLootGenerator(LootGenerator::fromJSON(Json::object()));
    installAchievementReader();
}

// What of the entities' globals is left as a test set it ("" when nothing).
std::string modelGlobalsLeft() {
    std::string left;
    if (GameEntityMgr::classEntry("Weapon")) left += "a registered class; ";
    if (lootGenerator()) left += "a loot generator; ";
    const auto values =
        MiscValues::fromJSON(Json::parse(R"({"achievements": [{"action": "chatty"}]})"));
    if (values && !values->achievements.empty()) left += "an achievement reader; ";
    return left;
}

struct FixtureCase {
    const char* name;
    std::function<std::shared_ptr<void>()> make;
};
void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.name;
}

class FixtureGlobals : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureGlobals, StartWithTheEntitiesGlobalsCleanAndLeaveThemSo) {
    dirtyModelGlobals();
    {
        auto fixture = GetParam().make();
        EXPECT_EQ(modelGlobalsLeft(), "") << "at the start";
        dirtyModelGlobals();
    }
    EXPECT_EQ(modelGlobalsLeft(), "") << "at the end";
}

INSTANTIATE_TEST_SUITE_P(
    EveryFixtureBase, FixtureGlobals,
    ::testing::Values(
        FixtureCase{"RegistryFixture",
                    [] { return std::make_shared<test::RegistryFixture>("resources/"); }},
        FixtureCase{"SceneFixture", [] { return std::make_shared<test::SceneFixture>(); }}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace cragholm

// The dungeon's play popups in each of the eight languages, written to
// build/screens/ so that people can check that their texts fit.
#include <gtest/gtest.h>

#include "dungeon/play_fixture.hpp"
#include "entities/items/armor_fields.hpp"

namespace cragholm {
namespace {

class PlayPopupsLanguagesTest : public test::PlayFixture,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayPopupsLanguagesTest, TheLongestTextsOfEachPopupAreShown) {
    const std::string code = GetParam();
    useLanguage(code);
    build();  // names and descriptions in that language
    Furniture& box = as<Furniture>(chest);
    exactLoot(box).armors.push_back(item("Armor", "leather_armor"));
    missions(Json::array({{{"action", "open_door"}, {"param", "gate"}}}));
    auto spare = item("Armor", "leather_armor");  // carried, unlimited: another cannot merge
    armorFieldsOf(spare.get())->num_defense = -1;
    hero->inventory.push_back(spare);
    open();

    tapTile("1x2");  // the armour found: Discard, Keep, Inventory
    ASSERT_TRUE(popupShown());
    EXPECT_FALSE(popupMessage().empty());
    saveScreen(code + "-armor");
    answer("btn2");  // Keep: the barbarian wears one already
    ASSERT_TRUE(popupShown());
    saveScreen(code + "-armor-owned");
    answer("btnClose");
    answer("btn1");  // Discard

    heroTo("4x3");
    tapTile("4x5");  // the gold key is missing
    ASSERT_TRUE(popupShown());
    saveScreen(code + "-key");
    answer("btnClose");

    heroTo("5x1");
    tapTile("5x2");  // the spikes
    ASSERT_TRUE(popupShown());
    saveScreen(code + "-trap");
    answer("btnClose");

    heroTo("2x3");
    tapTile("2x5");  // the gate opens: the mission, then the completion
    ASSERT_TRUE(popupShown());
    saveScreen(code + "-mission");
    answer("btnClose");
    ASSERT_TRUE(popupShown());
    saveScreen(code + "-completed");
    answer("btn1");
    EXPECT_TRUE(scene->state().dungeonCompleted);
    useLanguage("en");
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayPopupsLanguagesTest,
                         ::testing::Values("de", "en", "es", "fr", "hu", "it", "pl", "ru"));

}  // namespace
}  // namespace cragholm

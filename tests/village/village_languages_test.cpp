// The hub, the hero list and the options popup in each of the eight
// languages: every text fits its box, the hub's labels do not run into one
// another, and a frame of each goes to build/screens/.
#include <gtest/gtest.h>

#include "village/heroes/popup_game_style.hpp"
#include "village/hub_fixture.hpp"

namespace cragholm {
namespace {

class VillageLanguagesTest : public ::testing::Test, public test::HubFixture {};

TEST_F(VillageLanguagesTest, EveryLanguageFitsTheHubTheListAndTheOptions) {
    auto hero = savedHero("priestess", "Ysolde");
    savedHero("dwarf", "Dorn");
    settingsSET(setting_keys::hero, *hero->saveId);
    const char* labels[] = {"lblQuests", "lblShop", "lblSettings", "heroName", "lblInventory"};
    for (const auto code : Lang::kCodes) {
        SCOPED_TRACE(code);
        useLanguage(code);
        session().hero.reset();
        loadVillageScene();
        settle();
        ASSERT_EQ(topScene(), "Village");
        EXPECT_EQ(textOf("lblQuests"), Lang::text("Village", "quests"));
        EXPECT_EQ(textsOutOfTheirBoxes("Village"), std::vector<std::string>{});
        for (std::size_t i = 0; i < std::size(labels); ++i) {
            for (std::size_t j = i + 1; j < std::size(labels); ++j) {
                auto a = named<TLText>(labels[i]), b = named<TLText>(labels[j]);
                ASSERT_TRUE(a && b);
                EXPECT_FALSE(overlap(inkOf(*a), inkOf(*b))) << labels[i] << " " << labels[j];
            }
        }
        saveScreen(std::string(code) + "-hub");

        loadVillageScene("hero.select");
        ASSERT_EQ(topScene(), "SelectHero");
        EXPECT_EQ(textsOutOfTheirBoxes("SelectHero"), std::vector<std::string>{});
        tapNamed("slot1");
        saveScreen(std::string(code) + "-list");
        key(SDLK_ESCAPE);

        showPopupGameStyleSelection(true, [](auto, auto) {});
        EXPECT_EQ(textsOutOfTheirBoxes(topScene()), std::vector<std::string>{});
        saveScreen(std::string(code) + "-style");
        key(SDLK_ESCAPE);
        EXPECT_EQ(topScene(), "Village");
    }
}

}  // namespace
}  // namespace cragholm

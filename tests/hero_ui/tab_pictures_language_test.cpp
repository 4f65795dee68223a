// The pictures of the inventory, shop and chest tabs come from the folder of
// the language the setting names; a setting that names no language of the
// game (a hand-edited or hostile settings file) shows the English pictures
// and never reaches a folder outside the pictures'.
#include <gtest/gtest.h>

#include "entities/characters/shop.hpp"
#include "hero_ui/chest/ui_hero_inventory_chest.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

class TabPicturesLanguageTest : public ::testing::TestWithParam<Json>, public test::HeroUiFixture {
  protected:
    // The picture each tab button of a panel shows, or "" for a tab whose
    // button could not be made.
    template <class Panel>
    static std::vector<std::string> tabPictures(const Panel& panel,
                                                const std::vector<std::string>& tabs) {
        std::vector<std::string> out;
        for (const auto& tab : tabs) {
            auto button = panel.tabButton(tab);
            out.push_back(button && button->getDefaultImage()
                              ? button->getDefaultImage()->getImageName()
                              : "");
        }
        return out;
    }
    static void expectFolder(const std::vector<std::string>& pictures, const std::string& folder) {
        ASSERT_FALSE(pictures.empty());
        for (const auto& picture : pictures) {
            EXPECT_NE(picture.find(folder), std::string::npos) << picture;
            EXPECT_EQ(picture.find(".."), std::string::npos) << picture;
        }
    }
    // "/<code>/" for a setting naming one of the game's languages, else the
    // English folder.
    static std::string expectedFolder(const Json& setting) {
        if (setting.is_string() && Lang::isKnownCode(setting.get<std::string>()))
            return "/" + setting.get<std::string>() + "/btn_";
        return "/en/btn_";
    }
};

TEST_P(TabPicturesLanguageTest, TabsShowThePicturesOfAKnownLanguageOrEnglish) {
    settingsSET(setting_keys::lang, GetParam(), true);
    const std::string folder = expectedFolder(GetParam());
    auto hero = currentHero("warrior");
    const SceneParams scene = getSceneParams();

    auto inventory = UIHeroInventory::create(100, 900, scene, hero, nullptr, {}, "sell", true,
                                             host->layerId(), 5);
    ASSERT_TRUE(inventory);
    expectFolder(tabPictures(*inventory, inventory->tabs), folder);
    inventory->release(true);

    settingsSET(setting_keys::store_filter_canuse, 0, true);
    auto shop = UIHeroShop::create(100, -1, scene, Shop::fromAllItems(), hero, nullptr,
                                   host->layerId(), 1, recordingCallbacks(), host->id());
    ASSERT_TRUE(shop);
    std::vector<std::string> shopTabs;
    for (const auto& tab : shop->valid_tabs)
        shopTabs.push_back(tab.id);
    expectFolder(tabPictures(*shop, shopTabs), folder);
    shop->release(true);

    auto chest = UIHeroInventoryChest::create(75, -1, scene, hero, HeroChest::create(),
                                              host->layerId(), 1, recordingCallbacks());
    ASSERT_TRUE(chest);
    expectFolder(tabPictures(*chest, HeroInventoryChestPanel::tabs_order()), folder);
    chest->release(true);
}

INSTANTIATE_TEST_SUITE_P(Settings, TabPicturesLanguageTest,
                         ::testing::Values(Json("de"), Json("ru"), Json("xx"), Json(""),
                                           Json("../../../../../tmp"), Json("de/../../en"),
                                           Json("/etc"), Json(7)));

}  // namespace
}  // namespace cragholm

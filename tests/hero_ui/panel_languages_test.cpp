// The panels in each of the eight languages: every text fits its box (no
// word broken, no line beyond the box), every tab has its picture, and the
// frames are written for people to look at. One pixel golden per panel in
// English.
#include <gtest/gtest.h>

#include "core/fonts.hpp"
#include "hero_ui/panel_text.hpp"
#include "hero_ui/popup_drop_item.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

// Creates the status bar, equipment, inventory, repair and chest panels directly on the host's
// layer, with no inventory screen around them, and measures their texts. The language comes in as
// the test parameter and must be loaded before the hero and the panels are made. Selecting a tab,
// slot or kind changes the texts, so the check is repeated after each selection. A second fixture
// without a parameter compares two of the panels with stored pictures.
class PanelLanguagesTest : public ::testing::TestWithParam<std::string>,
                           public test::HeroUiFixture {
  protected:
    void useLanguage(const std::string& code) {
        settingsSET(setting_keys::lang, code, true);
        // load() returns the code it ended up with. A different one means the measurements would
        // be made on another language's texts. ASSERT_EQ works here because the function returns
        // void.
        ASSERT_EQ(Lang::load(code), code);
        UIUtils::overrideFontsWithLanguage(code);
        // The old classes are dropped first, then the hero and item classes are registered again
        // under the new language.
        GameEntityMgr::reset();
        registerHeroClass();
        registerItemClasses();
    }
    // A hero whose items have the longest names and descriptions.
    std::shared_ptr<Hero> loadedHero() {
        auto hero = currentHero("warrior");
        hero->selectedWeapon = give(*hero, "Weapon", "runed_greatsword");
        give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 12}});
        give(*hero, "Armor", "dragon_scale_mail");
        give(*hero, "Armor", "tower_shield");
        give(*hero, "Armor", "wizard_hat");
        // Three in one stack, so that the popup checked at the end of the test has both a single
        // price and a price for all to show.
        give(*hero, "Potion", "greater_healing_potion", 3);
        give(*hero, "Spell", "resurrection", 1);
        give(*hero, "Article", "hermits_amulet", 2);
        return hero;
    }
    // Every text of a panel fits, labels of its buttons included.
    static void expectTextsFit(const HeroPanel& panel, const std::string& where) {
        ASSERT_TRUE(panel.UI);
        for (const auto& node : panel.UI->labels) {
            auto text = std::dynamic_pointer_cast<TLText>(node);
            // Labels can be of other types, empty or hidden. Those are skipped, as they put no
            // text on the screen.
            if (!text || text->getText().empty() || !shown(text)) continue;
            EXPECT_TRUE(panel_text::fits(*text, 4)) << where << ": " << text->getText();
        }
        for (const auto& node : panel.UI->buttons) {
            auto button = std::dynamic_pointer_cast<TLButton>(node);
            // A button without a label has no text to measure, and a hidden one cannot overflow.
            if (!button || !button->getLabel() || !button->visible) continue;
            EXPECT_TRUE(panel_text::fits(*button->getLabel(), 1))
                << where << ": " << button->getLabel()->getText();
        }
    }
};

TEST_P(PanelLanguagesTest, EveryTextFitsItsBox) {
    const std::string code = GetParam();
    useLanguage(code);
    auto hero = loadedHero();
    // Five digits, to give the gold text a long number to fit.
    hero->gold = 98765;
    const SceneParams scene = getSceneParams();
    auto bar = UIHeroInfo::create(-1, -1, scene, nullptr, host->layerId(), 20);
    auto equipment = UIHeroArmors::create(100, 200, scene, hero, nullptr, "sell", host->layerId());
    auto inventory = UIHeroInventory::create(100, 900, scene, hero, nullptr, {}, "sell", true,
                                             host->layerId(), 5);
    // Every tab must have its button before the loop below starts selecting them.
    for (const auto& tab : inventory->tabs)
        EXPECT_TRUE(inventory->tabButton(tab)) << code << " " << tab;
    for (const auto& tab : inventory->tabs) {
        inventory->setSelectedTab(tab);
        // Goes through the first three columns of the first row, because the details shown change
        // with the selected slot. The armors tab has three items in this hero's load.
        for (int col = 1; col <= 3; ++col) {
            inventory->setSelectedSlot(1, col);
            expectTextsFit(*inventory, code + " " + tab);
        }
    }
    for (const char* kind : HeroEquipmentPanel::kKinds) {
        equipment->setSelectedSlot(kind);
        expectTextsFit(*equipment, code + " " + kind);
    }
    expectTextsFit(*bar, code);
    // The views people look at: the long names selected.
    inventory->setSelectedTab("armors");
    inventory->setSelectedSlot(1, 1);
    equipment->setSelectedSlot("body");
    savePanel(*inventory, "inventory");
    savePanel(*equipment, "equipment");

    // The repair and chest modes' own buttons.
    auto repair = UIHeroInventory::create(100, 900, scene, hero, nullptr, {}, "repair", true,
                                          host->layerId(), 30);
    expectTextsFit(*repair, code + " repair");
    // Each extra panel is released before the next one is created at the same position, so the
    // saved chest picture does not include the repair panel.
    repair->release(true);
    auto chest = UIHeroInventory::create(100, 900, scene, hero, nullptr, HeroChest::create(),
                                         "chest_in", true, host->layerId(), 30);
    expectTextsFit(*chest, code + " chest");
    savePanel(*chest, "chest");
    chest->release(true);

    // The quantity popup in the sell mode.
    showPopupDropItem(hero->findItemByClass("Potion", "greater_healing_potion")->shared_from_this(),
                      "sell", {});
    for (const char* name : {"title", "message", "priceOne", "priceAll"}) {
        auto text = named<TLText>(name);
        // Stops at a missing text, since the next line dereferences it.
        ASSERT_TRUE(text) << name;
        EXPECT_TRUE(panel_text::fits(*text, 5)) << code << " " << text->getText();
    }
    for (const char* name : {"btnOne", "btnAll", "btnCount"}) {
        auto button = named<TLButton>(name);
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(panel_text::fits(*button->getLabel(), 1))
            << code << " " << button->getLabel()->getText();
    }
    saveScreen("popup");
}

// Each code becomes a test of its own, so a failure names its language and the others still run.
INSTANTIATE_TEST_SUITE_P(Languages, PanelLanguagesTest,
                         ::testing::Values("de", "en", "es", "fr", "hu", "it", "pl", "ru"));

// Without a parameter, so the pictures are compared once and not once per language.
class PanelPicturesTest : public ::testing::Test, public test::HeroUiFixture {};

TEST_F(PanelPicturesTest, EachPanelDrawsItsPicture) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "longsword");
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 12}});
    give(*hero, "Armor", "chainmail");
    give(*hero, "Armor", "round_shield");
    // The dog is given as an "Armor" item like the mail and the shield, so it too belongs to what
    // the equipment panel may draw.
    give(*hero, "Armor", "war_dog");
    give(*hero, "Potion", "healing_potion", 3);
    const SceneParams scene = getSceneParams();
    auto equipment = UIHeroArmors::create(100, 100, scene, hero, nullptr, "sell", host->layerId());
    auto inventory = UIHeroInventory::create(100, 900, scene, hero, nullptr, {}, "sell", true,
                                             host->layerId(), 5);
    inventory->setSelectedTab("weapons");
    // The area is cut out by the panel's own position and size, so moving the panel does not shift
    // the picture, while a change of its size does alter what is compared.
    EXPECT_TRUE(test::matchesPicture(
        *crop({equipment->top, equipment->left, equipment->width, equipment->height}),
        test::kHeroUiFixtures, "equipment_panel.png", 24, 400));
    EXPECT_TRUE(test::matchesPicture(
        *crop({inventory->top, inventory->left, inventory->width, inventory->height}),
        test::kHeroUiFixtures, "inventory_panel.png", 24, 400));
}

}  // namespace
}  // namespace cragholm

// The equipment panel: the paper doll, the detail, usability, drop, sale,
// repair, upgrade, the hero's picture and the hero-upgrade button.
#include <gtest/gtest.h>

#include "hero_ui/ui_hero_equipment.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

// The helpers read the panel as a player sees it, while the fixture collects what the panel
// reports to its scene. The hero comes from the session, so a test calls currentHero() before
// makePanel().
class EquipmentPanelTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    std::shared_ptr<HeroEquipmentPanel> makePanel(const std::string& mode = "drop",
                                                  Dungeon* dungeon = nullptr) {
        // The panel's top is 200, and the -1 asks for it to be centred across the scene: a panel
        // 640 wide in 1820 starts at 590.
        return UIHeroArmors::create(200, -1, getSceneParams(), session().hero, dungeon, mode,
                                    host->layerId(), 1, recordingCallbacks());
    }
    // A hidden badge reads as an empty string, so comparing with "" checks that no number is
    // shown, whatever text the label still holds.
    static std::string badge(const HeroEquipmentPanel& p, const std::string& kind) {
        const auto& t = p.slot(kind).badge.text;
        return shown(t) ? t->getText() : "";
    }
    // Hidden points read as "" here too. A kind the detail does not have makes at() throw, so a
    // mistyped name cannot pass for a hidden one.
    static std::string point(const HeroEquipmentPanel& p, const std::string& kind) {
        const auto& t = p.detail().points.at(kind);
        return shown(t) ? t->getText() : "";
    }
};

TEST_F(EquipmentPanelTest, BareHandsFillTheWeaponSlotAndAreSelectedAfterEveryRebuild) {
    auto hero = currentHero("warrior");
    give(*hero, "Armor", "chainmail");
    auto panel = makePanel("sell");
    EXPECT_EQ(panel->left, (1820 - 640) / 2.0);
    EXPECT_EQ(panel->top, 200);
    EXPECT_EQ(panel->selectedKind(), "weapon");
    // Bare hands are an item of the panel's own, compared here by pointer. The hero's
    // selectedWeapon stays null meanwhile.
    EXPECT_EQ(panel->selectedItem(), panel->bareHands());
    EXPECT_EQ(textOf(panel->detail().name), "Bare Hands");
    EXPECT_EQ(point(*panel, "attack"), "+0");
    EXPECT_EQ(point(*panel, "defense"), "+0");
    EXPECT_EQ(badge(*panel, "weapon"), "");
    EXPECT_FALSE(shown(panel->detail().badge.text));
    // There is nothing to sell in bare hands, so neither the button nor a price is shown.
    EXPECT_FALSE(shown(panel->actionButton()));
    EXPECT_EQ(point(*panel, "gold"), "");
    EXPECT_EQ(textOf(panel->heroName()), hero->ent.name);
    // The filled body slot and the empty ones.
    EXPECT_TRUE(shown(panel->slot("body").frame));
    EXPECT_FALSE(shown(panel->slot("body").empty));
    EXPECT_TRUE(shown(panel->slot("head").empty));
    EXPECT_FALSE(shown(panel->slot("head").frame));
    tap(panel->slot("body").frame);
    EXPECT_EQ(panel->selectedKind(), "body");
    EXPECT_EQ(point(*panel, "gold"), "165");
    EXPECT_TRUE(shown(panel->actionButton()));
    EXPECT_EQ(click->plays, 1);
    // An empty slot cannot be touched, nor selected while another is.
    tap(panel->slot("head").empty);
    panel->setSelectedSlot("head");
    EXPECT_EQ(panel->selectedKind(), "body");
    EXPECT_TRUE(panel->slot("body").frame->selected);
    // A full rebuild goes back to the weapon slot, although the body was selected just before.
    panel->updateAll();
    EXPECT_EQ(panel->selectedKind(), "weapon");
    savePanel(*panel, "panel");
}

TEST_F(EquipmentPanelTest, ChargesShowOnTheSlotAndInTheDetailUnlessUnlimited) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 12}});
    give(*hero, "Armor", "war_dog");
    give(*hero, "Armor", "plate_armor");
    auto panel = makePanel();
    EXPECT_EQ(badge(*panel, "weapon"), "12");
    EXPECT_EQ(textOf(panel->detail().badge.text), "12");
    EXPECT_TRUE(shown(panel->detail().badge.text));
    // The signs come from the item: a bonus shows as "+3", while a handicap, as on the plate
    // armour below, shows as "-1".
    EXPECT_EQ(point(*panel, "attack"), "+3");
    EXPECT_EQ(badge(*panel, "body"), "");
    // A pet's charges are on the "body" badges.
    EXPECT_EQ(badge(*panel, "pet"), "40");
    tap(panel->slot("pet").frame);
    // The detail has two badges in different places and shows at most one of them. The plate
    // armour has no limited charges, so for it both are hidden.
    EXPECT_TRUE(shown(panel->detail().bodyBadge.text));
    EXPECT_FALSE(shown(panel->detail().badge.text));
    EXPECT_EQ(point(*panel, "attack"), "+1");
    tap(panel->slot("body").frame);
    EXPECT_EQ(point(*panel, "attack"), "-1");
    EXPECT_EQ(point(*panel, "defense"), "+5");
    EXPECT_FALSE(shown(panel->detail().bodyBadge.text));
    EXPECT_FALSE(shown(panel->detail().badge.text));
}

TEST_F(EquipmentPanelTest, UnusablePiecesShowTheirOverlays) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "battle_axe");
    give(*hero, "Armor", "round_shield");
    give(*hero, "Armor", "wizard_hat");
    auto panel = makePanel();
    // The axe rules out the shield, not the other way round: the held weapon stays usable.
    EXPECT_FALSE(shown(panel->slot("weapon").overlay));
    EXPECT_TRUE(shown(panel->slot("shield").overlay));
    EXPECT_TRUE(shown(panel->slot("head").overlay));
    // The shield is excluded by the axe: the large overlay, no pictograms.
    tap(panel->slot("shield").frame);
    EXPECT_TRUE(shown(panel->detail().overlay));
    EXPECT_TRUE(panel->detail().pictos.empty());
    // The hat is for other classes: the overlay and the native classes that
    // may wear it (of wizard, sorceress and necromancer, the wizard).
    tap(panel->slot("head").frame);
    EXPECT_TRUE(shown(panel->detail().overlay));
    ASSERT_EQ(panel->detail().pictos.size(), 1u);
    EXPECT_EQ(panel->detail().pictos[0]->name, "picto_common/wizard");
    savePanel(*panel, "hat");
    // The pointer is kept to check that the old pictogram itself leaves the screen. Emptying the
    // list alone would not prove that.
    const auto picto = panel->detail().pictos[0];
    tap(panel->slot("weapon").frame);
    EXPECT_FALSE(shown(panel->detail().overlay));
    EXPECT_TRUE(panel->detail().pictos.empty());
    EXPECT_FALSE(picto->isVisible());
}

TEST_F(EquipmentPanelTest, SellingAWornHelmetPaysItsPriceAndEmptiesTheSlot) {
    auto hero = currentHero("warrior");
    give(*hero, "Armor", "iron_helm");  // 160: sells for 120
    auto panel = makePanel("sell");
    tap(panel->slot("head").frame);
    // The price in the detail, the one in the confirmation and the gold paid must be the same 120.
    EXPECT_EQ(point(*panel, "gold"), "120");
    tap(panel->actionButton());
    EXPECT_EQ(textOf("title"), "Iron Helm");
    EXPECT_EQ(textOf("points_gold_value"), "120");
    saveScreen("confirm");
    tapNamed("btn2");  // keep
    EXPECT_TRUE(hero->armors.count("head"));
    tap(panel->actionButton());
    tapNamed("btn1");
    // The hero starts with 150 gold.
    EXPECT_EQ(hero->gold, 150 + 120);
    EXPECT_FALSE(hero->armors.count("head"));
    // A sale is reported as a drop too, with its quantity, and the update of the hero's info
    // follows it.
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped iron_helm 1", "info"}));
    EXPECT_TRUE(shown(panel->slot("head").empty));
    EXPECT_EQ(panel->selectedKind(), "weapon");
}

TEST_F(EquipmentPanelTest, DroppingTheHeldWeaponLeavesBareHands) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "mace");
    auto panel = makePanel("drop");
    // The panel opens with the weapon slot selected, so the button acts on the mace without a tap
    // on a slot.
    tap(panel->actionButton());
    tapNamed("btn1");
    // The weapon was referred to twice, as the held one and in the inventory. Both must go, or the
    // hero would still fight with a dropped mace.
    EXPECT_FALSE(hero->selectedWeapon);
    EXPECT_TRUE(hero->inventory.empty());
    // Unlike a sale, a drop pays nothing, so the gold stays at its starting 150.
    EXPECT_EQ(hero->gold, 150);
    EXPECT_EQ(panel->selectedItem(), panel->bareHands());
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped mace 1", "info"}));
}

TEST_F(EquipmentPanelTest, RepairModeOffersARepairOrAnUpgrade) {
    auto hero = currentHero("warrior");
    struct Case {
        std::string weapon;
        Json overrides;
        bool repair, upgrade;
    };
    // The greatsword rows differ in one value at a time. At level 3 a price of 6000 allows an
    // upgrade and 5000 does not, and at 6000 level 10 rules it out. No row offers both buttons.
    const std::vector<Case> cases = {
        {"throwing_knives", {{"num_attack", 12}}, true, false},
        {"runed_greatsword", {{"level", 3}, {"price", 6000}}, false, true},
        {"runed_greatsword", {{"level", 3}, {"price", 5000}}, false, false},
        {"runed_greatsword", {{"level", 10}, {"price", 6000}}, false, false},
        {"rusty_sword", {{"num_attack", 0}}, false, false},
        {"staff", {{"num_attack", 12}}, false, false},  // another class's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon + c.overrides.dump());
        // The weapon of the previous case is cleared away, so that each case starts with a single
        // one.
        hero->inventory.clear();
        hero->selectedWeapon = give(*hero, "Weapon", c.weapon, 1, c.overrides);
        auto panel = makePanel("repair");
        EXPECT_EQ(shown(panel->actionButton()), c.repair);
        EXPECT_EQ(shown(panel->upgradeButton()), c.upgrade);
        // Each panel is released before the next is made, as they all share the host's layer.
        panel->release(true);
    }
    hero->selectedWeapon.reset();
    auto panel = makePanel("repair");
    EXPECT_FALSE(shown(panel->actionButton()));
    EXPECT_FALSE(shown(panel->upgradeButton()));
    // Both actions are called directly, since their buttons are hidden. With bare hands they must
    // neither ask the blacksmith nor open a popup, which would be a second scene.
    panel->repairSelected();
    panel->upgradeSelected();
    EXPECT_TRUE(blacksmithItems.empty());
    EXPECT_EQ(scenesOnScreen().size(), 1u);
}

TEST_F(EquipmentPanelTest, ARepairedArmourStaysSelected) {
    auto hero = currentHero("warrior");
    give(*hero, "Armor", "wooden_shield");  // 30 charges
    auto panel = makePanel("repair");
    tap(panel->slot("shield").frame);
    ASSERT_TRUE(shown(panel->actionButton()));
    tap(panel->actionButton());
    EXPECT_EQ(blacksmithItems, (std::vector<std::string>{"wooden_shield"}));
    // Unlike after updateAll(), the selection stays on the repaired piece and does not return to
    // the weapon.
    EXPECT_EQ(panel->selectedKind(), "shield");
    // The repair adds 10 charges to the 30, and the slot and the detail must both show the new
    // number.
    EXPECT_EQ(badge(*panel, "shield"), "40");
    EXPECT_EQ(textOf(panel->detail().badge.text), "40");
    // Here the info update comes first and the repair after it, while a drop reports the item
    // first.
    EXPECT_EQ(reports, (std::vector<std::string>{"info", "repaired wooden_shield"}));
    // When the blacksmith answers no, nothing is reported, so the count stays at the two reports
    // of the first repair.
    blacksmithAnswer = false;
    tap(panel->actionButton());
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(EquipmentPanelTest, AnUpgradeShowsTheNewValuesAndIsPaidOnlyWithEnoughGold) {
    auto hero = currentHero("warrior");
    hero->gold = 100;
    auto weapon =
        give(*hero, "Weapon", "runed_greatsword", 1, {{"price", 6000}, {"defense_handicap", 5}});
    hero->selectedWeapon = weapon;
    auto panel = makePanel("repair");
    ASSERT_TRUE(shown(panel->upgradeButton()));
    tap(panel->upgradeButton());
    // With a price of 6000 the upgrade costs 1200. The other points in the popup are the values
    // after it: the defense handicap goes from 5 to 3 and shows as "-3".
    EXPECT_EQ(textOf("points_gold_value"), "1200");
    EXPECT_EQ(textOf("points_attack_value"), "+13");
    EXPECT_EQ(textOf("points_defense_value"), "-3");
    tapNamed("btn1");
    EXPECT_TRUE(log.contains("Show Toast\tYou don't have enough gold!"));
    // The gold is checked only after the confirmation. With 100 of the 1200 needed, nothing is
    // taken, the level stays at 0 and nothing is reported.
    EXPECT_EQ(hero->gold, 100);
    EXPECT_EQ(weaponFieldsOf(weapon.get())->level, 0);
    EXPECT_TRUE(reports.empty());
    hero->gold = 1500;
    tap(panel->upgradeButton());
    tapNamed("btn1");
    // 1500 less the 1200 shown in the popup.
    EXPECT_EQ(hero->gold, 300);
    EXPECT_EQ(weaponFieldsOf(weapon.get())->level, 1);
    EXPECT_EQ(weaponFieldsOf(weapon.get())->defense_handicap, 3);
    EXPECT_EQ(point(*panel, "defense"), "-3");
    EXPECT_EQ(reports, (std::vector<std::string>{"info", "upgraded " + weapon->ent.classId}));
}

TEST_F(EquipmentPanelTest, TheHerosPictureAndTheUpgradeButtonReport) {
    currentHero("warrior");
    auto panel = makePanel();
    tap(panel->heroPicture());
    EXPECT_EQ(reports, (std::vector<std::string>{"hero click ended"}));
    ASSERT_TRUE(panel->heroUpgradeButton());
    tap(panel->heroUpgradeButton());
    EXPECT_EQ(upgradeTabs, (std::vector<std::string>{"upgrade"}));
    // This update is recorded differently from the plain "info" that the drops and repairs leave.
    EXPECT_EQ(reports.back(), "info (no caller)");
    // Two taps were made but only one click sounded, so the picture and the button do not both
    // play it.
    EXPECT_EQ(click->plays, 1);
    upgradesAnswer = false;
    tap(panel->heroUpgradeButton());
    // The answer was no, so the two reports are still those of the picture and of the first press.
    EXPECT_EQ(reports.size(), 2u);
    // In a quest there is no upgrade button.
    auto dungeon = quest();
    auto inQuest = makePanel("drop", dungeon.get());
    EXPECT_FALSE(inQuest->heroUpgradeButton());
}

TEST_F(EquipmentPanelTest, ReleaseRemovesEverythingOnce) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "mace");
    give(*hero, "Armor", "wizard_hat");
    auto panel = makePanel();
    // Selecting the hat brings its overlay and pictogram onto the layer, so the release has to
    // remove those as well.
    tap(panel->slot("head").frame);
    auto& layer = *screen->layers.at(host->layerId());
    // The layer must be well filled first, or finding it empty after the release would prove
    // nothing.
    EXPECT_GT(layer.size(), 30u);
    panel->release(false, false);
    EXPECT_TRUE(panel->released());
    // The layer is counted only after two frames, which gives the removal time to finish.
    runFrames(2);
    EXPECT_EQ(layer.size(), 0u);
    // From here on, each call reaches a panel already released. It must do nothing, and above all
    // put no node back on the layer.
    panel->release(true);
    panel->updateAll();
    panel->updateSelectedWeapon(false);
    panel->setSelectedSlot("weapon");
    EXPECT_EQ(layer.size(), 0u);
}

}  // namespace
}  // namespace cragholm

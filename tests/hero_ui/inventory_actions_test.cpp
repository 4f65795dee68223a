// The inventory panel's actions, played through its buttons and the popups
// they open, with the hero (and the chest) checked afterwards and the
// reports to the embedding scene recorded.
#include <gtest/gtest.h>

#include "hero_ui/ui_hero_inventory.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

class InventoryActionsTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    std::function<void()> pendingApply;
    bool holdUses = false;

    // The fixture's record; with `holdUses` the scene holds each use until
    // the test applies it.
    HeroInventoryCallbacks recording() {
        HeroInventoryCallbacks cb = recordingCallbacks();
        if (holdUses)
            cb.onItemMustBeUsed = [this](const auto& item, std::function<void()> apply,
                                         HeroPanel*) {
                reports.push_back("must use " + item->ent.classId);
                pendingApply = std::move(apply);
            };
        return cb;
    }
    std::shared_ptr<HeroInventoryPanel> makePanel(const std::string& mode = "drop",
                                                  Dungeon* dungeon = nullptr,
                                                  InventoryCounterpart counterpart = {}) {
        return UIHeroInventory::create(100, -1, getSceneParams(), session().hero, dungeon,
                                       std::move(counterpart), mode, mode != "fight",
                                       host->layerId(), 1, recording());
    }
    static std::string selectedId(const HeroInventoryPanel& p) {
        const auto* e = p.selectedEntry();
        return e ? e->item->ent.classId : "";
    }
    static std::vector<std::string> listed(const HeroInventoryPanel& p) {
        std::vector<std::string> ids;
        for (const auto& e : p.entries())
            ids.push_back(e.item->ent.classId);
        return ids;
    }
    static std::vector<std::string> carried(const Hero& h) {
        std::vector<std::string> ids;
        for (const auto& e : h.inventory)
            ids.push_back(e->ent.classId);
        return ids;
    }
    // Presses use and lets the 0.75 s pass.
    void use(HeroInventoryPanel& p) {
        tap(p.useButton());
        runSeconds(0.8);
    }
};

TEST_F(InventoryActionsTest, EquippingAShieldWearsItAndCarriesTheOldOne) {
    auto hero = currentHero("warrior");
    auto worn = give(*hero, "Armor", "wooden_shield");
    auto other = give(*hero, "Armor", "round_shield");
    give(*hero, "Armor", "leather_cap");
    auto panel = makePanel();
    tap(panel->tabButton("armors"));
    EXPECT_EQ(listed(*panel),
              (std::vector<std::string>{"leather_cap", "wooden_shield", "round_shield"}));
    tap(panel->slot(1, 3).button);
    EXPECT_EQ(selectedId(*panel), "round_shield");
    tap(panel->useButton());
    // The sound at once; the button waits until the use took effect.
    EXPECT_EQ(sound["weapon_equip"]->plays, 1);
    EXPECT_FALSE(panel->useButton()->enabled);
    runSeconds(0.5);
    EXPECT_EQ(hero->armors.at("shield"), worn);
    runSeconds(0.3);
    EXPECT_EQ(hero->armors.at("shield"), other);
    EXPECT_EQ(carried(*hero), (std::vector<std::string>{"wooden_shield"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"used round_shield"}));
    // Listed again: the worn pieces first, the same slot selected.
    EXPECT_EQ(listed(*panel),
              (std::vector<std::string>{"leather_cap", "round_shield", "wooden_shield"}));
    EXPECT_EQ(selectedId(*panel), "wooden_shield");
    EXPECT_TRUE(panel->useButton()->enabled);
    EXPECT_EQ(hero->stats.totals(), EntitiesStats{});  // equipping counts nothing
}

TEST_F(InventoryActionsTest, WeaponsAreHeldAndBareHandsHoldNothing) {
    auto hero = currentHero("warrior");
    auto mace = give(*hero, "Weapon", "mace");
    auto panel = makePanel();
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(selectedId(*panel), "noweapon");
    tap(panel->slot(1, 2).button);
    use(*panel);
    EXPECT_EQ(hero->selectedWeapon, mace);
    EXPECT_EQ(carried(*hero), (std::vector<std::string>{"mace"}));
    EXPECT_EQ(selectedId(*panel), "mace");
    EXPECT_EQ(panel->selectedEntry()->verdict.reason, "already_equipped");
    EXPECT_FALSE(shown(panel->useButton()));
    tap(panel->slot(1, 1).button);
    use(*panel);
    EXPECT_FALSE(hero->selectedWeapon);
    EXPECT_EQ(panel->selectedEntry()->verdict.reason, "already_equipped");
    EXPECT_EQ(reports, (std::vector<std::string>{"used mace", "used noweapon"}));
}

TEST_F(InventoryActionsTest, DrinkingTakesAUnitCountsItAndKeepsTheListUntilTheLast) {
    auto hero = currentHero("warrior");
    hero->body = 10;
    give(*hero, "Potion", "healing_potion", 3);
    give(*hero, "Potion", "greater_healing_potion", 1);
    auto panel = makePanel();
    const auto iconBefore = panel->entries()[0].icon;
    use(*panel);
    EXPECT_EQ(sound["potion_drink"]->plays, 1);
    EXPECT_EQ(hero->body, 18);
    // One of three: the badge reads 2 and the list is not rebuilt.
    EXPECT_EQ(panel->entries()[0].icon, iconBefore);
    EXPECT_EQ(panel->slot(1, 1).badge.text->getText(), "2");
    EXPECT_EQ(reports, (std::vector<std::string>{"info", "used healing_potion"}));
    // Outside a quest the use counts for the hero and the player.
    EXPECT_EQ(hero->stats.count("Potion", "common", "healing_potion"), 1);
    EXPECT_EQ(session().playerStats->count("Potion", "common", "healing_potion"), 1);

    // The last unit of the greater potion: it goes and the list is rebuilt;
    // the potion now in its slot is selected.
    tap(panel->slot(1, 2).button);
    use(*panel);
    EXPECT_EQ(hero->body, 24);
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"healing_potion"}));
    EXPECT_EQ(selectedId(*panel), "healing_potion");

    // In a quest, the use counts for the quest, and a timed effect joins the
    // quest's magic.
    give(*hero, "Potion", "strength_potion", 1);
    hero->body = 10;
    auto dungeon = quest();
    auto inQuest = makePanel("drop", dungeon.get());
    use(*inQuest);
    tap(inQuest->slot(1, 2).button);
    use(*inQuest);
    EXPECT_EQ(dungeon->stats.count("Potion", "common", "healing_potion"), 1);
    EXPECT_EQ(dungeon->stats.count("Potion", "common", "strength_potion"), 1);
    EXPECT_EQ(hero->stats.count("Potion", "common", "healing_potion"), 1);
    ASSERT_EQ(dungeon->activeMagic.size(), 1u);
    EXPECT_EQ(dungeon->activeMagic[0].effect, "attack_plus");
}

TEST_F(InventoryActionsTest, AHealAtFullBodyIsRefusedAndSpendsNothing) {
    auto hero = currentHero("warrior");
    hero->body = hero->body_max;
    auto potion = give(*hero, "Potion", "healing_potion", 3);
    auto panel = makePanel();
    ASSERT_EQ(selectedId(*panel), "healing_potion");
    EXPECT_EQ(textOf(panel->detail().reason), "Your body points are already full.");
    EXPECT_FALSE(shown(panel->useButton()));
    EXPECT_TRUE(shown(panel->slot(1, 1).overlay));
    // Even pressed anyway (a key, a stale button), nothing is drunk.
    panel->useSelected();
    runSeconds(0.8);
    EXPECT_EQ(potion->inventoryItem()->quantity, 3);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(sound["potion_drink"]->plays, 0);

    // Wounded, the same potion may be drunk again.
    hero->body = hero->body_max - 5;
    panel->updateSelectedTab(false);
    EXPECT_FALSE(shown(panel->detail().reason));
    ASSERT_TRUE(shown(panel->useButton()));
    use(*panel);
    EXPECT_EQ(hero->body, hero->body_max);
    EXPECT_EQ(potion->inventoryItem()->quantity, 2);
    // Full again: refused again.
    EXPECT_EQ(panel->selectedEntry()->verdict.reason, "full_health");
}

TEST_F(InventoryActionsTest, TheSceneMayApplyTheUseLaterOnceAndNeverAfterRelease) {
    holdUses = true;
    auto hero = currentHero("wizard");
    hero->mana = 20;
    hero->body = 1;
    give(*hero, "Spell", "heal", 2);
    auto panel = makePanel();
    tap(panel->tabButton("spells"));
    tap(panel->useButton());
    EXPECT_EQ(sound["spell_cast"]->plays, 1);
    runSeconds(0.8);
    ASSERT_EQ(reports, (std::vector<std::string>{"must use heal"}));
    ASSERT_TRUE(pendingApply);
    // Meanwhile the player looks at another tab; the use ends on the tab shown.
    tap(panel->tabButton("potions"));
    EXPECT_EQ(quantityOf(*hero->findItemByClass("Spell", "heal")), 2);
    pendingApply();
    pendingApply();
    EXPECT_EQ(reports, (std::vector<std::string>{"must use heal", "info", "used heal"}));
    EXPECT_EQ(quantityOf(*hero->findItemByClass("Spell", "heal")), 1);
    // The panel takes no mana: that is the scene's.
    EXPECT_EQ(hero->mana, 20);
    EXPECT_EQ(panel->selectedTabId, "potions");
    EXPECT_TRUE(panel->useButton()->enabled);

    // A use still pending when the panel goes is dropped.
    tap(panel->tabButton("spells"));
    tap(panel->useButton());
    runSeconds(0.8);
    panel->release(true);
    pendingApply();
    EXPECT_EQ(quantityOf(*hero->findItemByClass("Spell", "heal")), 1);
    // And one whose delay had not run out does not even ask.
    reports.clear();
    auto again = makePanel();
    tap(again->tabButton("spells"));
    tap(again->useButton());
    again->release(true);
    runSeconds(1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(InventoryActionsTest, AnItemThatLeftMeanwhileIsNeitherUsedNorSoldTwice) {
    auto hero = currentHero("warrior");
    hero->body = 10;
    give(*hero, "Potion", "healing_potion", 1);
    auto panel = makePanel("sell");
    // Sold while its use is pending: the use does not happen.
    tap(panel->useButton());
    tap(panel->actionButton());
    tapNamed("btn1");
    EXPECT_EQ(hero->gold, 150 + 18);
    runSeconds(0.8);
    EXPECT_EQ(hero->body, 10);
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped healing_potion 1", "info"}));
    EXPECT_TRUE(panel->useButton()->enabled);

    // Drunk while its sale is being confirmed: the sale does not happen.
    give(*hero, "Potion", "healing_potion", 1);
    panel->updateAll();
    tap(panel->useButton());
    tap(panel->actionButton());
    runSeconds(0.8);
    EXPECT_EQ(hero->body, 18);
    tapNamed("btn1");
    EXPECT_EQ(hero->gold, 168);
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_EQ(reports.back(), "used healing_potion");
}

TEST_F(InventoryActionsTest, AFightsSpellHurtsTheMonsterWithItsSound) {
    auto hero = currentHero("wizard");
    hero->mana = 20;
    give(*hero, "Spell", "magic_missile", 3);
    auto dungeon = quest();
    auto goblin = monster("goblin");
    goblin->body = goblin->body_max = 40;
    goblin->sounds.sounds.erase("damaged");
    auto panel = makePanel("fight", dungeon.get(), goblin);
    EXPECT_FALSE(panel->actionButton());
    tap(panel->tabButton("spells"));
    use(*panel);
    EXPECT_LT(goblin->body, 40);
    EXPECT_EQ(sound["damaged_monster"]->plays, 1);
    goblin->sounds.sounds["damaged"] = "goblin_hit";
    const int before = goblin->body;
    use(*panel);
    EXPECT_LT(goblin->body, before);
    EXPECT_EQ(sound["goblin_hit"]->plays, 1);
    EXPECT_EQ(sound["damaged_monster"]->plays, 1);
}

TEST_F(InventoryActionsTest, DroppingAStackTakesOneUnitPerConfirmation) {
    auto hero = currentHero("warrior");
    give(*hero, "Potion", "healing_potion", 5);
    auto panel = makePanel("drop");
    tap(panel->actionButton());
    // The confirmation offers no quantity; "keep" changes nothing.
    EXPECT_TRUE(findNamed("btn1"));
    EXPECT_FALSE(findNamed("btnAll"));
    saveScreen("confirm");
    tapNamed("btn2");
    EXPECT_EQ(quantityOf(*hero->inventory[0]), 5);
    EXPECT_TRUE(reports.empty());
    for (int i = 0; i < 2; ++i) {
        tap(panel->actionButton());
        tapNamed("btn1");
    }
    EXPECT_EQ(quantityOf(*hero->inventory[0]), 3);
    EXPECT_EQ(hero->gold, 150);
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped healing_potion 1", "info",
                                                 "dropped healing_potion 1", "info"}));
    EXPECT_EQ(selectedId(*panel), "healing_potion");
    EXPECT_EQ(panel->slot(1, 1).badge.text->getText(), "3");
    // Closing the confirmation with back changes nothing either.
    tap(panel->actionButton());
    key(SDLK_ESCAPE);
    EXPECT_EQ(quantityOf(*hero->inventory[0]), 3);
    EXPECT_TRUE(scenesOnScreen().size() == 1u);
}

TEST_F(InventoryActionsTest, SellingCountsTheGoldOfTheUnitsSold) {
    auto hero = currentHero("warrior");
    give(*hero, "Potion", "healing_potion", 5, {{"price", 50}});  // sells for 37
    give(*hero, "Article", "ruby", 4);
    auto panel = makePanel("sell");
    EXPECT_EQ(textOf(panel->detail().points.at("gold")), "37");
    // 3 of 5, typed.
    tap(panel->actionButton());
    EXPECT_EQ(textOf(named<TLText>("priceOne")), "37");
    EXPECT_EQ(textOf(named<TLText>("priceAll")), "185");
    tapNamed("btnCount");
    type("3");
    tapNamed("btnDone");
    EXPECT_EQ(hero->gold, 150 + 111);
    EXPECT_EQ(quantityOf(*hero->inventory[0]), 2);
    EXPECT_EQ(selectedId(*panel), "healing_potion");
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped healing_potion 3", "info"}));
    // One of 2.
    tap(panel->actionButton());
    tapNamed("btnOne");
    EXPECT_EQ(hero->gold, 261 + 37);
    EXPECT_EQ(quantityOf(*hero->inventory[0]), 1);
    // The last one: a confirmation, then it is gone; the ruby moves up.
    tap(panel->actionButton());
    EXPECT_FALSE(findNamed("btnAll"));
    tapNamed("btn1");
    EXPECT_EQ(hero->gold, 298 + 37);
    tap(panel->tabButton("articles"));
    // Typing the whole quantity counts as all: the item leaves the list.
    tap(panel->actionButton());
    tapNamed("btnCount");
    type("9");  // capped at 4 by the keyboard
    tapNamed("btnDone");
    EXPECT_EQ(hero->inventory.size(), 0u);
    EXPECT_TRUE(panel->entries().empty());
    EXPECT_EQ(reports.back(), "info");
    EXPECT_EQ(reports[reports.size() - 2], "dropped ruby 4");
    // A closed popup or a typed 0 changes nothing.
    give(*hero, "Article", "ruby", 2);
    panel->updateAll();
    tap(panel->actionButton());
    tapNamed("btnClose");
    tap(panel->actionButton());
    tapNamed("btnCount");
    tapNamed("btnDone");
    EXPECT_EQ(quantityOf(*hero->inventory[0]), 2);
}

TEST_F(InventoryActionsTest, SellingTheHeldWeaponLeavesTheHeroBareHanded) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "longsword");  // sells for 180
    auto panel = makePanel("sell");
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(selectedId(*panel), "longsword");
    tap(panel->actionButton());
    EXPECT_EQ(textOf(named<TLText>("title")), "Longsword");
    tapNamed("btn1");
    EXPECT_EQ(hero->gold, 150 + 180);
    EXPECT_FALSE(hero->selectedWeapon);
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped longsword", "info"}));
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"noweapon"}));
    // Bare hands have no second action.
    EXPECT_FALSE(shown(panel->actionButton()));
    panel->secondActionSelected();
    EXPECT_EQ(scenesOnScreen().size(), 1u);
}

TEST_F(InventoryActionsTest, MovingIntoTheChestGivesItACopy) {
    auto hero = currentHero("warrior");
    auto single = give(*hero, "Potion", "healing_potion", 1);
    give(*hero, "Potion", "greater_healing_potion", 6);
    auto helm = give(*hero, "Armor", "iron_helm");
    auto chest = HeroChest::create();
    auto panel = makePanel("chest_in", nullptr, chest);
    // A single potion moves at once, without a popup.
    tap(panel->actionButton());
    EXPECT_EQ(scenesOnScreen().size(), 1u);
    ASSERT_EQ(chest->potions.size(), 1u);
    EXPECT_NE(chest->potions[0], single);
    EXPECT_EQ(chest->potions[0]->ent.classId, "healing_potion");
    EXPECT_EQ(quantityOf(*chest->potions[0]), 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped healing_potion 1", "info"}));
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"greater_healing_potion"}));
    // A stack asks: all six.
    tap(panel->actionButton());
    EXPECT_FALSE(findNamed("priceOne"));  // no prices in the chest modes
    tapNamed("btnAll");
    ASSERT_EQ(chest->potions.size(), 2u);
    EXPECT_EQ(chest->potions[1]->ent.classId, "greater_healing_potion");
    EXPECT_EQ(quantityOf(*chest->potions[1]), 6);
    // A worn helmet moves whole, reported without a quantity.
    tap(panel->tabButton("armors"));
    tap(panel->actionButton());
    ASSERT_EQ(chest->armors.size(), 1u);
    EXPECT_EQ(chest->armors[0]->ent.classId, "iron_helm");
    EXPECT_NE(chest->armors[0], helm);
    EXPECT_TRUE(hero->armors.empty());
    EXPECT_EQ(reports.back(), "info");
    EXPECT_EQ(reports[reports.size() - 2], "dropped iron_helm");
    EXPECT_TRUE(hero->inventory.empty());
    // A second single potion of a kind the chest holds joins its stack.
    give(*hero, "Potion", "healing_potion", 1);
    tap(panel->tabButton("potions"));
    tap(panel->actionButton());
    ASSERT_EQ(chest->potions.size(), 2u);
    EXPECT_EQ(quantityOf(*chest->potions[0]), 2);
    // Without a chest nothing leaves the hero.
    give(*hero, "Potion", "healing_potion", 1);
    auto nowhere = makePanel("chest_in");
    tap(nowhere->actionButton());
    EXPECT_EQ(hero->inventory.size(), 1u);
    tap(nowhere->goldButton());
    EXPECT_EQ(scenesOnScreen().size(), 1u);
}

TEST_F(InventoryActionsTest, GoldGoesIntoTheChestByTheKeyboard) {
    auto hero = currentHero("warrior");
    auto chest = HeroChest::create();
    auto panel = makePanel("chest_in", nullptr, chest);
    tap(panel->goldButton());
    EXPECT_EQ(textOf(named<TLText>("title")), "How much gold? You have 150.");
    type("999");  // capped at 150
    tapNamed("btnDone");
    EXPECT_EQ(hero->gold, 0);
    EXPECT_EQ(chest->gold, 150);
    EXPECT_EQ(reports, (std::vector<std::string>{"info"}));
    EXPECT_EQ(textOf(panel->goldText()), "0");
    EXPECT_FALSE(shown(panel->goldButton()));
    hero->gold = 40;
    panel->updateGoldValue();
    tap(panel->goldButton());
    tapNamed("btnClose");
    EXPECT_EQ(hero->gold, 40);
    tap(panel->goldButton());
    type("15");
    key(SDLK_RETURN);
    EXPECT_EQ(hero->gold, 25);
    EXPECT_EQ(chest->gold, 165);
}

TEST_F(InventoryActionsTest, RepairGoesThroughTheBlacksmith) {
    auto hero = currentHero("warrior");
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 12}});
    auto panel = makePanel("repair");
    EXPECT_EQ(panel->slot(1, 1).badge.text->getText(), "12");
    tap(panel->actionButton());
    EXPECT_EQ(blacksmithItems, (std::vector<std::string>{"throwing_knives"}));
    EXPECT_EQ(hero->gold, 145);
    EXPECT_EQ(panel->slot(1, 1).badge.text->getText(), "22");
    EXPECT_EQ(selectedId(*panel), "throwing_knives");
    EXPECT_EQ(reports, (std::vector<std::string>{"info", "repaired throwing_knives"}));
    blacksmithAnswer = false;
    tap(panel->actionButton());
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(InventoryActionsTest, UpgradesAreConfirmedAndPaidAfterTheConfirmation) {
    auto hero = currentHero("warrior");
    hero->gold = 1000;
    auto sword = give(*hero, "Weapon", "runed_greatsword");
    auto panel = makePanel("repair");
    ASSERT_TRUE(shown(panel->upgradeButton()));
    tap(panel->upgradeButton());
    EXPECT_EQ(textOf(named<TLText>("points_gold_value")), "1300");
    EXPECT_EQ(textOf(named<TLText>("points_attack_value")), "+13");
    EXPECT_FALSE(findNamed("points_defense_value"));
    saveScreen("confirm");
    tapNamed("btn1");
    // Too little gold: the toast, nothing else.
    EXPECT_TRUE(log.contains("You don't have enough gold!"));
    EXPECT_EQ(hero->gold, 1000);
    EXPECT_EQ(weaponFieldsOf(sword.get())->attack, 11);
    EXPECT_TRUE(reports.empty());
    hero->gold = 2000;
    tap(panel->upgradeButton());
    tapNamed("btnClose");
    EXPECT_EQ(hero->gold, 2000);
    tap(panel->upgradeButton());
    tapNamed("btn1");
    EXPECT_EQ(hero->gold, 700);
    EXPECT_EQ(weaponFieldsOf(sword.get())->attack, 13);
    EXPECT_EQ(weaponFieldsOf(sword.get())->level, 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"info", "upgraded runed_greatsword"}));
    EXPECT_EQ(selectedId(*panel), "runed_greatsword");
    EXPECT_TRUE(shown(panel->upgradeButton()));

    // An armour whose attack handicap of 3 will be 2 shows "-2".
    hero->gold = 5000;
    give(*hero, "Armor", "tower_shield", 1, {{"attack_handicap", 3}, {"price", 6000}});
    tap(panel->tabButton("armors"));
    tap(panel->upgradeButton());
    EXPECT_EQ(textOf(named<TLText>("points_attack_value")), "-2");
    EXPECT_EQ(textOf(named<TLText>("points_defense_value")), "+4");
}

}  // namespace
}  // namespace cragholm

// The inventory panel: modes, tabs, listing, paging, selection, the detail,
// the use rules as the panel shows them, the gates, refreshes and release.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "entities/registry/game_entity_mgr.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"

namespace cragholm {
namespace {

// Joins the gtest base with the hero UI fixture. The helpers turn panel state into plain strings,
// so a failed comparison prints class ids, reasons and badge texts instead of pointers.
class InventoryPanelTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    // Each default gives the plain case: drop mode, dropping allowed, no dungeon, no counterpart,
    // no callbacks. The -1 passed as left asks for a centred panel. The dungeon goes in as a raw
    // pointer, so a test that passes one keeps the owner in a local declared before the panel,
    // which then outlives it.
    std::shared_ptr<HeroInventoryPanel> makePanel(const std::string& mode = "drop",
                                                  bool canDrop = true, Dungeon* dungeon = nullptr,
                                                  InventoryCounterpart counterpart = {},
                                                  HeroInventoryCallbacks callbacks = {}) {
        return UIHeroInventory::create(100, -1, getSceneParams(), session().hero, dungeon,
                                       std::move(counterpart), mode, canDrop, host->layerId(), 1,
                                       std::move(callbacks));
    }
    // The class ids listed on the shown tab, in order.
    static std::vector<std::string> listed(const HeroInventoryPanel& p) {
        std::vector<std::string> ids;
        for (const auto& e : p.entries())
            ids.push_back(e.item->ent.classId);
        return ids;
    }
    // Gives an empty string when nothing is selected, so a comparison with an id fails cleanly
    // instead of dereferencing null.
    static std::string selectedId(const HeroInventoryPanel& p) {
        const auto* e = p.selectedEntry();
        return e ? e->item->ent.classId : "";
    }
    // Returns "-" for no selection, to keep it apart from an empty reason, which is a real result:
    // a selected article has a verdict whose reason is "".
    static std::string reason(const HeroInventoryPanel& p) {
        const auto* e = p.selectedEntry();
        return e ? e->verdict.reason : "-";
    }
    // Row comes first, then column, both counted from 1. The slot is looked up on the page being
    // shown, so the same pair reaches another item after paging.
    void tapSlot(const HeroInventoryPanel& p, int row, int col) { tap(p.slot(row, col).button); }
    // The ordinary badge is looked at first and the body badge only when that one is hidden. The
    // "body:" prefix lets a test tell which of the two carried the number, as in "body:40" against
    // "40".
    static std::string badgeOf(const HeroInventoryPanel& p, int row, int col) {
        const auto& s = p.slot(row, col);
        if (shown(s.badge.text)) return s.badge.text->getText();
        if (shown(s.bodyBadge.text)) return "body:" + s.bodyBadge.text->getText();
        return "";
    }
};

TEST_F(InventoryPanelTest, WithoutItemClassesTheWeaponsTabListsWhatTheHeroCarries) {
    // A registry without the item classes (a broken install) has no bare
    // hands to offer: the weapons tab lists nothing rather than a null item.
    auto hero = currentHero("warrior");
    // The hero is made before the registry is emptied and the panel after it, so it is the panel's
    // own listing that has to cope with the missing classes.
    GameEntityMgr::reset();
    auto panel = makePanel();
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(panel->selectedTabId, "weapons");
    EXPECT_TRUE(listed(*panel).empty());
    EXPECT_FALSE(panel->selectedEntry());
    EXPECT_FALSE(shown(panel->useButton()));
}

TEST_F(InventoryPanelTest, AWarriorsPanelOpensOnPotionsWithTheFirstSelected) {
    auto hero = currentHero("warrior");
    hero->body = 1;
    give(*hero, "Potion", "healing_potion", 3);
    give(*hero, "Potion", "strength_potion", 1);
    // Giving a weapon only puts it among the hero's things; assigning the returned item to
    // selectedWeapon is what makes it held.
    hero->selectedWeapon = give(*hero, "Weapon", "longsword");
    auto panel = makePanel();
    // The panel is 640 wide, so centring in a width of 1820 puts its left edge at 590.
    EXPECT_EQ(panel->left, (1820 - 640) / 2.0);
    EXPECT_EQ(panel->selectedTabId, "potions");
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"healing_potion", "strength_potion"}));
    EXPECT_EQ(selectedId(*panel), "healing_potion");
    EXPECT_EQ(panel->pageCount(), 1);
    EXPECT_FALSE(shown(panel->nextButton()));
    EXPECT_TRUE(panel->tabButton("potions")->selected);
    EXPECT_EQ(badgeOf(*panel, 1, 1), "3");
    // A potion shows its badge even for a quantity of one, unlike an article, where a single piece
    // shows none.
    EXPECT_EQ(badgeOf(*panel, 1, 2), "1");
    EXPECT_EQ(textOf(panel->detail().name), "Healing Potion");
    EXPECT_TRUE(shown(panel->useButton()));
    EXPECT_EQ(panel->useButton()->getLabel()->getText(), "Use");
    EXPECT_TRUE(shown(panel->actionButton()));
    EXPECT_EQ(panel->actionButton()->getLabel()->getText(), "Drop");
    saveScreen();
}

// Weapons of the common package, in their file order.
const std::vector<std::string> kWeapons = {
    "archmage_staff", "battle_axe",       "bone_club",    "crossbow",    "dagger",
    "elven_longbow",  "flame_sword",      "holy_avenger", "hunting_bow", "longsword",
    "mace",           "runed_greatsword", "rusty_sword",  "short_sword", "spear",
    "staff",          "throwing_knives",  "warhammer"};

TEST_F(InventoryPanelTest, TabsListTheirClassesAndAnEmptyTabShowsNothing) {
    auto hero = currentHero("warrior");
    give(*hero, "Potion", "healing_potion", 2);
    give(*hero, "Spell", "heal", 4);
    give(*hero, "Article", "torch", 1);
    give(*hero, "Article", "ruby", 3);
    give(*hero, "Armor", "chainmail");      // worn
    give(*hero, "Armor", "leather_armor");  // carried: the body is taken
    give(*hero, "Armor", "iron_helm");      // worn
    hero->selectedWeapon = give(*hero, "Weapon", "mace");
    // Left unheld on purpose: with both the mace and the dagger carried, the weapons tab has to
    // pick the held one and not just the last or the first in the list.
    give(*hero, "Weapon", "dagger");
    auto panel = makePanel();
    EXPECT_EQ(panel->tabs,
              (std::vector<std::string>{"potions", "spells", "weapons", "articles", "armors"}));

    tap(panel->tabButton("spells"));
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"heal"}));
    EXPECT_EQ(badgeOf(*panel, 1, 1), "4");
    EXPECT_EQ(panel->useButton()->getLabel()->getText(), "Use");
    tap(panel->tabButton("articles"));
    // An article of one shows no badge; of three, "3".
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"torch", "ruby"}));
    EXPECT_EQ(badgeOf(*panel, 1, 1), "");
    EXPECT_EQ(badgeOf(*panel, 1, 2), "3");
    // Articles are not used: an empty reason and no use button.
    EXPECT_EQ(reason(*panel), "");
    EXPECT_FALSE(shown(panel->useButton()));
    EXPECT_TRUE(shown(panel->detail().reason));
    EXPECT_EQ(textOf(panel->detail().reason), "");
    tap(panel->tabButton("armors"));
    // The worn pieces first (body, then head), then the carried ones.
    EXPECT_EQ(listed(*panel),
              (std::vector<std::string>{"chainmail", "iron_helm", "leather_armor"}));
    EXPECT_EQ(panel->useButton()->getLabel()->getText(), "Equip");
    // The weapons tab opens on the held weapon; bare hands come first.
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"noweapon", "mace", "dagger"}));
    EXPECT_EQ(selectedId(*panel), "mace");
    EXPECT_EQ(reason(*panel), "already_equipped");
    // The held weapon shows no overlay although it is refused; bare hands
    // (not held) are usable.
    EXPECT_FALSE(shown(panel->slot(1, 2).overlay));
    EXPECT_FALSE(shown(panel->slot(1, 1).overlay));
    // One click for each of the four tabs tapped so far: spells, articles, armors, weapons. A new
    // tap added above this line changes the count.
    EXPECT_EQ(click->plays, 4);

    // Takes the potions out behind the panel's back. The panel does not watch the inventory, so
    // the list is empty only once setSelectedTab builds it again.
    hero->inventory.erase(
        std::remove_if(hero->inventory.begin(), hero->inventory.end(),
                       [](const auto& i) { return i->ent.entityClass == "Potion"; }),
        hero->inventory.end());
    panel->setSelectedTab("potions");
    EXPECT_TRUE(panel->entries().empty());
    // Page numbers start at 1 and stay there for an empty list, so the current page is 1 while the
    // page count is 0. Code that pages must not assume the current page is at most the count.
    EXPECT_EQ(panel->selectedTabPage, 1);
    EXPECT_EQ(panel->pageCount(), 0);
    EXPECT_FALSE(shown(panel->nextButton()));
    EXPECT_FALSE(shown(panel->slot(1, 1).button));
    EXPECT_FALSE(shown(panel->detail().name));
    EXPECT_FALSE(shown(panel->useButton()));
    EXPECT_FALSE(shown(panel->actionButton()));
    EXPECT_EQ(panel->selectedEntry(), nullptr);
}

TEST_F(InventoryPanelTest, PagesHoldNineAndWrapAroundBothWays) {
    auto hero = currentHero("warrior");
    // Eight weapons and the bare hands make nine entries, exactly a full grid of three by three.
    // This is the last count that still fits on one page.
    for (int i = 0; i < 8; ++i)
        give(*hero, "Weapon", kWeapons[i]);
    auto panel = makePanel();
    tap(panel->tabButton("weapons"));
    // Bare hands and eight weapons: one page, no page buttons.
    EXPECT_EQ(panel->entries().size(), 9u);
    EXPECT_EQ(panel->pageCount(), 1);
    EXPECT_FALSE(shown(panel->nextButton()));
    EXPECT_TRUE(shown(panel->slot(3, 3).button));

    give(*hero, "Weapon", kWeapons[8]);
    // Giving an item does not refresh an open panel; without this call the tenth entry would not
    // be listed.
    panel->updateAll();
    EXPECT_EQ(panel->pageCount(), 2);
    ASSERT_TRUE(shown(panel->nextButton()));
    ASSERT_TRUE(shown(panel->previousButton()));
    // Index 9 is the first one past the nine of page 1, so it lands on page 2, row 1, column 1.
    // The reference is read again after the tap on the next button, so it relies on paging to show
    // and hide entries without rebuilding the list.
    const auto& tenth = panel->entries()[9];
    EXPECT_EQ(tenth.page, 2);
    EXPECT_EQ(tenth.row, 1);
    EXPECT_EQ(tenth.col, 1);
    tap(panel->nextButton());
    EXPECT_EQ(panel->selectedTabPage, 2);
    EXPECT_TRUE(shown(tenth.icon));
    EXPECT_FALSE(shown(panel->entries()[0].icon));
    EXPECT_TRUE(shown(panel->slot(1, 1).button));
    EXPECT_FALSE(shown(panel->slot(1, 2).button));
    // The selection stays on page 1 while page 2 is shown.
    EXPECT_EQ(selectedId(*panel), "noweapon");
    // The slot buttons are shared by the pages: slot (1, 1) stood for the selected bare hands on
    // page 1 and now stands for the tenth entry, so its highlight has to go although the selection
    // itself is unchanged.
    EXPECT_FALSE(panel->slot(1, 1).button->selected);
    savePanel(*panel, "page2");
    // From page 2 of 2, next wraps to page 1, and previous then wraps from page 1 back to page 2.
    tap(panel->nextButton());
    EXPECT_EQ(panel->selectedTabPage, 1);
    tap(panel->previousButton());
    EXPECT_EQ(panel->selectedTabPage, 2);
    // On page 2 this slot means entry (2 - 1) * 9 + 0 = 9. Bare hands take index 0, so that entry
    // is kWeapons[8], the hunting bow.
    tapSlot(*panel, 1, 1);
    EXPECT_EQ(selectedId(*panel), kWeapons[8]);
    EXPECT_TRUE(panel->slot(1, 1).button->selected);
    // An empty slot keeps the selection and its highlight.
    tapSlot(*panel, 2, 2);
    // This tap is aimed at screen coordinates counted from the panel's corner, so it does not go
    // through a slot's button, which is hidden when the slot is empty.
    drive.tap(panel->left + 20 + 86 + 40, panel->top + 78 + 86 + 40);
    EXPECT_EQ(selectedId(*panel), kWeapons[8]);
    EXPECT_TRUE(panel->slot(1, 1).button->selected);
}

TEST_F(InventoryPanelTest, BadgesShowChargesAndTheDetailShowsPointsByClass) {
    auto hero = currentHero("warrior");
    // The override sets the charges to zero, which gives a weapon that is carried and listed but
    // cannot be used.
    give(*hero, "Weapon", "rusty_sword", 1, {{"num_attack", 0}});
    give(*hero, "Weapon", "crossbow");
    give(*hero, "Weapon", "battle_axe");
    give(*hero, "Armor", "plate_armor");
    give(*hero, "Armor", "war_dog");
    hero->mind = 9;
    give(*hero, "Spell", "lightning", 2);
    auto panel = makePanel("sell");
    tap(panel->tabButton("weapons"));
    // Bare hands (nothing held) are selected: refused, with the overlay.
    EXPECT_EQ(selectedId(*panel), "noweapon");
    EXPECT_EQ(reason(*panel), "already_equipped");
    // The same reason as for a held weapon, but a different look: a real held weapon gets no
    // overlay, while bare hands do when they are what the hero is using.
    EXPECT_TRUE(shown(panel->slot(1, 1).overlay));
    EXPECT_EQ(textOf(panel->detail().points.at("attack")), "+0");
    EXPECT_EQ(textOf(panel->detail().points.at("defense")), "+0");
    EXPECT_FALSE(shown(panel->detail().points.at("gold")));
    EXPECT_FALSE(shown(panel->actionButton()));
    EXPECT_FALSE(shown(panel->detail().badge.text));
    // A worn-out weapon shows 0 and is refused; unlimited ones show no badge.
    EXPECT_EQ(badgeOf(*panel, 1, 2), "0");
    EXPECT_EQ(badgeOf(*panel, 1, 3), "40");
    // With bare hands first, the battle axe is the fourth entry, at index 3, and so opens the
    // second row. The rusty sword and the crossbow fill the rest of row 1.
    EXPECT_EQ(badgeOf(*panel, 2, 1), "");
    tapSlot(*panel, 1, 2);
    EXPECT_EQ(reason(*panel), "quantity_empty");
    EXPECT_EQ(textOf(panel->detail().reason), "None left.");
    EXPECT_EQ(textOf(panel->detail().badge.text), "0");
    EXPECT_FALSE(shown(panel->useButton()));
    // Its sell price is 0: no charges left.
    EXPECT_EQ(textOf(panel->detail().points.at("gold")), "0");
    tapSlot(*panel, 2, 1);
    EXPECT_EQ(textOf(panel->detail().points.at("attack")), "+6");
    EXPECT_EQ(textOf(panel->detail().points.at("defense")), "-1");
    EXPECT_EQ(textOf(panel->detail().points.at("gold")), "285");
    EXPECT_TRUE(shown(panel->useButton()));
    EXPECT_TRUE(shown(panel->actionButton()));
    EXPECT_EQ(panel->actionButton()->getLabel()->getText(), "Sell");

    tap(panel->tabButton("armors"));
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"plate_armor", "war_dog"}));
    EXPECT_EQ(textOf(panel->detail().points.at("attack")), "-1");
    EXPECT_EQ(textOf(panel->detail().points.at("defense")), "+5");
    // A pet's charges use the "body" badge.
    EXPECT_EQ(badgeOf(*panel, 1, 2), "body:40");
    tapSlot(*panel, 1, 2);
    EXPECT_TRUE(shown(panel->detail().bodyBadge.text));
    EXPECT_FALSE(shown(panel->detail().badge.text));
    EXPECT_EQ(textOf(panel->detail().points.at("attack")), "+1");

    tap(panel->tabButton("spells"));
    // This is the spell's own number, not the hero's mind, which was set to 9 above.
    EXPECT_EQ(textOf(panel->detail().points.at("mind")), "6");
    EXPECT_FALSE(shown(panel->detail().points.at("attack")));
    EXPECT_EQ(textOf(panel->detail().badge.text), "2");
    EXPECT_EQ(textOf(panel->detail().points.at("gold")), "90");
}

TEST_F(InventoryPanelTest, AnItemForOtherClassesShowsTheNativeClassesThatMayUseIt) {
    auto hero = currentHero("warrior");
    give(*hero, "Weapon", "staff");
    give(*hero, "Weapon", "archmage_staff");
    auto panel = makePanel();
    tap(panel->tabButton("weapons"));
    tapSlot(*panel, 1, 2);
    EXPECT_EQ(reason(*panel), "hero_class_restriction");
    EXPECT_TRUE(shown(panel->slot(1, 2).overlay));
    // Of the staff's four classes only the wizard is a native class (the
    // others are locked until unlocked).
    ASSERT_EQ(panel->detail().pictos.size(), 1u);
    EXPECT_TRUE(panel->detail().pictos[0]->isVisible());
    EXPECT_EQ(panel->detail().pictos[0]->name, "picto_common/wizard");
    // The dropping is still offered; the pictograms are made once and reused.
    EXPECT_TRUE(shown(panel->actionButton()));
    tapSlot(*panel, 1, 3);
    // A copy, not a reference: selecting another item empties the panel's list, and the old
    // pictograms are still needed below to check that they were hidden.
    const auto second = panel->detail().pictos;
    ASSERT_EQ(second.size(), 1u);
    tapSlot(*panel, 1, 1);
    EXPECT_TRUE(panel->detail().pictos.empty());
    for (const auto& p : second)
        EXPECT_FALSE(p->isVisible());
    tapSlot(*panel, 1, 2);
    // The vectors hold pointers, so equality means the very same objects. They were noted while
    // the archmage staff was selected, so the plain staff shows the same wizard pictogram instead
    // of a new one.
    EXPECT_EQ(panel->detail().pictos, second);
    savePanel(*panel, "staff");
}

TEST_F(InventoryPanelTest, TheFightsGatesTurnAnAllowedDetailIntoWaiting) {
    auto hero = currentHero("warrior");
    hero->body = 1;
    give(*hero, "Potion", "healing_potion", 2);
    give(*hero, "Potion", "strength_potion", 1);
    auto dungeon = quest();
    auto goblin = monster("goblin");
    auto panel = makePanel("fight", false, dungeon.get(), goblin);
    // With dropping not allowed the button does not exist at all: the pointer itself is null.
    // Elsewhere the button exists and is merely hidden, which is what shown() tests.
    EXPECT_FALSE(panel->actionButton());
    EXPECT_TRUE(shown(panel->useButton()));
    panel->setGlobalCanUsePotions(false);
    EXPECT_EQ(textOf(panel->detail().reason), "Wait for your turn.");
    EXPECT_FALSE(shown(panel->useButton()));
    // The gate changes neither the verdict nor the overlay.
    EXPECT_TRUE(panel->selectedEntry()->verdict.canUse);
    EXPECT_FALSE(shown(panel->slot(1, 1).overlay));
    // The combined setter opens the potions gate that the single setter closed, so both act on the
    // same state.
    panel->setGlobalCanUsePotionsAndSpells(true);
    EXPECT_TRUE(shown(panel->useButton()));
    EXPECT_FALSE(shown(panel->detail().reason));
    // A closed gate of another class changes nothing here.
    panel->setGlobalCanUseWeapons(false);
    panel->setGlobalCanUseArmors(false);
    panel->setGlobalCanUseSpells(false);
    EXPECT_TRUE(shown(panel->useButton()));
}

TEST_F(InventoryPanelTest, AFightRemembersTheTabTouchedNotTheTabChosenByKey) {
    auto hero = currentHero("warrior");
    give(*hero, "Spell", "heal", 1);
    // The remembered tab starts unset, and the first fight panel then falls back to potions.
    EXPECT_FALSE(session().fight_data.last_inventory_tab_opened);
    auto first = makePanel("fight", false);
    EXPECT_EQ(first->selectedTabId, "potions");
    tap(first->tabButton("spells"));
    EXPECT_EQ(session().fight_data.last_inventory_tab_opened, "spells");
    // Leaves the first panel on armors when it is released. The second still opens on spells, so
    // neither a tab set from code nor the release writes the remembered value.
    first->setSelectedTab("armors");
    first->release(true);
    auto second = makePanel("fight", false);
    EXPECT_EQ(second->selectedTabId, "spells");
    // Other modes neither read nor write it.
    auto drop = makePanel("drop");
    EXPECT_EQ(drop->selectedTabId, "potions");
    tap(drop->tabButton("weapons"));
    EXPECT_EQ(session().fight_data.last_inventory_tab_opened, "spells");
}

TEST_F(InventoryPanelTest, RepairModeListsWeaponsAndArmorsWithTheirRepairOrUpgrade) {
    auto hero = currentHero("warrior");
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 12}});
    give(*hero, "Weapon", "rusty_sword", 1, {{"num_attack", 0}});
    give(*hero, "Weapon", "runed_greatsword", 1, {{"level", 3}});  // 6500, unlimited
    give(*hero, "Weapon", "holy_avenger", 1, {{"price", 5000}});   // not above 5000
    give(*hero, "Weapon", "flame_sword");                          // 2200
    // Its price of 6000 is above the bound that stops the holy avenger, which leaves level 10 as
    // what rules out the upgrade.
    give(*hero, "Weapon", "dagger", 1, {{"price", 6000}, {"level", 10}});
    auto panel = makePanel("repair", false);
    EXPECT_EQ(panel->tabs, (std::vector<std::string>{"weapons", "armors"}));
    EXPECT_EQ(panel->selectedTabId, "weapons");
    EXPECT_FALSE(panel->useButton());
    ASSERT_TRUE(panel->actionButton());
    EXPECT_EQ(panel->actionButton()->getLabel()->getText(), "Repair");
    EXPECT_EQ(listed(*panel),
              (std::vector<std::string>{"throwing_knives", "rusty_sword", "runed_greatsword",
                                        "holy_avenger", "flame_sword", "dagger"}));
    // Column comes before row here, the reverse of tapSlot, so the loop swaps them. Expect{1, 2,
    // ...} is row 2, column 1: the fourth item, holy_avenger.
    struct Expect {
        int col, row;
        bool repair, upgrade;
    };
    for (const Expect& x :
         {Expect{1, 1, true, false}, Expect{2, 1, false, false}, Expect{3, 1, false, true},
          Expect{1, 2, false, false}, Expect{2, 2, false, false}, Expect{3, 2, false, false}}) {
        tapSlot(*panel, x.row, x.col);
        // Adds the item's id to any failure message, since all six cases run through the same
        // lines.
        SCOPED_TRACE(selectedId(*panel));
        EXPECT_EQ(shown(panel->actionButton()), x.repair);
        EXPECT_EQ(shown(panel->upgradeButton()), x.upgrade);
        // The flags on the entry and the visible buttons are checked against the same expectation,
        // so the two cannot drift apart unnoticed.
        EXPECT_EQ(panel->selectedEntry()->canRepair, x.repair);
        EXPECT_EQ(panel->selectedEntry()->canUpgrade, x.upgrade);
    }
}

TEST_F(InventoryPanelTest, TheRepairTabTellsWhatTheBlacksmithCanDoNotThatAnItemIsWorn) {
    auto hero = currentHero("warrior");
    hero->selectedWeapon = give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 12}});
    auto rusty = give(*hero, "Weapon", "rusty_sword", 1, {{"num_attack", 0}});
    // Put straight into the worn pieces under its place, without passing through the inventory.
    hero->armors["shield"] = item("Armor", "wooden_shield");
    auto panel = makePanel("repair", false);
    // The held knives: their repair, and no word about being held.
    ASSERT_EQ(selectedId(*panel), "throwing_knives");
    EXPECT_TRUE(shown(panel->actionButton()));
    EXPECT_FALSE(shown(panel->detail().reason));
    EXPECT_EQ(reason(*panel), "");
    // The worn shield likewise, and its slot is not shown disabled.
    tap(panel->tabButton("armors"));
    ASSERT_EQ(selectedId(*panel), "wooden_shield");
    EXPECT_TRUE(shown(panel->actionButton()));
    EXPECT_FALSE(shown(panel->detail().reason));
    EXPECT_FALSE(shown(panel->slot(1, 1).overlay));
    // A destroyed sword, even held, says why the blacksmith cannot help.
    hero->selectedWeapon = rusty;
    tap(panel->tabButton("weapons"));
    // Holding the sword does not move it to the front, and repair mode lists no bare hands, so it
    // keeps the second slot behind the knives.
    tapSlot(*panel, 1, 2);
    ASSERT_EQ(selectedId(*panel), "rusty_sword");
    EXPECT_FALSE(shown(panel->actionButton()));
    EXPECT_FALSE(shown(panel->upgradeButton()));
    EXPECT_EQ(textOf(panel->detail().reason), "None left.");
    EXPECT_TRUE(shown(panel->detail().reason));
    savePanel(*panel, "destroyed");
}

TEST_F(InventoryPanelTest, ChestModesShowTheGoldAndMoveNoPet) {
    auto hero = currentHero("warrior");
    give(*hero, "Armor", "war_dog");
    give(*hero, "Armor", "iron_helm");
    auto chest = HeroChest::create();
    auto panel = makePanel("chest_in", true, nullptr, chest);
    ASSERT_TRUE(panel->actionButton());
    EXPECT_EQ(panel->actionButton()->getLabel()->getText(), "To Chest");
    EXPECT_FALSE(shown(panel->useButton()));
    EXPECT_TRUE(shown(panel->medallion()));
    // The test sets no gold before this, so the 150 is what the fixture's hero starts with.
    EXPECT_EQ(textOf(panel->goldText()), "150");
    EXPECT_TRUE(shown(panel->goldButton()));
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(listed(*panel), std::vector<std::string>{});  // no bare hands
    tap(panel->tabButton("armors"));
    // The dog was given first and is listed second, so this tab does not follow the order of
    // giving. Slot (1, 2) below is therefore the dog.
    EXPECT_EQ(listed(*panel), (std::vector<std::string>{"iron_helm", "war_dog"}));
    EXPECT_TRUE(shown(panel->actionButton()));
    EXPECT_FALSE(shown(panel->detail().reason));
    tapSlot(*panel, 1, 2);
    EXPECT_EQ(reason(*panel), "pets_transfer_chest");
    EXPECT_FALSE(shown(panel->actionButton()));
    savePanel(*panel, "pet");
    // In god mode a pet counts as usable, and still has no move button.
    config().GodMode = true;
    // Works out the verdicts again under the new setting; false keeps the dog selected. The move
    // button stays hidden although canUse is now true, so it has to depend on more than the
    // verdict.
    panel->updateSelectedTab(false);
    EXPECT_TRUE(panel->selectedEntry()->verdict.canUse);
    EXPECT_FALSE(shown(panel->actionButton()));
    EXPECT_FALSE(shown(panel->useButton()));
    hero->gold = 0;
    // Gold is refreshed by its own call. At zero the button goes, but the text stays and reads
    // "0".
    panel->updateGoldValue();
    EXPECT_FALSE(shown(panel->goldButton()));
    EXPECT_EQ(textOf(panel->goldText()), "0");
    // "chest_out" moves into the chest too; only its label differs.
    auto out = makePanel("chest_out", true, nullptr, chest);
    EXPECT_EQ(out->actionButton()->getLabel()->getText(), "Take");
}

TEST_F(InventoryPanelTest, RefreshesKeepOrResetTheSelection) {
    auto hero = currentHero("warrior");
    give(*hero, "Potion", "healing_potion", 2);
    give(*hero, "Potion", "greater_healing_potion", 5);
    auto panel = makePanel();
    tapSlot(*panel, 1, 2);
    // The freshly made potion serves only as a pattern for the search. What comes back is the
    // hero's own item, so the new quantity reaches the badge on the next refresh.
    hero->getSimilarItemFromInventory("Potion", *item("Potion", "greater_healing_potion"))
        ->inventoryItem()
        ->quantity = 4;
    panel->updateSelectedTab(false);
    EXPECT_EQ(selectedId(*panel), "greater_healing_potion");
    EXPECT_EQ(badgeOf(*panel, 1, 2), "4");
    panel->updateSelectedTab(true);
    EXPECT_EQ(selectedId(*panel), "healing_potion");
    // Weapons refreshes act only on the weapons and armors tabs.
    tapSlot(*panel, 1, 2);
    // Passing true would move the selection back to the first entry if the call acted here; on the
    // potions tab the second entry stays selected.
    panel->updateSelectedWeapon(true);
    EXPECT_EQ(selectedId(*panel), "greater_healing_potion");
    // A new monster is tested against at once.
    give(*hero, "Spell", "fireball", 1)->magicItem();
    // Mind and mana are raised so that the missing monster is the one refusal left; the spell
    // becomes usable as soon as a goblin is set.
    hero->mind = 9;
    hero->mana = 30;
    auto dungeon = quest();
    auto fight = makePanel("fight", false, dungeon.get());
    tap(fight->tabButton("spells"));
    EXPECT_EQ(reason(*fight), "need_monster");
    auto goblin = monster("goblin");
    fight->updateSelectedMonster(goblin);
    EXPECT_TRUE(fight->selectedEntry()->verdict.canUse);
    // Null takes the monster away again, and the verdict returns to the earlier refusal.
    fight->updateSelectedMonster(nullptr);
    EXPECT_EQ(reason(*fight), "need_monster");
}

TEST_F(InventoryPanelTest, ReleaseRemovesEverythingOnceAndStopsTheOperations) {
    auto hero = currentHero("warrior");
    give(*hero, "Potion", "healing_potion", 2);
    give(*hero, "Weapon", "staff");
    auto panel = makePanel("sell");
    tap(panel->tabButton("weapons"));
    tapSlot(*panel, 1, 2);  // the pictograms are made
    // The reference is read again after the release, so it relies on release emptying the layer
    // while the layer itself stays on the screen.
    auto& layer = *screen->layers.at(host->layerId());
    // Makes sure the panel really filled the layer; otherwise the zero below would prove nothing.
    EXPECT_GT(layer.size(), 40u);
    panel->release(true);
    EXPECT_EQ(layer.size(), 0u);
    EXPECT_TRUE(panel->released());
    // From here on each call must do nothing: the tab stays on weapons and the layer stays empty,
    // so a late refresh cannot bring parts of a released panel back.
    panel->release(true);
    panel->setSelectedTab("potions");
    panel->updateAll();
    panel->updateSelectedTab(true);
    EXPECT_FALSE(panel->selectedTabId != "weapons");
    EXPECT_EQ(layer.size(), 0u);
}

TEST_F(InventoryPanelTest, ANegativeLeftCentresOnTheRectanglesWidthAlone) {
    // Called for its effect on the session, whose hero is passed to create below.
    currentHero("warrior");
    // The rectangle is far from the origin on purpose: the 900 must not enter the result.
    const SceneParams rect{0, 900, 1280, 1024};
    auto panel = UIHeroInventory::create(10, -5, rect, session().hero, nullptr, {}, "drop", true,
                                         host->layerId());
    // (1280 - 640) / 2 = 320, counted from zero and not from the rectangle's own position.
    EXPECT_EQ(panel->left, 320);
    EXPECT_EQ(panel->top, 10);
    auto placed = UIHeroInventory::create(10, 700, rect, session().hero, nullptr, {}, "drop", true,
                                          host->layerId());
    // A left that is not negative is taken as it stands, with no centring.
    EXPECT_EQ(placed->left, 700);
}

}  // namespace
}  // namespace cragholm

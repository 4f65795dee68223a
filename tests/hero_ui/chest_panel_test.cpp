// The chest panel, played through its buttons and the popups it opens: its
// tabs and pages, the move rule, moving items and gold to the hero within
// what the chest holds, and its badges and detail.
#include <gtest/gtest.h>

#include "chest_fixture.hpp"
#include "hero_ui/chest/chest_layout.hpp"

namespace cragholm {
namespace {

class ChestPanelTest : public ::testing::Test, public test::ChestFixture {
  protected:
    std::shared_ptr<Hero> hero = currentHero("warrior");
    std::shared_ptr<HeroChest> chest = HeroChest::create();
};

TEST_F(ChestPanelTest, AnEmptyChestShowsNothingToMove) {
    auto panel = makeChestPanel(hero, chest);
    EXPECT_EQ(panel->selectedTabId, "potions");
    EXPECT_EQ(panel->selectedTabPage, 1);
    EXPECT_EQ(panel->pageCount(), 0);
    EXPECT_FALSE(panel->selectedEntry());
    EXPECT_FALSE(shown(panel->moveButton()));
    EXPECT_FALSE(shown(panel->detail().name));
    EXPECT_FALSE(shown(panel->previousPageButton()));
    EXPECT_FALSE(shown(panel->nextPageButton()));
    EXPECT_FALSE(shown(panel->goldButton()));
    EXPECT_EQ(textOf(panel->goldText()), "0");
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_FALSE(shown(panel->slot(r, c).button));
    EXPECT_TRUE(panel->tabButton("potions")->selected);
    // The move does nothing without a selection.
    panel->moveSelectedToHero();
    EXPECT_TRUE(reports.empty());
}

TEST_F(ChestPanelTest, TenItemsMakeTwoPagesThatWrapAround) {
    for (int i = 0; i < 9; ++i)
        store(*chest, "Weapon", "dagger");
    store(*chest, "Weapon", "longsword");
    auto panel = makeChestPanel(hero, chest);
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(panel->pageCount(), 2);
    EXPECT_TRUE(shown(panel->nextPageButton()));
    const auto& last = panel->entries().back();
    EXPECT_EQ(last.page, 2);
    EXPECT_EQ(last.row, 1);
    EXPECT_EQ(last.col, 1);
    EXPECT_EQ(panel->entries()[5].row, 2);
    EXPECT_EQ(panel->entries()[5].col, 3);
    tap(panel->previousPageButton());  // from page 1: the last page
    EXPECT_EQ(panel->selectedTabPage, 2);
    // The selection stays on page 1's first dagger while page 2 shows.
    EXPECT_EQ(selectedId(*panel), "dagger");
    EXPECT_FALSE(panel->slot(1, 1).button->selected);
    EXPECT_FALSE(shown(panel->slot(1, 2).button));
    tap(panel->nextPageButton());  // from the last page: page 1
    EXPECT_EQ(panel->selectedTabPage, 1);
    tap(panel->nextPageButton());
    tap(panel->slot(1, 1).button);
    EXPECT_EQ(selectedId(*panel), "longsword");
    // Moving the only item of page 2 shows page 1 with its first item.
    tap(panel->moveButton());
    EXPECT_EQ(panel->selectedTabPage, 1);
    EXPECT_EQ(panel->pageCount(), 1);
    EXPECT_EQ(selectedId(*panel), "dagger");
    EXPECT_FALSE(shown(panel->nextPageButton()));
    EXPECT_EQ(chest->weapons.size(), 9u);
    EXPECT_TRUE(hero->findItemByClass("Weapon", "longsword"));
    // An empty slot keeps the selection; the shown tab's button changes nothing.
    tap(panel->slot(3, 3).button);
    tap(panel->slot(2, 2).button);
    EXPECT_EQ(panel->selectedEntry(), &panel->entries()[4]);
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(panel->selectedEntry(), &panel->entries()[4]);
}

TEST_F(ChestPanelTest, AStackMovesOneAllOrATypedCount) {
    auto five = store(*chest, "Potion", "healing_potion", 5);
    give(*hero, "Potion", "healing_potion", 2);
    auto panel = makeChestPanel(hero, chest);
    EXPECT_EQ(badgeOf(*panel, 1, 1), "5");
    // A closed popup, a closed keyboard and a typed 0 move nothing.
    tap(panel->moveButton());
    tapNamed("btnClose");
    tap(panel->moveButton());
    tapNamed("btnCount");
    tapNamed("btnClose");
    tap(panel->moveButton());
    tapNamed("btnCount");
    type("0");
    tapNamed("btnDone");
    EXPECT_EQ(quantityOf(*five), 5);
    EXPECT_TRUE(reports.empty());
    // One: 4 left, the hero's stack of 2 becomes 3.
    tap(panel->moveButton());
    tapNamed("btnOne");
    EXPECT_EQ(quantityOf(*five), 4);
    EXPECT_EQ(quantityOf(*hero->findItemByClass("Potion", "healing_potion")), 3);
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped healing_potion 1", "info"}));
    EXPECT_EQ(selectedId(*panel), "healing_potion");
    EXPECT_EQ(badgeOf(*panel, 1, 1), "4");
    // A typed 3 (9 is capped at the quantity by the keyboard, then retyped).
    tap(panel->moveButton());
    tapNamed("btnCount");
    type("3");
    tapNamed("btnDone");
    EXPECT_EQ(quantityOf(*five), 1);
    EXPECT_EQ(quantityOf(*hero->findItemByClass("Potion", "healing_potion")), 6);
    EXPECT_EQ(hero->inventory.size(), 1u);
    // The last unit moves at once, without a popup, and the entry leaves.
    tap(panel->moveButton());
    EXPECT_EQ(scenesOnScreen().size(), 1u);
    EXPECT_TRUE(chest->potions.empty());
    EXPECT_TRUE(panel->entries().empty());
    EXPECT_FALSE(shown(panel->moveButton()));
    EXPECT_EQ(quantityOf(*hero->findItemByClass("Potion", "healing_potion")), 7);
}

TEST_F(ChestPanelTest, AllUnitsOrTheirWholeCountTypedEmptyTheEntry) {
    for (const bool typed : {false, true}) {
        chest = HeroChest::create();
        hero = currentHero("warrior");
        store(*chest, "Article", "ruby", 5);
        auto panel = makeChestPanel(hero, chest);
        tap(panel->tabButton("articles"));
        tap(panel->moveButton());
        if (typed) {
            tapNamed("btnCount");
            type("9");  // capped at 5
            tapNamed("btnDone");
        } else {
            tapNamed("btnAll");
        }
        EXPECT_TRUE(chest->articles.empty()) << typed;
        EXPECT_EQ(quantityOf(*hero->findItemByClass("Article", "ruby")), 5) << typed;
        EXPECT_EQ(reports.back(), "info");
        EXPECT_EQ(reports[reports.size() - 2], "dropped ruby 5");
        panel->release(true);
    }
}

TEST_F(ChestPanelTest, AnArmourOfAWornKindWaitsUntilTheWornOneIsGone) {
    give(*hero, "Armor", "iron_helm");
    ASSERT_TRUE(hero->armors.count("head"));
    store(*chest, "Armor", "iron_helm");
    auto panel = makeChestPanel(hero, chest);
    tap(panel->tabButton("armors"));
    EXPECT_FALSE(shown(panel->moveButton()));
    EXPECT_EQ(textOf(panel->detail().reason), "You already wear an item of this kind.");
    EXPECT_FALSE(shown(panel->slot(1, 1).overlay));
    panel->moveSelectedToHero();
    EXPECT_TRUE(reports.empty());
    // The worn helm leaves elsewhere; the refreshed panel lets it move.
    hero->armors.clear();
    panel->updateSelectedTab(false);
    EXPECT_TRUE(shown(panel->moveButton()));
    EXPECT_FALSE(shown(panel->detail().reason));
    tap(panel->moveButton());
    EXPECT_TRUE(chest->armors.empty());
    ASSERT_TRUE(hero->armors.count("head"));
    EXPECT_EQ(hero->armors.at("head")->ent.classId, "iron_helm");
    EXPECT_EQ(reports, (std::vector<std::string>{"dropped iron_helm", "info"}));
}

TEST_F(ChestPanelTest, AnItemOfAnotherClassShowsItsSignAndWhoMayUseIt) {
    store(*chest, "Weapon", "staff");
    auto panel = makeChestPanel(hero, chest);
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(selectedId(*panel), "staff");
    EXPECT_TRUE(shown(panel->slot(1, 1).overlay));
    EXPECT_FALSE(shown(panel->moveButton()));
    EXPECT_EQ(textOf(panel->detail().reason), "Your hero's class cannot use this item.");
    EXPECT_FALSE(panel->detail().pictos.empty());  // the native classes of the staff
    for (const auto& p : panel->detail().pictos)
        EXPECT_TRUE(shown(p));
    panel->moveSelectedToHero();
    EXPECT_EQ(chest->weapons.size(), 1u);
    EXPECT_TRUE(reports.empty());
    // Another selection hides them again.
    store(*chest, "Weapon", "dagger");
    panel->updateAll();
    tap(panel->slot(1, 2).button);
    EXPECT_TRUE(panel->detail().pictos.empty());
    EXPECT_TRUE(shown(panel->moveButton()));
}

TEST_F(ChestPanelTest, WeaponsMergeTheirAttacksOrAreRefusedByAnUnlimitedOne) {
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 3}});
    give(*hero, "Weapon", "longsword");  // unlimited
    store(*chest, "Weapon", "throwing_knives", 1, {{"num_attack", 4}});
    auto sword = store(*chest, "Weapon", "longsword", 1, {{"num_attack", 5}});
    auto panel = makeChestPanel(hero, chest);
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(badgeOf(*panel, 1, 1), "4");
    tap(panel->moveButton());  // no popup for a weapon
    auto* knives = hero->findItemByClass("Weapon", "throwing_knives");
    ASSERT_TRUE(knives);
    EXPECT_EQ(item_facts::charges(*knives), 7);
    EXPECT_EQ(listed(*panel), std::vector<std::string>{"longsword"});
    // Refused: the chest, the hero and the panel stay, nothing is reported.
    reports.clear();
    const auto held = hero->inventory.size();
    tap(panel->moveButton());
    EXPECT_EQ(chest->weapons.size(), 1u);
    EXPECT_EQ(chest->weapons[0], sword);
    EXPECT_EQ(hero->inventory.size(), held);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(selectedId(*panel), "longsword");
}

TEST_F(ChestPanelTest, BadgesFollowTheItemClass) {
    store(*chest, "Weapon", "longsword");
    store(*chest, "Weapon", "throwing_knives", 1, {{"num_attack", 0}});
    store(*chest, "Article", "ruby", 1);
    store(*chest, "Potion", "healing_potion", 1);
    store(*chest, "Armor", "war_dog", 1, {{"num_defense", 6}});
    auto panel = makeChestPanel(hero, chest);
    EXPECT_EQ(badgeOf(*panel, 1, 1), "1");
    tap(panel->tabButton("weapons"));
    EXPECT_EQ(badgeOf(*panel, 1, 1), "");
    EXPECT_EQ(badgeOf(*panel, 1, 2), "0");
    EXPECT_EQ(textOf(panel->detail().points.at("attack")), "+5");
    tap(panel->tabButton("articles"));
    EXPECT_EQ(badgeOf(*panel, 1, 1), "");
    tap(panel->tabButton("armors"));
    EXPECT_TRUE(shown(panel->slot(1, 1).bodyBadge.text));
    EXPECT_EQ(badgeOf(*panel, 1, 1), "6");
}

TEST_F(ChestPanelTest, TheFlagsChangeOnlyTheReasonLine) {
    store(*chest, "Potion", "healing_potion", 2);
    auto panel = makeChestPanel(hero, chest);
    panel->setGlobalCanUsePotionsAndSpells(false);
    EXPECT_EQ(textOf(panel->detail().reason), "Wait for your turn.");
    EXPECT_TRUE(shown(panel->moveButton()));
    panel->setGlobalCanUsePotions(true);
    EXPECT_FALSE(shown(panel->detail().reason));
}

TEST_F(ChestPanelTest, GoldMovesAtMostWhatTheChestHolds) {
    auto panel = makeChestPanel(hero, chest);
    EXPECT_FALSE(shown(panel->goldButton()));
    panel->takeGold();  // no gold: nothing opens
    EXPECT_EQ(scenesOnScreen().size(), 1u);
    chest->gold = 250;
    hero->gold = 40;
    panel->updateGoldValue();
    EXPECT_EQ(textOf(panel->goldText()), "250");
    ASSERT_TRUE(shown(panel->goldButton()));
    // Closing the keyboard moves nothing.
    tap(panel->goldButton());
    EXPECT_EQ(textOf(named<TLText>("title")), "How much gold? You have 250.");
    tapNamed("btnClose");
    EXPECT_EQ(chest->gold, 250);
    EXPECT_TRUE(reports.empty());
    // 300 is capped at 250 by the keyboard.
    tap(panel->goldButton());
    type("300");
    EXPECT_EQ(textOf(named<TLText>("input")), "250");
    tapNamed("btnDone");
    EXPECT_EQ(chest->gold, 0);
    EXPECT_EQ(hero->gold, 290);
    EXPECT_EQ(reports, std::vector<std::string>{"info"});
    EXPECT_EQ(textOf(panel->goldText()), "0");
    EXPECT_FALSE(shown(panel->goldButton()));
    // Gold that left the chest while the dialog was open is not handed out
    // twice: only what the chest still holds moves.
    chest->gold = 100;
    panel->updateGoldValue();
    tap(panel->goldButton());
    chest->gold = 30;
    type("100");
    tapNamed("btnDone");
    EXPECT_EQ(chest->gold, 0);
    EXPECT_EQ(hero->gold, 320);
}

}  // namespace
}  // namespace cragholm

// The shop panel's tabs, category window, pages, slots and detail, over the
// game's own item definitions.
#include <gtest/gtest.h>

#include "shop_fixture.hpp"

namespace cragholm {
namespace {

// Each test builds a shop panel for the current hero, drives it with taps and setters, and reads
// back its fields and which controls are shown. The hero is made first because the panel takes it
// at creation, and the store_filter_canuse setting is written before the panel it is meant for.
// Opening a panel or choosing a tab already leaves an entry selected, so several checks read the
// detail without calling select. Tab pages, window pages and rows count from 1.
class ShopPanelTest : public ::testing::Test, public test::ShopFixture {};

// Ten tabs pass through a window of six, so the window has 10 - 6 + 1 = 5 positions, and catPage
// runs from 1 to 5.
TEST_F(ShopPanelTest, TheCategoryWindowSlidesOneTabAPress) {
    // Zero turns the filter off, so the list of ten tabs does not depend on what a warrior may
    // use.
    settingsSET(setting_keys::store_filter_canuse, 0, true);
    auto hero = currentHero("warrior");
    auto panel = makeShopPanel(Shop::fromAllItems(), hero);
    ASSERT_EQ(panel->valid_tabs.size(), 10u);
    EXPECT_EQ(shownTabs(*panel),
              (std::vector<std::string>{"potions", "spells", "weapons", "head", "body", "shield"}));
    EXPECT_EQ(panel->selectedTabId, "potions");
    // Both buttons are dereferenced from here on, and they are null when the tabs fit the window,
    // as the four-tab shop of the next test shows.
    ASSERT_TRUE(panel->previousCatButton() && panel->nextCatButton());
    EXPECT_FALSE(panel->previousCatButton()->enabled);
    EXPECT_TRUE(panel->nextCatButton()->enabled);
    // Four presses carry the window from tabs 1-6 to tabs 5-10. The fifth lands on a button that
    // has nothing further to show and must not push the window past the end.
    for (int i = 0; i < 5; ++i)
        tap(panel->nextCatButton());
    EXPECT_EQ(panel->catPage, 5);
    EXPECT_EQ(shownTabs(*panel),
              (std::vector<std::string>{"body", "shield", "arms", "legs", "pet", "articles"}));
    EXPECT_FALSE(panel->nextCatButton()->enabled);
    EXPECT_TRUE(panel->previousCatButton()->enabled);
    // The selected tab stays selected while it is out of view.
    EXPECT_EQ(panel->selectedTabId, "potions");
    // A tap on a tab moves the selection, while the arrows above moved only the window. The old
    // tab has to lose its selected look as well.
    tap(panel->tabButton("articles"));
    EXPECT_EQ(panel->selectedTabId, "articles");
    EXPECT_TRUE(panel->tabButton("articles")->selected);
    EXPECT_FALSE(panel->tabButton("potions")->selected);
    // Packed from the strip's left, each tab's width plus 15 apart.
    const double x0 = panel->tabButton("body")->getLoc().first;
    // Body is the leftmost tab in this window, so 68 is its width and the shield tab starts 83 to
    // its right.
    EXPECT_NEAR(panel->tabButton("shield")->getLoc().first - x0, 68 + 15, 0.5);
    savePanel(*panel, "window");
}

// The same shop is opened with the filter on and then off, so the setting alone accounts for the
// differences between the two panels.
TEST_F(ShopPanelTest, TheFilterLeavesOutWhatTheClassMayNotUse) {
    auto hero = currentHero("warrior");
    // A character's shop: a wizard's hat is the only head piece.
    auto shop = shopOf({{"potions", {{{"class", "healing_potion"}}}},
                        {"weapons", {{{"class", "staff"}}, {{"class", "dagger"}}}},
                        {"head", {{{"class", "wizard_hat"}}}},
                        {"pet", {{{"class", "war_dog"}}}},
                        {"articles", {{{"class", "torch"}}}}});
    auto panel = makeShopPanel(shop, hero);
    std::vector<std::string> ids;
    for (const auto& t : panel->valid_tabs)
        ids.push_back(t.id);
    // The head tab goes because its one piece is refused to a warrior. The weapons tab stays
    // because the dagger is still left in it.
    EXPECT_EQ(ids, (std::vector<std::string>{"potions", "weapons", "pet", "articles"}));
    // Four tabs fit the window of six, so the arrows are not made at all, and their getters give
    // null instead of a hidden button.
    EXPECT_FALSE(panel->previousCatButton());
    EXPECT_EQ(panel->catPage, 1);
    EXPECT_EQ(shownTabs(*panel), ids);
    panel->setSelectedTab("weapons");
    // The staff is missing from the entries themselves, not merely hidden in its slot, so the
    // dagger is the selected entry as soon as the tab opens.
    ASSERT_EQ(panel->entries().size(), 1u);
    EXPECT_EQ(selectedId(*panel), "dagger");

    // With the filter off the staff is listed, refused, with the classes that
    // may use it.
    panel->release(true);
    settingsSET(setting_keys::store_filter_canuse, 0, true);
    auto unfiltered = makeShopPanel(shop, hero);
    unfiltered->setSelectedTab("weapons");
    select(*unfiltered, "staff");
    // The staff is in the first row and the dagger in the second. The overlay marks the refused
    // item alone.
    EXPECT_TRUE(shown(unfiltered->slot(1).overlay));
    EXPECT_FALSE(shown(unfiltered->slot(2).overlay));
    EXPECT_EQ(textOf(unfiltered->detail().reason),
              Lang::text("Inventory", "cannot_buy_reasons", "hero_class_restriction"));
    EXPECT_TRUE(shown(unfiltered->detail().reason));
    EXPECT_FALSE(shown(unfiltered->buyButton()));
    // The loop below would pass on an empty list, so the pictures are first required to exist.
    EXPECT_FALSE(unfiltered->detail().pictos.empty());
    for (const auto& p : unfiltered->detail().pictos)
        EXPECT_TRUE(shown(p));
    savePanel(*unfiltered, "staff");
    select(*unfiltered, "dagger");
    // The pictures belong to the selected item. Going from the staff to the dagger must clear
    // them, or the staff's classes would stand beside an item the warrior may buy.
    EXPECT_TRUE(unfiltered->detail().pictos.empty());
    EXPECT_FALSE(shown(unfiltered->detail().reason));
    EXPECT_TRUE(shown(unfiltered->buyButton()));
}

// The number of pages is the number of entries divided by four, rounded up: four potions make one
// page and five make two.
TEST_F(ShopPanelTest, PagesWrapAndShowFourItemsEach) {
    auto hero = currentHero("warrior");
    Json potions = Json::array();
    for (const char* id : {"healing_potion", "clarity_potion", "strength_potion", "ironskin_potion",
                           "greater_healing_potion"})
        potions.push_back({{"class", id}});
    // A copy loses its fifth element, at index 4, so that the full list is still there for the
    // two-page panel below.
    Json four = potions;
    four.erase(4);
    auto panel = makeShopPanel(shopOf({{"potions", four}}), hero);
    EXPECT_EQ(panel->pageCount(), 1);
    EXPECT_FALSE(shown(panel->previousPageButton()));
    EXPECT_FALSE(shown(panel->pageLabel()));
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(shown(panel->slot(row).button));

    panel = makeShopPanel(shopOf({{"potions", potions}}), hero);
    EXPECT_EQ(panel->pageCount(), 2);
    EXPECT_TRUE(shown(panel->nextPageButton()));
    EXPECT_EQ(textOf(panel->pageLabel()), "Page 1 of 2");
    tap(panel->nextPageButton());
    EXPECT_EQ(panel->selectedTabPage, 2);
    EXPECT_EQ(textOf(panel->pageLabel()), "Page 2 of 2");
    EXPECT_TRUE(shown(panel->slot(1).button));
    // The fifth potion takes row 1 of the second page. Rows 2 to 4 were filled on the first page,
    // so their buttons and names both have to be hidden on the way.
    for (int row = 2; row <= 4; ++row) {
        EXPECT_FALSE(shown(panel->slot(row).button));
        EXPECT_FALSE(shown(panel->slot(row).name));
    }
    // Paging keeps the selection and its detail; its slot is lit only on
    // its own page.
    EXPECT_EQ(selectedId(*panel), "healing_potion");
    EXPECT_FALSE(panel->slot(1).button->selected);
    // An empty slot keeps the selection.
    panel->setSelectedSlot(3, 1);
    EXPECT_EQ(selectedId(*panel), "healing_potion");

    // Several pages (the warrior's weapons): previous on the first shows the
    // last, next on the last shows the first.
    auto village = makeShopPanel(Shop::fromAllItems(), hero);
    village->setSelectedTab("weapons");
    // Four pages mean 13 to 16 listed weapons. A change to the item definitions that leaves this
    // range breaks the number here without touching the wrapping, which needs the right last page
    // to be checked.
    ASSERT_EQ(village->pageCount(), 4);
    tap(village->previousPageButton());
    EXPECT_EQ(village->selectedTabPage, 4);
    tap(village->nextPageButton());
    EXPECT_EQ(village->selectedTabPage, 1);
}

TEST_F(ShopPanelTest, SlotsShowPricesPointsAndQuantities) {
    auto hero = currentHero("warrior");
    auto shop =
        shopOf({{"potions",
                 {{{"class", "healing_potion"}}, {{"class", "clarity_potion"}, {"quantity", 5}}}},
                {"spells", {{{"class", "fireball"}}}},
                {"weapons", {{{"class", "longsword"}}, {{"class", "throwing_knives"}}}},
                {"pet", {{{"class", "war_dog"}, {"num_defense", 12}}}}});
    auto panel = makeShopPanel(shop, hero);
    // Reads a row's badge as one string: the plain number, the number after "body ", or "none".
    // The plain badge is looked at first, so a row showing both would report that one.
    const auto badge = [&](int row) {
        const auto& s = panel->slot(row);
        if (shown(s.badge.text)) return textOf(s.badge.text);
        if (shown(s.bodyBadge.text)) return "body " + textOf(s.bodyBadge.text);
        return std::string("none");
    };
    // A purchase gives the units chosen when buying, each at the price shown:
    // the shop's own stack of five says nothing to the buyer.
    EXPECT_EQ(badge(1), "none");
    EXPECT_EQ(badge(2), "none");
    // The detail follows the same rule as the slot, so the potion with a stack of five is selected
    // to check it there too.
    panel->setSelectedSlot(2, 1);
    EXPECT_FALSE(shown(panel->detail().badge.text));
    EXPECT_FALSE(shown(panel->detail().bodyBadge.text));
    EXPECT_EQ(textOf(panel->slot(1).price), "25");
    EXPECT_EQ(textOf(panel->slot(1).name), "Healing Potion");
    panel->setSelectedTab("spells");
    // The points controls are looked up by field name with at(), which throws on a missing key. A
    // field the item lacks is therefore hidden, not absent.
    EXPECT_TRUE(shown(panel->slot(1).points.at("mind")));
    EXPECT_FALSE(shown(panel->slot(1).points.at("attack")));
    panel->setSelectedTab("weapons");
    EXPECT_EQ(badge(1), "none");
    // The shop's JSON gives no count for the knives, so the 20 comes from their item definition.
    // The longsword, with unlimited uses, has no badge.
    EXPECT_EQ(badge(2), "20");
    EXPECT_EQ(textOf(panel->slot(1).points.at("attack")), "+5");
    panel->setSelectedTab("pet");
    // The num_defense of 12 in the shop's JSON reaches the pet's badge, and it is shown as body
    // points instead of units.
    EXPECT_EQ(badge(1), "body 12");
    EXPECT_TRUE(shown(panel->detail().bodyBadge.text));
    EXPECT_EQ(textOf(panel->detail().bodyBadge.text), "12");
}

TEST_F(ShopPanelTest, TheDetailShowsWhatTheHeroAlreadyOwns) {
    auto hero = currentHero("warrior");
    // Ample gold keeps the price from being the reason for a refusal, so the one checked for the
    // longsword can only come from owning it.
    hero->gold = 5000;
    // One set with 7 uses left: the hero's badge must show 7, not the quantity of 1.
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 7}});
    give(*hero, "Weapon", "longsword");
    give(*hero, "Potion", "healing_potion", 3);
    auto shop = shopOf({{"potions", {{{"class", "healing_potion"}}}},
                        {"weapons", {{{"class", "longsword"}}, {{"class", "throwing_knives"}}}}});
    auto panel = makeShopPanel(shop, hero);
    // The panel opens on the healing potion, so the detail already counts the hero's three without
    // a selection.
    EXPECT_EQ(textOf(panel->detail().heroBadge.text), "3");
    EXPECT_TRUE(shown(panel->detail().heroBadge.text));
    EXPECT_EQ(textOf(panel->buyButton()->getLabel()), "Buy More");
    panel->setSelectedTab("weapons");
    select(*panel, "throwing_knives");
    EXPECT_TRUE(shown(panel->detail().heroBadge.text));
    EXPECT_EQ(textOf(panel->detail().heroBadge.text), "7");
    // A weapon with unlimited uses never shows the hero's badge (and the
    // hero's own unlimited copy refuses the purchase).
    select(*panel, "longsword");
    EXPECT_FALSE(shown(panel->detail().heroBadge.text));
    EXPECT_EQ(textOf(panel->detail().reason),
              Lang::text("Inventory", "cannot_buy_reasons", "already_own"));
    savePanel(*panel, "owned");
}

TEST_F(ShopPanelTest, UpdateAllKeepsTheShownTabAndReleaseIsOnce) {
    auto hero = currentHero("warrior");
    hero->gold = 100;
    auto panel = makeShopPanel(Shop::fromAllItems(), hero);
    panel->setSelectedTabPage(2);
    panel->setSelectedSlot(3, 1);
    const std::string chosen = selectedId(*panel);
    // The icon serves as a mark of identity: the same icon after updateAll means the entries were
    // kept, and a different one after updateSelectedKind means they were made again.
    const auto icon = panel->entries().front().icon;
    panel->updateAll();
    EXPECT_EQ(panel->selectedTabPage, 2);
    EXPECT_EQ(selectedId(*panel), chosen);
    EXPECT_EQ(panel->entries().front().icon, icon);
    // updateSelectedKind lists it again from the first page.
    panel->updateSelectedKind();
    EXPECT_EQ(panel->selectedTabPage, 1);
    EXPECT_NE(panel->entries().front().icon, icon);

    panel->release(true);
    EXPECT_TRUE(panel->released());
    panel->release(true);
    panel->updateAll();
    panel->updateSelectedKind();

    // A shop with nothing for the hero: no tab, made and released safely.
    auto nothing = makeShopPanel(shopOf({{"weapons", {{{"class", "staff"}}}}}), hero);
    // The staff is the shop's single item and the filter is on, so no tab is left. The calls below
    // then run with no tab, entry or selection, and each has to return quietly.
    EXPECT_TRUE(nothing->valid_tabs.empty());
    nothing->updateAll();
    nothing->updateSelectedKind();
    nothing->setSelectedCatPage(3);
    nothing->buySelected();
    nothing->release(false);
    // After release(true) the panel reports itself released at once. After release(false) the
    // check waits until three frames have run.
    runFrames(3);
    EXPECT_TRUE(nothing->released());
}

}  // namespace
}  // namespace cragholm

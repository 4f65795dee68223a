// Buying from the shop panel: the buy rules, the purchase through the buy
// button and the quantity popup, what the hero receives and pays, the
// reports, and the suggestion badges.
#include <gtest/gtest.h>

#include "shop_fixture.hpp"
#include "support/recording_analytics.hpp"
#include "ui/scenes/scenes_manager.hpp"

namespace cragholm {
namespace {

class ShopBuyingTest : public ::testing::Test, public test::ShopFixture {
  protected:
    std::shared_ptr<Hero> hero = currentHero("warrior");
    static long carriedQuantity(const Hero& h, const std::string& classId) {
        for (const auto& it : h.inventory)
            if (it->ent.classId == classId) return quantityOf(*it);
        return 0;
    }
    bool popupShown() { return static_cast<bool>(findNamed("btnBuy10")); }
};

TEST_F(ShopBuyingTest, TheBuyRulesInTheirOrder) {
    const auto verdict = [&](const std::string& cls, const std::string& id) {
        return checkCanBuy(*item(cls, id), *hero).reason;
    };
    hero->gold = 40;
    EXPECT_EQ(verdict("Weapon", "dagger"), "");  // the price equals the gold
    hero->gold = 39;
    EXPECT_EQ(verdict("Weapon", "dagger"), "need_gold");
    // The class rule comes before the price.
    EXPECT_EQ(verdict("Weapon", "archmage_staff"), "hero_class_restriction");
    hero->gold = 10000;
    EXPECT_EQ(verdict("Weapon", "staff"), "hero_class_restriction");

    // Buy more: a weapon or stack owned, and every armour.
    EXPECT_FALSE(checkCanBuy(*item("Weapon", "throwing_knives"), *hero).canBuyMore);
    EXPECT_TRUE(checkCanBuy(*item("Armor", "iron_helm"), *hero).canBuyMore);
    EXPECT_FALSE(checkCanBuy(*item("Potion", "healing_potion"), *hero).canBuyMore);
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 5}});
    give(*hero, "Potion", "healing_potion", 2);
    EXPECT_TRUE(checkCanBuy(*item("Weapon", "throwing_knives"), *hero).canBuyMore);
    EXPECT_TRUE(checkCanBuy(*item("Potion", "healing_potion"), *hero).canBuyMore);
    // An unlimited copy owned: refused, weapons and armour alike.
    give(*hero, "Weapon", "longsword");
    EXPECT_EQ(verdict("Weapon", "longsword"), "already_own");
    hero->inventory.push_back(item("Armor", "iron_helm"));
    EXPECT_EQ(verdict("Armor", "iron_helm"), "already_own");
    // The shop checks no weight: the heaviest piece is sold to a tired hero.
    hero->stamina = 0;
    EXPECT_EQ(verdict("Armor", "plate_armor"), "");
}

TEST_F(ShopBuyingTest, TooLittleGoldHidesTheBuyButtonAndLaysTheOverlay) {
    hero->gold = 39;
    auto panel = makeShopPanel(shopOf({{"weapons", {{{"class", "dagger"}}}}}), hero);
    EXPECT_FALSE(shown(panel->buyButton()));
    EXPECT_TRUE(shown(panel->slot(1).overlay));
    EXPECT_EQ(textOf(panel->detail().reason),
              Lang::text("Inventory", "cannot_buy_reasons", "need_gold"));
    panel->buySelected();
    EXPECT_EQ(hero->gold, 39);
    EXPECT_TRUE(hero->inventory.empty());

    hero->gold = 40;
    panel->updateSelectedKind();
    ASSERT_TRUE(shown(panel->buyButton()));
    EXPECT_FALSE(shown(panel->slot(1).overlay));
    EXPECT_EQ(textOf(panel->buyButton()->getLabel()), "Buy");
    tap(panel->buyButton());
    EXPECT_EQ(hero->gold, 0);
    ASSERT_EQ(hero->inventory.size(), 1u);
    EXPECT_EQ(hero->inventory[0]->ent.classId, "dagger");
    // A fresh instance, never the shop's own.
    EXPECT_NE(hero->inventory[0], panel->entries()[0].item);
    EXPECT_EQ(reports, (std::vector<std::string>{"info", "purchased dagger"}));
    // The verdicts are taken again: the hero cannot pay another.
    EXPECT_TRUE(shown(panel->slot(1).overlay));
}

TEST_F(ShopBuyingTest, TenPotionsAreBoughtOnlyWithGoldForTen) {
    hero->gold = 149;
    auto shop = shopOf({{"spells", {{{"class", "magic_missile"}}}}});
    auto panel = makeShopPanel(shop, hero);
    ASSERT_EQ(panel->selectedTabId, "spells");  // a spell at 15
    tap(panel->buyButton());
    ASSERT_TRUE(popupShown());
    // Ten are not offered: the button does not take a press.
    EXPECT_FALSE(named<TLButton>("btnBuy10")->enabled);
    EXPECT_TRUE(named<TLButton>("btnBuy1")->enabled);
    tapNamed("btnBuy10");
    EXPECT_TRUE(popupShown());
    tapNamed("btnClose");
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(hero->gold, 149);
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_TRUE(reports.empty());

    hero->gold = 150;
    tap(panel->buyButton());
    EXPECT_TRUE(named<TLButton>("btnBuy10")->enabled);
    tapNamed("btnBuy10");
    EXPECT_EQ(hero->gold, 0);
    EXPECT_EQ(carriedQuantity(*hero, "magic_missile"), 10);
    EXPECT_EQ(reports, (std::vector<std::string>{"info", "purchased magic_missile"}));
}

TEST_F(ShopBuyingTest, OneTenOrATypedQuantityJoinTheHerosStack) {
    hero->gold = 1000;
    give(*hero, "Potion", "healing_potion", 2);
    auto panel = makeShopPanel(shopOf({{"potions", {{{"class", "healing_potion"}}}}}), hero);
    EXPECT_EQ(textOf(panel->buyButton()->getLabel()), "Buy More");
    tap(panel->buyButton());
    // The name stands apart, so no language needs its plural.
    EXPECT_EQ(textOf("message"), "Healing Potion: how many do you want to buy?");
    tapNamed("btnBuy1");
    EXPECT_EQ(carriedQuantity(*hero, "healing_potion"), 3);
    EXPECT_EQ(hero->gold, 1000 - 25);
    tap(panel->buyButton());
    tapNamed("btnBuy10");
    EXPECT_EQ(carriedQuantity(*hero, "healing_potion"), 13);
    EXPECT_EQ(hero->gold, 975 - 250);
    tap(panel->buyButton());
    tapNamed("btnBuyQ");
    type("7");
    tapNamed("btnDone");
    EXPECT_EQ(carriedQuantity(*hero, "healing_potion"), 20);
    EXPECT_EQ(hero->gold, 725 - 175);
    EXPECT_EQ(hero->inventory.size(), 1u);
    // The hero's badge follows.
    EXPECT_EQ(textOf(panel->detail().heroBadge.text), "20");

    // Closing the popup, typing nothing or 0, buys nothing.
    tap(panel->buyButton());
    tapNamed("btnClose");
    tap(panel->buyButton());
    key(SDLK_ESCAPE);
    tap(panel->buyButton());
    tapNamed("btnBuyQ");
    tapNamed("btnDone");
    tap(panel->buyButton());
    tapNamed("btnBuyQ");
    type("0");
    tapNamed("btnDone");
    EXPECT_TRUE(scenesOnScreen() == std::vector<std::string>{host->id()});
    EXPECT_EQ(carriedQuantity(*hero, "healing_potion"), 20);
    EXPECT_EQ(hero->gold, 550);
}

TEST_F(ShopBuyingTest, AShopStackBoughtOnceGivesOneUnitAtItsUnitPrice) {
    hero->gold = 1000;
    // The character sells its potions and torches shown by 5.
    auto panel =
        makeShopPanel(shopOf({{"potions", {{{"class", "healing_potion"}, {"quantity", 5}}}},
                              {"articles", {{{"class", "torch"}, {"quantity", 5}}}}}),
                      hero);
    tap(panel->buyButton());
    tapNamed("btnBuy1");
    EXPECT_EQ(carriedQuantity(*hero, "healing_potion"), 1);
    EXPECT_EQ(hero->gold, 1000 - 25);
    tap(panel->buyButton());
    tapNamed("btnBuy10");
    EXPECT_EQ(carriedQuantity(*hero, "healing_potion"), 11);
    EXPECT_EQ(hero->gold, 975 - 250);
    // Articles are bought one at a time, without the popup.
    panel->setSelectedTab("articles");
    tap(panel->buyButton());
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(carriedQuantity(*hero, "torch"), 1);
    EXPECT_EQ(hero->gold, 725 - 5);
    tap(panel->buyButton());
    EXPECT_EQ(carriedQuantity(*hero, "torch"), 2);
    // The shop's own item is never changed.
    EXPECT_EQ(quantityOf(*panel->entries()[0].item), 5);
}

TEST_F(ShopBuyingTest, WeaponsAndArmourMergeOrAreWorn) {
    hero->gold = 10000;
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 5}});
    auto panel = makeShopPanel(shopOf({{"weapons", {{{"class", "throwing_knives"}}}},
                                       {"head", {{{"class", "iron_helm"}}}},
                                       {"body", {{{"class", "plate_armor"}}}}}),
                               hero);
    EXPECT_EQ(textOf(panel->buyButton()->getLabel()), "Buy More");
    tap(panel->buyButton());
    ASSERT_EQ(hero->inventory.size(), 1u);
    EXPECT_EQ(item_facts::charges(*hero->inventory[0]), 25);
    EXPECT_EQ(hero->gold, 10000 - 60);
    // An armour of a kind not worn: "buy more", then worn.
    panel->setSelectedTab("head");
    EXPECT_EQ(textOf(panel->buyButton()->getLabel()), "Buy More");
    tap(panel->buyButton());
    ASSERT_TRUE(hero->armors.count("head"));
    EXPECT_EQ(hero->armors.at("head")->ent.classId, "iron_helm");
    // A worn piece is not a carried one: a second helm is carried, and
    // then refused, the hero's inventory holding an unlimited copy.
    EXPECT_EQ(textOf(panel->buyButton()->getLabel()), "Buy More");
    tap(panel->buyButton());
    ASSERT_EQ(hero->inventory.size(), 2u);
    EXPECT_EQ(hero->inventory[1]->ent.classId, "iron_helm");
    EXPECT_FALSE(shown(panel->buyButton()));
    EXPECT_EQ(textOf(panel->detail().reason),
              Lang::text("Inventory", "cannot_buy_reasons", "already_own"));
    // Weight is no limit: the plate armour goes to a hero without stamina,
    // who cannot wear it yet.
    hero->stamina = 0;
    panel->setSelectedTab("body");
    tap(panel->buyButton());
    EXPECT_EQ(hero->armors.at("body")->ent.classId, "plate_armor");
    EXPECT_EQ(reports.size(), 8u);
}

TEST_F(ShopBuyingTest, ARefusedItemCostsNothing) {
    hero->gold = 1000;
    auto panel = makeShopPanel(shopOf({{"weapons", {{{"class", "longsword"}}}}}), hero);
    ASSERT_TRUE(shown(panel->buyButton()));
    // The hero gets one elsewhere; the panel is not told.
    give(*hero, "Weapon", "longsword");
    panel->doPurchaseItem(1);
    EXPECT_EQ(hero->gold, 1000);
    EXPECT_EQ(hero->inventory.size(), 1u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ShopBuyingTest, SuggestedItemsWearABadgeAndEveryPurchaseIsAnAcceptedResponse) {
    test::ActiveAnalytics analytics;
    hero->gold = 1000;
    auto panel = makeShopPanel(shopOf({{"potions", {{{"class", "healing_potion"}}}},
                                       {"weapons", {{{"class", "dagger"}}, {{"class", "mace"}}}}}),
                               hero);
    EXPECT_FALSE(panel->hasItemSuggestions());
    panel->updateSuggestions({});
    EXPECT_FALSE(panel->hasItemSuggestions());

    Analytics::Suggestion potion;
    potion.entity = item("Potion", "healing_potion");
    potion.suggestion_id = "s-1";
    Analytics::Suggestion none;  // no entity: skipped
    none.suggestion_id = "s-2";
    panel->setSelectedTab("weapons");
    panel->updateSuggestions({potion, none});
    EXPECT_TRUE(panel->hasItemSuggestions());
    EXPECT_EQ(panel->items_suggestions_by_itemId.size(), 1u);
    EXPECT_TRUE(panel->items_suggestions_by_itemId.count("Potion:common/healing_potion"));
    // The first visible tab is selected again, showing the badge at once.
    EXPECT_EQ(panel->selectedTabId, "potions");
    EXPECT_TRUE(shown(panel->slot(1).suggestion));
    panel->setSelectedTab("weapons");
    EXPECT_FALSE(shown(panel->slot(1).suggestion));
    tap(panel->buyButton());  // a dagger: no suggestion
    panel->setSelectedTab("potions");
    for (int i = 0; i < 2; ++i) {
        tap(panel->buyButton());
        tapNamed("btnBuy1");
    }
    std::vector<std::string> responses;
    for (const auto& c : analytics.clients.calls)
        if (c.rfind("onSuggestionResponse", 0) == 0) responses.push_back(c);
    EXPECT_EQ(responses, (std::vector<std::string>{"onSuggestionResponse s-1 yes",
                                                   "onSuggestionResponse s-1 yes"}));
    EXPECT_TRUE(shown(panel->slot(1).suggestion));
    // An empty list keeps them.
    panel->updateSuggestions({});
    EXPECT_TRUE(panel->hasItemSuggestions());
    savePanel(*panel, "badge");
}

TEST_F(ShopBuyingTest, AfterAPurchaseTheSamePlaceOfTheShownPageIsSelected) {
    hero->gold = 100000;
    Json weapons = Json::array();
    for (const char* id : {"dagger", "short_sword", "mace", "spear", "crossbow", "longsword"})
        weapons.push_back({{"class", id}});
    auto panel = makeShopPanel(shopOf({{"weapons", weapons}}), hero);
    panel->setSelectedSlot(3, 1);
    const std::string bought = selectedId(*panel);
    // Paged away from the item: the same place on the page shown is chosen.
    panel->setSelectedTabPage(2);
    tap(panel->buyButton());
    EXPECT_EQ(hero->inventory.back()->ent.classId, bought);
    EXPECT_EQ(panel->selectedTabPage, 2);
    // Page 2 has nothing at row 3: the old selection stays.
    EXPECT_EQ(selectedId(*panel), bought);
    panel->setSelectedSlot(2, 1);
    const std::string second = selectedId(*panel);
    tap(panel->buyButton());
    EXPECT_EQ(selectedId(*panel), second);
    EXPECT_TRUE(panel->slot(2).button->selected);
}

}  // namespace
}  // namespace cragholm

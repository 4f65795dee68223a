// The analytics facade: silent on the desktop; on a phone, the records it
// hands the two services and the shop suggestions it makes entities of.
#include <gtest/gtest.h>

#include "analytics/analytics.hpp"
#include "support/recording_analytics.hpp"
#include "support/world/hero_fixture.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

class AnalyticsTest : public ::testing::Test, public test::HeroFixture {
  protected:
    AnalyticsTest() {
        // These values come back in the records the tests compare: the 120 gold as the currencies,
        // permadeath as the number 1, and the two names as "common/knight" and "common/crypt".
        hero = newHero("knight");
        hero->gold = 120;
        hero->permadeath = true;
        dungeon = Dungeon::create("crypt", "common");
    }
    std::shared_ptr<Hero> hero;
    std::unique_ptr<Dungeon> dungeon;
};

TEST_F(AnalyticsTest, OnTheDesktopNothingIsSentAndSuggestionsAreEmptyAtOnce) {
    test::RecordingAnalytics clients;
    // Both ports are replaced, so the static calls below go through the desktop facade, and
    // whatever it let through would show up in the recording clients.
    host::ScopedPort<Analytics::Clients> port(clients);
    Analytics::Facade desktop;  // made as the program makes it
    host::ScopedPort<Analytics::Facade> facade(desktop);
    EXPECT_FALSE(desktop.USE_ANALYTICS);
    EXPECT_TRUE(log.contains("Analytics are not supported on this platform"));

    Analytics::startSession();
    Analytics::onScreenChanged("village", "open", hero.get());
    Analytics::onItemAction(item("Weapon", "sword").get(), "inventory", "buy", hero.get());
    Analytics::onDungeonResult(hero.get(), dungeon.get(), "exit");
    Analytics::onHeroChange("load", hero.get());
    Analytics::onSettingsChanged("lang", "fr");
    Analytics::endSession();
    // Left unset on purpose: if the callback did not run inside getSuggestions, the comparison
    // with 0 would fail, so a late answer is told apart from an empty list.
    std::optional<std::size_t> offered;
    Analytics::getSuggestions("suggestion.shop", [&](auto list) { offered = list.size(); });
    EXPECT_EQ(offered, 0u);
    EXPECT_TRUE(clients.calls.empty());
    EXPECT_TRUE(clients.events.empty());
    EXPECT_TRUE(clients.actions.empty());
    EXPECT_TRUE(clients.changes.empty());
    // The answer to a suggestion is passed on everywhere (none exists here).
    Analytics::onSuggestionResponse("s1", true);
    EXPECT_EQ(clients.calls, (std::vector<std::string>{"onSuggestionResponse s1 yes"}));
}

TEST_F(AnalyticsTest, AtStartBothServicesGetTheirKeys) {
    test::ActiveAnalytics phone;
    config().Sogamo = {"android-key", "ios-key", "ipad-key", "", ""};
    config().Apsalar = {"event-key", "secret", ""};
    settingsSET(setting_keys::UDID, "device-7", true);
    // iOS appears twice, so it is isIPad that decides between "ios-key" and "ipad-key". The event
    // service gets the same key in each of the three passes.
    for (auto [brand, iPad, key] :
         {std::tuple{"Android", false, "android-key"}, std::tuple{"iOS", false, "ios-key"},
          std::tuple{"iOS", true, "ipad-key"}}) {
        // The client keeps recording across passes; without the clearing, the second pass would
        // compare four calls with the two it expects.
        phone.clients.calls.clear();
        config().environment.osBrand = brand;
        config().isIPad = iPad;
        Analytics::startSession();
        EXPECT_EQ(
            phone.clients.calls,
            (std::vector<std::string>{"startEvents event-key", std::string("startPlayerSession ") +
                                                                   key + " device-7 live"}));
    }
    // The settings store's reports (from the phone apps) now reach the event
    // service.
    config().isDevice = true;
    Analytics::onSettingsChanged("sound", "disabled");
    ASSERT_EQ(phone.clients.events.size(), 1u);
    EXPECT_EQ(phone.clients.events[0].first, "settings.sound");
    EXPECT_EQ(phone.clients.events[0].second, (Json{{"value", "disabled"}}));
    // The sender is set through a free function, not held by the fixture, so it is taken out here
    // before the phone's clients go away at the end of the test.
    Analytics::setEventSender(nullptr);
}

TEST_F(AnalyticsTest, ScreensReportOpeningToBothAndClosingToThePlayerService) {
    test::ActiveAnalytics phone;
    // The package argument is reported by itself: "north" becomes "package", while "dungeon" still
    // names the dungeon's own "common/crypt".
    Analytics::onScreenChanged("selectdungeon", "open", hero.get(), dungeon.get(), nullptr,
                               "north");
    ASSERT_EQ(phone.clients.events.size(), 1u);
    EXPECT_EQ(phone.clients.events[0].first, "open.selectdungeon");
    EXPECT_EQ(phone.clients.events[0].second, (Json{{"hero", "common/knight"},
                                                    {"hero_style", hero->game_style},
                                                    {"hero_permadeath", 1},
                                                    {"monsters_possessed", 0},
                                                    {"dungeon", "common/crypt"},
                                                    {"package", "north"}}));
    Analytics::onScreenChanged("settings", "close");
    // Still the one event from the opening: the close adds a record to the actions alone, which is
    // why there are two of those.
    EXPECT_EQ(phone.clients.events.size(), 1u);
    ASSERT_EQ(phone.clients.actions.size(), 2u);
    const auto& closing = phone.clients.actions[1];
    EXPECT_EQ(closing.type, "close");
    EXPECT_EQ(closing.description, "settings");
    EXPECT_TRUE(closing.success);
    // No hero: only the two flags, and no currencies.
    EXPECT_EQ(closing.attributes, (Json{{"permadeath", 0}, {"monsters_possessed", 0}}));
    EXPECT_EQ(closing.currencies, Json::object());
    // The first action is the opening, which had a hero: its currencies are the gold set in the
    // constructor, in contrast to the empty object of the closing.
    EXPECT_EQ(phone.clients.actions[0].currencies, (Json{{"gold", 120}}));
    EXPECT_EQ(phone.clients.actions[0].attributes["class"], "common/knight");
}

TEST_F(AnalyticsTest, ItemActionsListTheHerosItemsAndWhatWasBought) {
    test::ActiveAnalytics phone;
    auto sword = item("Weapon", "sword");  // 5 charges
    auto axe = item("Weapon", "axe");      // unlimited
    auto helmet = item("Armor", "helmet");
    auto toolkit = item("Article", "toolkit", Json{{"quantity", 4}});
    // The set-up separates the lists: the sword is both carried and held, the toolkit only
    // carried, the helmet only worn, and the axe neither. The worn armour must therefore turn up
    // in the inventory list too, after the carried items.
    hero->inventory = {sword, toolkit};
    hero->selectedWeapon = sword;
    hero->armors = {{"head", helmet}};

    Analytics::onItemAction(sword.get(), "inventory", "buy", hero.get(), dungeon.get());
    Analytics::onItemAction(toolkit.get(), "inventory", "sell", hero.get());
    Analytics::onItemAction(axe.get(), "fight", "use", hero.get());
    ASSERT_EQ(phone.clients.changes.size(), 3u);
    const auto& bought = phone.clients.changes[0];
    EXPECT_EQ(bought.bought, (std::vector<std::string>{"Weapon:common/sword"}));
    // The quantity depends on the item: the sword counts its 5 charges, while the toolkit further
    // down counts its quantity of 4.
    EXPECT_EQ(bought.boughtQuantities, (std::vector<double>{5}));
    // The bought fields are optional, so this must hold before the price is read. Each price is an
    // object of currencies, one per bought item.
    ASSERT_TRUE(bought.boughtPrices);
    EXPECT_EQ((*bought.boughtPrices)[0], (Json{{"gold", 100}}));
    EXPECT_EQ(bought.itemsInUse,
              (std::vector<std::string>{"Weapon:common/sword", "Armor:common/helmet"}));
    EXPECT_EQ(bought.itemsInInventory,
              (std::vector<std::string>{"Weapon:common/sword", "Article:common/toolkit",
                                        "Armor:common/helmet"}));
    // A sale fills the same field as a purchase, with a positive 4.
    EXPECT_EQ(phone.clients.changes[1].boughtQuantities, (std::vector<double>{4}));
    // A use leaves the bought fields unset, which is not the same as sending empty lists.
    EXPECT_FALSE(phone.clients.changes[2].bought);
    EXPECT_FALSE(phone.clients.changes[2].boughtQuantities);
    EXPECT_EQ(phone.clients.events[0].first, "inventory.item.buy");
    EXPECT_EQ(phone.clients.events[0].second["class"], "Weapon");
    EXPECT_EQ(phone.clients.events[0].second["id"], "common/sword");
    EXPECT_EQ(phone.clients.events[2].first, "fight.item.use");

    // Without a held weapon only the worn armour is in use.
    hero->selectedWeapon = nullptr;
    // This is the fourth item action, hence index 3 below. The sword is still in the inventory, so
    // its absence from the list shows that carrying a weapon does not count as using it.
    Analytics::onItemAction(helmet.get(), "inventory", "chest_in", hero.get());
    EXPECT_EQ(phone.clients.changes[3].itemsInUse,
              (std::vector<std::string>{"Armor:common/helmet"}));
}

TEST_F(AnalyticsTest, ResultsAndHeroChanges) {
    test::ActiveAnalytics phone;
    auto monster = item("Weapon", "dagger");  // any entity stands for the monster
    Analytics::onFightResult(hero.get(), dungeon.get(), monster.get(), "hero.dead");
    Analytics::onDungeonResult(hero.get(), dungeon.get(), "dungeon.completed");
    Analytics::onHeroChange("create", hero.get());
    // Three calls give three events but two outcomes: a hero change is no game result and reaches
    // the event service without one.
    ASSERT_EQ(phone.clients.outcomes.size(), 2u);
    EXPECT_EQ(phone.clients.outcomes[0].gameType, "fight");
    EXPECT_EQ(phone.clients.outcomes[0].opponentKind, "Weapon");
    EXPECT_EQ(phone.clients.outcomes[0].opponentId, "common/dagger");
    EXPECT_EQ(phone.clients.outcomes[1].gameType, "dungeon");
    // A dungeon result has no opponent kind, yet the dungeon's reference takes the place of the
    // opponent's id.
    EXPECT_FALSE(phone.clients.outcomes[1].opponentKind);
    EXPECT_EQ(phone.clients.outcomes[1].opponentId, "common/crypt");
    EXPECT_EQ(phone.clients.events[0].first, "fight.result");
    EXPECT_EQ(phone.clients.events[0].second["monster"], "common/dagger");
    EXPECT_EQ(phone.clients.events[1].second["result"], "dungeon.completed");
    EXPECT_EQ(phone.clients.events[2].first, "hero.create");
}

TEST_F(AnalyticsTest, SuggestionsBecomeEntitiesAndBadOnesAreLeftOut) {
    test::ActiveAnalytics phone;
    // Each row is an id, a reference of the form class:package/name, and a quantity. Four of the
    // six references fail, each at a different point, and the entries around them must survive in
    // order.
    phone.clients.suggestions = {
        {"s1", "Weapon:common/sword", 0},    // offered once
        {"s2", "Weapon:common", 2},          // no "/"
        {"s3", "Potion:common/", 1},         // no class id
        {"s4", "Weapon:common/nothing", 1},  // no such definition
        {"s5", "Article:common/toolkit", 3}, {"s6", "no reference", 1},
    };
    std::vector<Analytics::Suggestion> got;
    // The recording client answers before getSuggestions returns, so the list can be checked on
    // the next lines; the callback writes into a local of this test.
    Analytics::getSuggestions("suggestion.shop", [&](auto list) { got = std::move(list); });
    EXPECT_EQ(phone.clients.calls, (std::vector<std::string>{"getSuggestions suggestion.shop"}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].suggestion_id, "s1");
    // The offered quantity of 0 is raised to 1, while the 3 of "s5" below is kept as it is.
    EXPECT_EQ(got[0].quantity, 1);
    // "Weapon:common/sword" is cut at the colon and at the slash into these three parts; the
    // entity made from them carries the last two joined again as its id.
    EXPECT_EQ(got[0].entityClassId, "Weapon");
    EXPECT_EQ(got[0].entityPackage, "common");
    EXPECT_EQ(got[0].entityClassName, "sword");
    ASSERT_TRUE(got[0].entity);
    EXPECT_EQ(got[0].entity->ent.entityId, "common/sword");
    EXPECT_FALSE(got[0].followed);
    EXPECT_EQ(got[1].suggestion_id, "s5");
    EXPECT_EQ(got[1].quantity, 3);
}

}  // namespace
}  // namespace cragholm

// The inventory screen, opened as the village and the dungeon open it (over
// a host scene standing in for them) and played through its tabs, keys and
// panels: selling, repairing, buying and using, with what it reports to the
// analytics facade and to its caller.
#include <gtest/gtest.h>

#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/item_screens.hpp"
#include "hero_ui/panel_text.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "shop_fixture.hpp"
#include "support/recording_analytics.hpp"
#include "support/ui/page_checks.hpp"
#include "ui/scenes/scenes_manager.hpp"

namespace cragholm {
namespace {

// Drives the real screen with taps, key presses and elapsed time, then compares what the hero, the
// scene registry, the save requests and the recorded events hold. A test opens the scene through
// open(), acts on the panels the scene exposes, and closes it, which adds one bool to completed:
// true if something changed, false if not. Which tabs exist, and what the digit keys do, follows
// from the shop and canRepair arguments. The hero starts with 1000 gold unless a test sets another
// sum, so expected totals are worked out from there.
class InventorySceneTest : public ::testing::Test, public test::ShopFixture {
  protected:
    test::ActiveAnalytics analytics;
    std::shared_ptr<Hero> hero = currentHero("warrior");
    std::vector<bool> completed;
    // Held by the fixture because open() passes on only a raw pointer, so the quest has to outlive
    // the screen that uses it.
    std::unique_ptr<Dungeon> dungeon;

    InventorySceneTest() {
        useGameArt();
        hero->gold = 1000;
    }
    // Opens it through the item screens record, as the callers do.
    std::shared_ptr<InventoryScene> open(Dungeon* d, const std::string& tab,
                                         std::shared_ptr<Shop> shop, bool canRepair,
                                         std::shared_ptr<HeroShopPanel> panel = nullptr) {
        // The callback writes to completed through this, so the scene must not report after the
        // fixture has gone.
        itemScreens().loadInventoryScene(
            d, hero, tab, std::move(shop), canRepair,
            [this](bool updated) { completed.push_back(updated); }, std::move(panel));
        // The loader's result is not used. The scene is looked up in the registry instead, so a
        // screen that failed to open comes back as null and stops the test at its ASSERT_TRUE(s).
        return screen();
    }
    // Tells the inventory scene from the host by casting each record's owner. Once the screen has
    // closed no owner matches and the result is null, which the tests use as proof that it left.
    std::shared_ptr<InventoryScene> screen() const {
        for (const auto& id : scenesOnScreen()) {
            const auto& record = ScenesManager::registry().scenes.at(id);
            if (auto s = std::dynamic_pointer_cast<InventoryScene>(record.owner)) return s;
        }
        return nullptr;
    }
    // Matches at the start of the name only, and longer names count too: "open.inventory" also
    // collects "open.inventory.inventory". To count one exact event, filter the result again.
    std::vector<std::string> events(const std::string& prefix = "") const {
        std::vector<std::string> names;
        for (const auto& [name, params] : analytics.clients.events)
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        return names;
    }
    // The layers the scene draws, in order. The tests read it to see which tab's layer is
    // attached, not just which tab is said to be selected.
    std::vector<std::string> renderTable(const InventoryScene& s) const {
        return ScenesManager::registry().scenes.at(s.id()).renderTable;
    }
    // SDL key codes of printable characters equal their character values, so a digit can be cast
    // directly. Escape goes through key() with its SDL name.
    void pressKey(char c) { key(static_cast<SDL_Keycode>(c)); }
    std::shared_ptr<Shop> villageShop() { return Shop::fromAllItems(); }
};

// With neither a shop nor repairs there is only one screen tab and no tab buttons, so the digit
// keys are free to choose the item tabs inside the inventory panel.
TEST_F(InventorySceneTest, FromTheDungeonKeysPickTheInventoryTabs) {
    dungeon = quest();
    auto s = open(dungeon.get(), "inventory", nullptr, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(topScene(), s->id());
    EXPECT_EQ(s->selectedTab(), "inventory");
    EXPECT_FALSE(findNamed("tab_inventory"));
    EXPECT_FALSE(s->repairInventory());
    EXPECT_FALSE(s->shopPanel());
    EXPECT_EQ(s->inventory()->mode(), "drop");
    // The scene's own layer comes first, then the layer of the selected tab.
    EXPECT_EQ(renderTable(*s), (std::vector<std::string>{s->id(), s->id() + "inventory"}));
    // Keys without a tab of their own lead to the potions. 'x' is pressed while the armors show
    // and '9' while the weapons show, so a handler that merely ignored them would fail here.
    const std::pair<char, const char*> keys[] = {
        {'2', "spells"},  {'3', "weapons"}, {'4', "articles"}, {'5', "armors"},
        {'x', "potions"}, {'3', "weapons"}, {'9', "potions"}};
    for (const auto& [c, tab] : keys) {
        pressKey(c);
        EXPECT_EQ(s->inventory()->selectedTabId, tab) << c;
        EXPECT_EQ(s->inventory()->selectedTabPage, 1);
    }
    // Seven key presses later there are still just two "open." events: changing the item tab
    // inside the panel is not reported as opening anything.
    EXPECT_EQ(events("open."),
              (std::vector<std::string>{"open.inventory", "open.inventory.inventory"}));
    // Closing without any action: false, and the host is back on top.
    tapNamed("btnClose");
    EXPECT_EQ(completed, std::vector<bool>{false});
    EXPECT_EQ(topScene(), host->id());
    EXPECT_FALSE(screen());
    // The panels go 0.1 s later.
    auto panel = s->inventory();
    EXPECT_FALSE(panel);  // handed over to the clean-up
    // Long enough to pass the delayed clean-up, so the second closeScreen() meets a scene whose
    // panels are already gone. It must not call the callback again.
    runSeconds(0.2);
    s->closeScreen();  // closed already: nothing happens
    EXPECT_EQ(completed.size(), 1u);
    const auto opened = events("open.inventory");
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "open.inventory"), 1);
}

// The shop panel here belongs to the caller: it sits on the host's layer and has the host's
// callbacks. The screen borrows it, redirects its reports while open, and must hand it back usable
// on closing.
TEST_F(InventorySceneTest, TheVillageShopButtonOpensThreeTabsOnTheShop) {
    auto shop = villageShop();
    // The village's own panel, lent to the screen.
    auto layer = ScenesManager::registerLayerForScene(host->id(), host->id() + "shop");
    ASSERT_TRUE(layer);
    std::vector<std::string> villageReports;
    HeroInventoryCallbacks villageCallbacks;
    villageCallbacks.onHeroInfoUpdated = [&](HeroPanel*) { villageReports.push_back("info"); };
    auto panel =
        UIHeroShop::create(InventoryScene::shopPanelTop(), -1, getSceneParams(), shop, hero,
                           nullptr, host->id() + "shop", 1, villageCallbacks, host->id());
    auto s = open(nullptr, "shop", shop, true, panel);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shopPanel(), panel);
    EXPECT_EQ(s->selectedTab(), "shop");
    // The borrowed panel stays on the host's layer, so the second entry carries the host's id. A
    // panel the screen makes itself would be on s->id() + "shop".
    EXPECT_EQ(renderTable(*s), (std::vector<std::string>{s->id(), host->id() + "shop"}));
    EXPECT_TRUE(named<TLButton>("tab_shop")->selected);
    EXPECT_EQ(s->inventory()->mode(), "sell");
    EXPECT_EQ(s->repairInventory()->mode(), "repair");
    // The tab buttons from the status bar's left, 168 apart.
    const double barLeft = s->heroInfo()->left;
    EXPECT_NEAR(named<TLButton>("tab_inventory")->getLoc().first - 74, barLeft, 0.5);
    EXPECT_NEAR(named<TLButton>("tab_repair")->getLoc().first - 74, barLeft + 168, 0.5);
    // Third in the row, so two steps of 168 from the bar: 336. Without the repair tab the shop
    // button moves up to the second place.
    EXPECT_NEAR(named<TLButton>("tab_shop")->getLoc().first - 51, barLeft + 336, 0.5);

    pressKey('1');
    EXPECT_EQ(s->selectedTab(), "inventory");
    pressKey('2');
    EXPECT_EQ(s->selectedTab(), "repair");
    EXPECT_EQ(renderTable(*s), (std::vector<std::string>{s->id(), s->id() + "repair"}));
    // With screen tabs present, a digit that has no tab leaves the selection alone, unlike in the
    // dungeon, where it falls back to the potions.
    pressKey('4');
    EXPECT_EQ(s->selectedTab(), "repair");
    tapNamed("tab_shop");
    EXPECT_EQ(s->selectedTab(), "shop");
    // Selecting the tab shown reports nothing.
    const auto before = events("open.").size();
    // Both ways of selecting are tried, since the key and the button could each report a repeated
    // selection.
    pressKey('3');
    tapNamed("tab_shop");
    EXPECT_EQ(events("open.").size(), before);

    // A purchase reports to the screen, not to the village.
    tap(panel->buyButton());
    tapNamed("btnBuy1");
    EXPECT_TRUE(villageReports.empty());
    EXPECT_EQ(events("inventory.item."), std::vector<std::string>{"inventory.item.buy"});
    // Only the screen and the host remain, so the purchase popup has closed by itself.
    EXPECT_EQ(scenesOnScreen(), (std::vector<std::string>{s->id(), host->id()}));
    tapNamed("btnClose");
    EXPECT_EQ(completed, std::vector<bool>{true});
    // The panel is the village's again: its record and its layer.
    EXPECT_FALSE(panel->released());
    EXPECT_EQ(ScenesManager::getLayer(host->id(), host->id() + "shop"), layer->layer);
    // Waits past the delayed clean-up: a borrowed panel wrongly put in that queue would still look
    // alive right after the close.
    runSeconds(0.2);
    EXPECT_FALSE(panel->released());
    // A purchase made after the close must reach the village's callback exactly once, which shows
    // that the original callbacks were put back.
    panel->updateSelectedKind();
    panel->setSelectedTab("weapons");
    panel->buySelected();
    EXPECT_EQ(villageReports, std::vector<std::string>{"info"});
    // Closing the screen did not release the borrowed panel, so its owner does it here, before the
    // locals that its callback refers to go out of scope.
    panel->release(true);
}

// Follows one hero through a sale, a giveaway and a repair, with the gold and the events checked
// after each, so the steps depend on their order.
TEST_F(InventorySceneTest, TheVillageInventoryButtonSellsAndRepairs) {
    auto shop = villageShop();
    give(*hero, "Potion", "healing_potion", 1);
    give(*hero, "Article", "hermits_amulet", 1);  // priced 0
    hero->selectedWeapon = give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 3}});
    auto s = open(nullptr, "sell", shop, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->selectedTab(), "inventory");
    EXPECT_TRUE(s->shopPanel());  // its own
    EXPECT_EQ(s->equipment()->mode(), "sell");
    // Selling the potion (18 gold).
    tap(s->inventory()->actionButton());
    tapNamed("btn1");
    EXPECT_EQ(hero->gold, 1018);
    // Giving away an item priced 0 is reported as a drop.
    tap(s->inventory()->tabButton("articles"));
    tap(s->inventory()->actionButton());
    tapNamed("btn1");
    EXPECT_EQ(events("inventory.item."),
              (std::vector<std::string>{"inventory.item.sell", "inventory.item.drop"}));
    // The potion and the amulet are gone, and the knives are the one item left.
    EXPECT_TRUE(hero->inventory.size() == 1u);

    // Repairing the knives on the repair tab through the blacksmith.
    tapNamed("tab_repair");
    // The action button works on the tab shown, so the test must stop if the repair panel did not
    // open on the weapons.
    ASSERT_EQ(s->repairInventory()->selectedTabId, "weapons");
    tap(s->repairInventory()->actionButton());
    EXPECT_EQ(blacksmithItems, std::vector<std::string>{"throwing_knives"});
    // The repair takes the knives from 3 charges to 13 and costs 5 gold: 1018 - 5 = 1013.
    EXPECT_EQ(item_facts::charges(*hero->selectedWeapon), 13);
    EXPECT_EQ(hero->gold, 1018 - 5);
    EXPECT_EQ(events("inventory.item.").back(), "inventory.item.repair");
    // The first pair shows the new charges too.
    EXPECT_EQ(textOf(s->equipment()->slot("weapon").badge.text), "13");
    saveScreen("repair");
    pressKey('1');
    saveScreen("inventory");
    key(SDLK_ESCAPE);
    EXPECT_EQ(completed, std::vector<bool>{true});
    EXPECT_EQ(events("open.").front(), "open.inventory");
}

TEST_F(InventorySceneTest, InTheVillageEveryChangeIsSavedAndInAQuestItIsQuickSaved) {
    give(*hero, "Potion", "healing_potion", 4);
    auto s = open(nullptr, "sell", villageShop(), true);
    ASSERT_TRUE(s);
    // A stack of several potions brings up a popup with btnOne. The very last potion, sold as a
    // single item, is confirmed with btn1 instead, so this helper works only while two or more are
    // left.
    const auto sellOnePotion = [&] {
        tap(s->inventory()->actionButton());
        tapNamed("btnOne");
    };
    sellOnePotion();
    EXPECT_EQ(saves, std::vector<std::string>{"hero"});
    // A sale while that save waits goes into it (the file is written as the
    // hero is when it runs); the next one after it asks again.
    sellOnePotion();
    EXPECT_EQ(saves.size(), 1u);
    // Save callbacks are collected and run by hand, so the test decides how long a save stays
    // waiting. Three sales thus make two requests: the second sale joins the first save, the third
    // comes after it.
    pendingSaves.at(0)(true);
    sellOnePotion();
    EXPECT_EQ(saves.size(), 2u);
    EXPECT_EQ(hero->gold, 1000 + 3 * 18);
    tapNamed("btnClose");
    // Finishes the second save too. Were it still waiting, a wrong hero save during the quest
    // could be merged into it, and the count of 2 below would prove nothing.
    pendingSaves.at(1)(true);

    // In a quest the hero's file keeps the hero as he was before it, and
    // each change goes to the quest's quick-save at once.
    dungeon = quest();
    std::vector<std::size_t> quicksaved;  // the hero's item count at each request
    dungeon->quicksaveWriter = [&](Dungeon&) { quicksaved.push_back(hero->inventory.size()); };
    s = open(dungeon.get(), "inventory", nullptr, false);  // the last potion left
    tap(s->inventory()->actionButton());
    tapNamed("btn1");
    EXPECT_TRUE(hero->inventory.empty());
    EXPECT_EQ(saves.size(), 2u);
    ASSERT_FALSE(quicksaved.empty());
    // The item count at the last request is 0, so that request came after the item had been
    // removed. A request made too early would have recorded 1.
    EXPECT_EQ(quicksaved.back(), 0u);
    tapNamed("btnClose");
    EXPECT_EQ(completed, (std::vector<bool>{true, true}));
}

TEST_F(InventorySceneTest, ACharactersShopHasTheInventoryAndShopTabs) {
    dungeon = quest();
    auto shop = shopOf({{"potions", {{{"class", "healing_potion"}}}},
                        {"weapons", {{{"class", "staff"}}, {{"class", "dagger"}}}}});
    auto s = open(dungeon.get(), "shop", shop, false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->selectedTab(), "shop");
    EXPECT_FALSE(findNamed("tab_repair"));
    // With no repair tab the shop button takes the second place, one step of 168 from the bar.
    EXPECT_NEAR(named<TLButton>("tab_shop")->getLoc().first - 51, s->heroInfo()->left + 168, 0.5);
    EXPECT_EQ(renderTable(*s), (std::vector<std::string>{s->id(), s->id() + "shop"}));
    pressKey('1');
    EXPECT_EQ(s->selectedTab(), "inventory");
    // The keys keep their numbers when a tab is absent: '2' would be the repair tab and does
    // nothing, and the shop still answers to '3'.
    pressKey('2');
    EXPECT_EQ(s->selectedTab(), "inventory");
    pressKey('3');
    EXPECT_EQ(s->selectedTab(), "shop");
    // Buying the potion refreshes the inventory panel (with a reset).
    tap(s->shopPanel()->buyButton());
    tapNamed("btnBuy10");
    ASSERT_EQ(s->inventory()->entries().size(), 1u);
    EXPECT_EQ(s->inventory()->entries()[0].item->ent.classId, "healing_potion");
    // The purchase costs 250, so 1000 becomes 750. The status bar keeps its own copy of the gold,
    // which has to follow.
    EXPECT_EQ(hero->gold, 750);
    EXPECT_EQ(s->heroInfo()->backup.gold, 750);
    savePanel(*s->shopPanel(), "shop");
    tapNamed("btnClose");
    EXPECT_EQ(completed, std::vector<bool>{true});
    runSeconds(0.2);
}

// A start tab is a wish, not a command: an unsuitable one gives the inventory. Here the repair tab
// does exist, yet the screen still does not start on it.
TEST_F(InventorySceneTest, AskingForTheRepairTabOpensOnTheInventory) {
    auto s = open(nullptr, "repair", nullptr, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->selectedTab(), "inventory");
    EXPECT_TRUE(findNamed("tab_repair"));
    EXPECT_FALSE(findNamed("tab_shop"));
    // Without a shop the "shop" start is the inventory tab too.
    tapNamed("btnClose");
    s = open(nullptr, "shop", nullptr, false);
    EXPECT_EQ(s->selectedTab(), "inventory");
    tapNamed("btnClose");
    EXPECT_EQ(completed, (std::vector<bool>{false, false}));
}

// The cast takes 2 mana, from 5 to 3, and raises the body above 3. The 0.8 seconds let the cast
// get under way, and runUntil then waits for the mana to drop.
TEST_F(InventorySceneTest, ASpellCastHereCostsItsManaAfterItsEffect) {
    hero->mana = 5;
    hero->mana_max = 10;
    hero->mind = 5;
    hero->body = 3;
    give(*hero, "Spell", "heal", 1);
    auto s = open(nullptr, "inventory", nullptr, false);
    ASSERT_TRUE(s);
    pressKey('2');
    ASSERT_TRUE(shown(s->inventory()->useButton()));
    tap(s->inventory()->useButton());
    runSeconds(0.8);
    // The effect plays before the spell applies.
    ASSERT_TRUE(runUntil([&] { return hero->mana == 3; }, 900));
    EXPECT_GT(hero->body, 3);
    EXPECT_EQ(events("inventory.item."), std::vector<std::string>{"inventory.item.use"});
    EXPECT_EQ(s->heroInfo()->backup.mana, 3);
    tapNamed("btnClose");
    EXPECT_EQ(completed, std::vector<bool>{true});
}

// Closes the screen 0.8 seconds into the cast, before the spell has applied. The close must report
// false, and the hero must keep both values.
TEST_F(InventorySceneTest, ASpellWhoseEffectEndsAfterTheCloseAppliesNothing) {
    hero->mana = 5;
    hero->mind = 5;
    hero->body = 3;
    give(*hero, "Spell", "heal", 1);
    auto s = open(nullptr, "inventory", nullptr, false);
    pressKey('2');
    tap(s->inventory()->useButton());
    runSeconds(0.8);
    key(SDLK_ESCAPE);
    EXPECT_EQ(completed, std::vector<bool>{false});
    // Runs on well after the close, so that an effect callback arriving late would show up as
    // changed mana or body.
    runSeconds(5);
    EXPECT_EQ(hero->body, 3);
    EXPECT_EQ(hero->mana, 5);
}

TEST_F(InventorySceneTest, TheShopScreenInEveryLanguage) {
    for (const char* code : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        useLanguage(code);
        // The entity classes are registered anew after each language change and before the screen
        // opens, so the panels are built from classes set up under that language.
        GameEntityMgr::reset();
        registerHeroClass();
        registerItemClasses();
        auto s = open(nullptr, "shop", villageShop(), true);
        ASSERT_TRUE(s);
        auto& panel = *s->shopPanel();
        for (const auto& t : panel.valid_tabs)
            EXPECT_TRUE(panel.tabButton(t.id)) << code << " " << t.id;
        EXPECT_EQ(test::labelsOnTheRivets(s->id()), std::vector<std::string>{}) << code;
        for (const auto& t : panel.valid_tabs) {
            panel.setSelectedTab(t.id);
            for (const auto& e : panel.entries()) {
                // Row and column count within one page, so the entry's page has to be showing
                // before its slot is selected.
                if (e.page != panel.selectedTabPage) panel.setSelectedTabPage(e.page);
                panel.setSelectedSlot(e.row, e.col);
                for (const auto& node : panel.UI->labels) {
                    auto text = std::dynamic_pointer_cast<TLText>(node);
                    // Empty and hidden texts are passed over, since nothing of them can overflow
                    // on screen.
                    if (!text || text->getText().empty() || !shown(text)) continue;
                    EXPECT_TRUE(panel_text::fits(*text, 3)) << code << ": " << text->getText();
                }
                for (const auto& group : panel.UI->groups)
                    for (const auto& node : group.second) {
                        auto text = std::dynamic_pointer_cast<TLText>(node);
                        if (!text || text->getText().empty() || !shown(text)) continue;
                        EXPECT_TRUE(panel_text::fits(*text, 1)) << code << ": " << text->getText();
                    }
                // The button is not shown for every item, so its label is measured only when the
                // player could see it.
                if (shown(panel.buyButton())) {
                    EXPECT_TRUE(panel_text::fits(*panel.buyButton()->getLabel(), 1))
                        << code << ": " << panel.buyButton()->getLabel()->getText();
                }
            }
        }
        for (const char* tab : {"tab_inventory", "tab_repair", "tab_shop"}) {
            auto button = named<TLButton>(tab);
            ASSERT_TRUE(button);
            EXPECT_TRUE(panel_text::fits(*button->getLabel(), 1))
                << code << ": " << button->getLabel()->getText();
        }
        panel.setSelectedTab("weapons");
        panel.setSelectedSlot(2, 1);
        saveScreen(code);
        // The screen is closed and its clean-up run before the next round, which opens a new one
        // in the next language.
        tapNamed("btnClose");
        runSeconds(0.2);
    }
}

TEST_F(InventorySceneTest, TheShopPanelGolden) {
    hero->gold = 300;
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 7}});
    auto shop = shopOf({{"weapons",
                         {{{"class", "dagger"}},
                          {{"class", "throwing_knives"}},
                          {{"class", "staff"}},
                          {{"class", "warhammer"}},
                          {{"class", "longsword"}}}},
                        {"potions", {{{"class", "healing_potion"}, {"quantity", 5}}}},
                        {"pet", {{{"class", "war_dog"}}}}});
    // Set before the screen opens, so that a value left over from elsewhere cannot change the
    // picture.
    settingsSET(setting_keys::store_filter_canuse, 0, true);
    auto s = open(nullptr, "shop", shop, false);
    auto& panel = *s->shopPanel();
    panel.setSelectedTab("weapons");
    panel.setSelectedSlot(2, 1);
    // One frame has to pass for the selection to be drawn before the panel's area is cut out.
    runFrames(1);
    EXPECT_TRUE(test::matchesPicture(*crop({panel.top, panel.left, panel.width, panel.height}),
                                     test::kHeroUiFixtures, "shop_panel.png", 24, 400));
    saveScreen();
}

}  // namespace
}  // namespace cragholm

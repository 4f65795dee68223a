// The chest screen, opened through the item screens record from a scene
// standing in for the village (which opens it once the hero completed the
// quests that unlock the chest, and saves the chest and the hero when it
// reports a change), and played through both panels, the keys, its picture
// and its texts in the eight languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "chest_fixture.hpp"
#include "hero_ui/chest/inventory_chest_scene.hpp"
#include "hero_ui/item_screens.hpp"
#include "hero_ui/panel_text.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/recording_analytics.hpp"
#include "support/ui/pixel_check.hpp"
#include "ui/scenes/scenes_manager.hpp"

namespace cragholm {
namespace {

// Stands in for the village: its chest button opens the chest screen once
// enough quests are completed, over a chest read from its file (an empty one
// without a file), and writes the chest and the hero back on a change.
class VillageStandIn : public Scene {
  public:
    explicit VillageStandIn(std::string heroFile) : Scene(options()), heroFile_(heroFile) {}
    std::vector<std::string> events;

    // The chest is read from its file on each press, so a second opening shows what the last save
    // left and not an object kept from before. A locked press returns before any file is touched.
    void pressChest() {
        auto hero = session().hero;
        // size() counts the entries whatever value they hold. It is cast to a signed type so that
        // a signed threshold would not be converted to unsigned in the comparison.
        if (static_cast<long long>(hero->dungeons_completed.size()) <
            config().minCompletedDungeonsToUnlockChest) {
            events.push_back("locked");
            return;
        }
        auto chest = HeroChest::restoreFromFile(config().heroChestFilename);
        if (!chest) chest = HeroChest::create();
        // Kept so that tests can compare it with the chest in the panel and read its gold after a
        // move.
        chest_ = chest;
        // The callback holds hero and chest by shared pointer, so both live until the screen
        // reports. It holds the village by a plain pointer, so the village must outlive the
        // screen.
        itemScreens().loadInventoryChestScene(hero, chest, [this, hero, chest](bool updated) {
            events.push_back(updated ? "closed updated" : "closed");
            // The event is recorded before this return, so a close without a change still shows up
            // in events while neither file is written.
            if (!updated) return;
            EXPECT_TRUE(chest->saveToFile(config().heroChestFilename));
            EXPECT_TRUE(hero->saveToFile(heroFile_));
        });
    }
    std::shared_ptr<HeroChest> chest_;

  protected:
    void build() override {}

  private:
    // Static because it runs as an argument of the base constructor, before the members of this
    // class exist.
    static Options options() {
        Options o;
        o.baseName = "VillageStandIn";
        o.exclusive = true;
        return o;
    }
    std::string heroFile_;
};

// The base classes are built before the members, so home is ready when heroFile is derived from
// it. Members are then built in the order they are declared, so heroFile must stay above village,
// which takes it as an argument.
class ChestSceneTest : public ::testing::Test, public test::ChestFixture {
  protected:
    test::ActiveAnalytics analytics;
    std::shared_ptr<Hero> hero = currentHero("warrior");
    std::string heroFile = home / "hero.json";
    std::shared_ptr<VillageStandIn> village = Scene::open<VillageStandIn>(heroFile);

    // Three completed quests are just enough to unlock the chest: the first test erases one and
    // finds it locked. The 80 gold is the start for the sums in the gold test.
    ChestSceneTest() {
        useGameArt();
        hero->gold = 80;
        for (const char* quest : {"crypt", "mine", "tower"})
            hero->dungeons_completed[quest] = 1;
    }
    // A chest file as an earlier hero left it.
    void writeChest(long long gold, const std::vector<std::pair<std::string, std::string>>& items,
                    long quantity = 5) {
        // The one quantity is passed on for each item of the list. With the default of 5 a potion
        // is a stack, so moving it opens the quantity popup.
        auto c = HeroChest::create();
        c->gold = gold;
        for (const auto& [cls, id] : items)
            store(*c, cls, id, quantity);
        // A failed ASSERT leaves only this helper. The test is marked as failed, but its body goes
        // on.
        ASSERT_TRUE(c->saveToFile(config().heroChestFilename));
    }
    // Gives the first chest screen among the scenes shown, or null when there is none, so tests
    // also use it to check that nothing opened.
    std::shared_ptr<InventoryChestScene> screen() const {
        for (const auto& id : scenesOnScreen()) {
            const auto& record = ScenesManager::registry().scenes.at(id);
            // The cast gives null for a scene of another type, such as the village, and the search
            // goes on.
            if (auto s = std::dynamic_pointer_cast<InventoryChestScene>(record.owner)) return s;
        }
        return nullptr;
    }
    // Searching backwards from position 0 can match only at the start of the name, so
    // "inventory.item." does not pick up "open.inventorychest". The names keep the order in which
    // they were recorded.
    std::vector<std::string> eventNames(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& [name, params] : analytics.clients.events)
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        return names;
    }
    static Json fileJson(const std::string& path) {
        std::ifstream in(path);
        // With exceptions turned off, a missing or broken file gives a discarded value and not a
        // throw, and is_object() is false for it.
        return Json::parse(in, nullptr, false);
    }
};

TEST_F(ChestSceneTest, TheChestOpensOnlyOnceTheQuestsThatUnlockItAreDone) {
    // Two quests remain, one short of the number needed.
    hero->dungeons_completed.erase("tower");
    village->pressChest();
    EXPECT_EQ(village->events, std::vector<std::string>{"locked"});
    EXPECT_FALSE(screen());
    // The third quest unlocks it.
    hero->dungeons_completed["tower"] = 1;
    village->pressChest();
    auto s = screen();
    ASSERT_TRUE(s);
    EXPECT_EQ(topScene(), s->id());
    EXPECT_EQ(s->id().rfind("InventoryChest", 0), 0u);
    EXPECT_EQ(s->HeroInventory()->mode(), "chest_in");
    // The pointers are equal: the panel works on the village's own chest, so the village saves the
    // moves without copying anything back.
    EXPECT_EQ(s->HeroInventoryChest()->chest(), village->chest_);
    EXPECT_TRUE(findNamed("bg"));
    // Closing without a move: false, nothing written, the village on top.
    tapNamed("btnClose");
    EXPECT_EQ(village->events, (std::vector<std::string>{"locked", "closed"}));
    EXPECT_EQ(topScene(), village->id());
    EXPECT_FALSE(std::filesystem::exists(config().heroChestFilename));
    EXPECT_FALSE(std::filesystem::exists(heroFile));
    // The test still holds the scene through s, but its panels are gone, so the getter gives null.
    EXPECT_TRUE(s->HeroInventoryChest() == nullptr);
    s->closeScreen();  // closed already: nothing happens
    EXPECT_EQ(village->events.size(), 2u);
    // The chest was pressed twice, but the locked press opened nothing and so recorded no event.
    EXPECT_EQ(eventNames("open.inventorychest").size(), 1u);
    std::vector<std::string> actions;
    for (const auto& a : analytics.clients.actions)
        if (a.description == "inventorychest") actions.push_back(a.type);
    EXPECT_EQ(actions, (std::vector<std::string>{"open", "close"}));
}

TEST_F(ChestSceneTest, APotionOutAndBackKeepsBothPanelsInStepAndSavesWholeFiles) {
    // The potions go from 5 in the chest to 4 with one carried, and back to 5. The dagger then
    // leaves for good.
    writeChest(0, {{"Potion", "healing_potion"}, {"Weapon", "dagger"}});
    village->pressChest();
    auto s = screen();
    ASSERT_TRUE(s);
    // These references are good only while the screen is open, so they are not used after
    // btnClose.
    auto& chestPanel = *s->HeroInventoryChest();
    auto& inventory = *s->HeroInventory();
    // The inventory is turned away from the potions first. Otherwise the tab check after the move
    // would pass even if the move did not switch tabs.
    tap(inventory.tabButton("weapons"));
    // One potion out: the inventory panel shows the potions tab with it.
    tap(chestPanel.moveButton());
    tapNamed("btnOne");
    EXPECT_EQ(inventory.selectedTabId, "potions");
    ASSERT_EQ(inventory.entries().size(), 1u);
    EXPECT_EQ(inventory.entries()[0].item->ent.classId, "healing_potion");
    EXPECT_TRUE(s->heroUpdated());
    // Both files are asked for at once, one save at a time.
    EXPECT_EQ(saves, std::vector<std::string>{"hero+chest"});
    // Answering the first save lets the next one start. The potion going back in then asks for the
    // second, which stays unanswered to the end of the test.
    pendingSaves.at(0)(true);
    // And back in: the chest panel shows the potions tab with 5 again.
    tap(chestPanel.tabButton("weapons"));
    // A single potion moves at once, so no popup has to be answered here.
    tap(inventory.actionButton());
    EXPECT_EQ(chestPanel.selectedTabId, "potions");
    ASSERT_EQ(chestPanel.entries().size(), 1u);
    EXPECT_EQ(quantityOf(*chestPanel.entries()[0].item), 5);
    EXPECT_TRUE(inventory.entries().empty());
    // The dagger out: the inventory panel turns to its weapons.
    tap(chestPanel.tabButton("weapons"));
    tap(chestPanel.moveButton());
    EXPECT_EQ(inventory.selectedTabId, "weapons");
    EXPECT_EQ(eventNames("inventory.item."),
              (std::vector<std::string>{"inventory.item.chest_out", "inventory.item.chest_in",
                                        "inventory.item.chest_out"}));
    EXPECT_EQ(saves.size(), 2u);  // the second waits: the dagger goes into it
    // The second save is still pending, yet the files are complete, because the village writes
    // both itself when the screen reports the change.
    tapNamed("btnClose");
    EXPECT_EQ(village->events, std::vector<std::string>{"closed updated"});
    // Both files whole, read back as they were left.
    auto saved = HeroChest::fromJSONFile(config().heroChestFilename);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->potions.size(), 1u);
    EXPECT_EQ(quantityOf(*saved->potions[0]), 5);
    EXPECT_TRUE(saved->weapons.empty());
    EXPECT_FALSE(std::filesystem::exists(config().heroChestFilename + ".tmp"));
    const Json heroJson = fileJson(heroFile);
    ASSERT_TRUE(heroJson.is_object());
    // The whole text is searched, so the potion may not remain in any part of the hero's file.
    EXPECT_EQ(heroJson.dump().find("healing_potion"), std::string::npos);
    EXPECT_NE(heroJson.dump().find("dagger"), std::string::npos);
}

TEST_F(ChestSceneTest, GoldMovesBothWaysWithinWhatTheGiverHolds) {
    writeChest(100, {});
    village->pressChest();
    auto s = screen();
    ASSERT_TRUE(s);
    auto& chestPanel = *s->HeroInventoryChest();
    auto& inventory = *s->HeroInventory();
    // Out: 130 typed, capped at the chest's 100.
    tap(chestPanel.goldButton());
    type("130");
    tapNamed("btnDone");
    EXPECT_EQ(village->chest_->gold, 0);
    // The hero had 80 and gets the 100 the chest held, not the 130 typed.
    EXPECT_EQ(hero->gold, 180);
    EXPECT_EQ(textOf(chestPanel.goldText()), "0");
    EXPECT_EQ(textOf(inventory.goldText()), "180");
    // The status bar keeps its own copy of the gold, which must follow each move as the two panels
    // do.
    EXPECT_EQ(s->HeroInfo()->backup.gold, 180);
    EXPECT_FALSE(shown(chestPanel.goldButton()));
    // In: 999 typed, capped at the hero's 180; the chest button comes back.
    tap(inventory.goldButton());
    type("999");
    tapNamed("btnDone");
    EXPECT_EQ(hero->gold, 0);
    EXPECT_EQ(village->chest_->gold, 180);
    EXPECT_EQ(textOf(chestPanel.goldText()), "180");
    EXPECT_TRUE(shown(chestPanel.goldButton()));
    EXPECT_EQ(s->HeroInfo()->backup.gold, 0);
    // Never negative on either side, whatever is asked of the chest.
    EXPECT_EQ(village->chest_->takeGold(*hero, -50), 0);
    // The hero has no gold left at this point, so asking for 10 moves nothing.
    EXPECT_EQ(village->chest_->putGold(*hero, 10), 0);
    key(SDLK_ESCAPE);
    EXPECT_EQ(village->events, std::vector<std::string>{"closed updated"});
    const Json saved = fileJson(config().heroChestFilename);
    // The fallback of -1 tells a missing field from a stored 0, which matters for the hero's file,
    // where 0 is the expected value.
    EXPECT_EQ(saved.value("gold", -1), 180);
    EXPECT_EQ(fileJson(heroFile).value("gold", -1), 0);
}

TEST_F(ChestSceneTest, BackClosesAnOpenPopupFirst) {
    writeChest(0, {{"Potion", "healing_potion"}});
    village->pressChest();
    auto s = screen();
    ASSERT_TRUE(s);
    tap(s->HeroInventoryChest()->moveButton());
    EXPECT_EQ(topScene().rfind("PopupDropItem", 0), 0u);
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), s->id());
    // The popup took the first Escape, so the village has heard nothing yet. The second closes the
    // screen, and as nothing was moved it reports no update.
    EXPECT_TRUE(village->events.empty());
    key(SDLK_ESCAPE);
    EXPECT_EQ(village->events, std::vector<std::string>{"closed"});
    EXPECT_EQ(topScene(), village->id());
}

TEST_F(ChestSceneTest, LowMemoryDropsTheBackgroundAndSteamMovesTheCloseButton) {
    config().low_memory = true;
    config().isSteam = true;
    village->pressChest();
    ASSERT_TRUE(screen());
    EXPECT_FALSE(findNamed("bg"));
    auto close = named<TLButton>("btnClose");
    ASSERT_TRUE(close);
    const SceneParams scene = getSceneParams();
    const double w = UIUtils::action_btn_info().at("close").width;
    const double h = UIUtils::action_btn_info().at("close").height;
    // The location is the button's centre, so a button flush with the right edge has it half a
    // width further in, and one flush with the top half a height further down.
    EXPECT_NEAR(close->getLoc().first, scene.left + scene.width - w / 2, 0.5);
    EXPECT_NEAR(close->getLoc().second, scene.top + h / 2, 0.5);
    tapNamed("btnClose");
    // Both settings go back before the second opening, so the same test covers the usual layout as
    // well.
    config().low_memory = false;
    config().isSteam = false;
    village->pressChest();
    auto s = screen();
    close = named<TLButton>("btnClose");
    const auto& bar = *s->HeroInfo();
    EXPECT_NEAR(close->getLoc().first, bar.left + bar.width - w / 2, 0.5);
    // The centre less half the height is the button's top edge. It must lie below the bottom of
    // the status bar, with half a pixel allowed for rounding.
    EXPECT_GT(close->getLoc().second - h / 2, bar.top + bar.height - 0.5);
}

TEST_F(ChestSceneTest, TheChestScreenGolden) {
    writeChest(250, {{"Potion", "healing_potion"}, {"Potion", "greater_healing_potion"}});
    give(*hero, "Weapon", "throwing_knives", 1, {{"num_attack", 7}});
    give(*hero, "Potion", "healing_potion", 2);
    village->pressChest();
    auto s = screen();
    ASSERT_TRUE(s);
    // A frame is run so that the screen is drawn before its picture is cropped.
    runFrames(1);
    // The column of the three parts, from the status bar to the inventory panel.
    const SceneParams scene = getSceneParams();
    const auto& panel = *s->HeroInventoryChest();
    EXPECT_TRUE(test::matchesPicture(*crop({scene.top, panel.left, panel.width, scene.height}),
                                     test::kHeroUiFixtures, "chest_screen.png", 24, 600));
    saveScreen();
}

TEST_F(ChestSceneTest, TheChestScreenInEveryLanguage) {
    writeChest(250, {{"Potion", "healing_potion"},
                     {"Spell", "heal"},
                     {"Weapon", "staff"},
                     {"Weapon", "longsword"},
                     {"Article", "ruby"},
                     {"Armor", "iron_helm"},
                     {"Armor", "war_dog"}});
    give(*hero, "Armor", "iron_helm");
    for (const char* code : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        useLanguage(code);
        // The entity classes are reset and registered again after the language is switched, and
        // before the village reads the chest, so that its items are made from the new
        // registrations.
        GameEntityMgr::reset();
        registerHeroClass();
        registerItemClasses();
        village->pressChest();
        auto s = screen();
        ASSERT_TRUE(s) << code;
        auto& panel = *s->HeroInventoryChest();
        for (const auto& tab : HeroInventoryChestPanel::tabs_order()) {
            ASSERT_TRUE(panel.tabButton(tab)) << code << " " << tab;
            panel.setSelectedTab(tab);
            for (const auto& e : panel.entries()) {
                panel.setSelectedSlot(e.row, e.col);
                for (const auto& node : panel.UI->labels) {
                    auto text = std::dynamic_pointer_cast<TLText>(node);
                    // Labels may hold nodes that are not texts. Empty and hidden texts are passed
                    // over, since they take no room on the screen.
                    if (!text || text->getText().empty() || !shown(text)) continue;
                    // The description may take 4 lines, the name and the reason 2, and the other
                    // labels must fit on one.
                    const int lines = text == panel.detail().description ? 4
                                      : text == panel.detail().name || text == panel.detail().reason
                                          ? 2
                                          : 1;
                    EXPECT_TRUE(panel_text::fits(*text, lines)) << code << ": " << text->getText();
                }
            }
        }
        for (const auto& button : {panel.moveButton(), panel.goldButton()}) {
            ASSERT_TRUE(button);
            EXPECT_TRUE(panel_text::fits(*button->getLabel(), 1))
                << code << ": " << button->getLabel()->getText();
        }
        // The picture is saved from the same tab in each language, so the pictures can be compared
        // with one another.
        panel.setSelectedTab("weapons");
        saveScreen(code);
        tapNamed("btnClose");
        runSeconds(0.2);
    }
}

}  // namespace
}  // namespace cragholm

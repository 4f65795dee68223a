// What the player did in the village and at the end of a quest is in the
// files a frame or two after it, read back as a restarted game reads them:
// the quest's outcome while its results show, and every purchase, sale,
// repair, upgrade and chest move while its screen is still open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "entities/registry/item_components.hpp"
#include "hero_ui/chest/inventory_chest_scene.hpp"
#include "hero_ui/chest/ui_hero_inventory_chest.hpp"
#include "hero_ui/hero_panel_services.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/failing_writes.hpp"
#include "village/hero_panel_screens.hpp"
#include "village/hub_fixture.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/quest/dungeon.hpp"
#include "world/quest/quicksave.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

// Makes the hero gain, spend or move things and then reads his file back while the screen that
// caused the change is still open. Each test notes the state before, acts through keys and taps,
// runs two frames and compares a freshly restored hero with the live one in the session. Quests
// end as soon as a result is written into the scene's state and the scene is cleared, in that
// order. The quick-save is the other half of the contract: it must last until the outcome is in
// the hero's file, and go after that.
class VillageSavesTest : public ::testing::Test, public test::HubFixture {
  protected:
    HeroPanelServices services;
    // Declared after services because members are built in this order and destroyed in reverse:
    // the port refers to the object above and must not outlive it.
    host::ScopedPort<HeroPanelServices> servicesPort{services};

    // The body runs after the members are built, so the services port is already in place when the
    // screens are installed.
    VillageSavesTest() { installHeroPanelScreens(); }

    std::shared_ptr<Hero> openWithHero(const std::string& classId = "warrior") {
        auto hero = savedHero(classId, "Alda");
        settingsSET(setting_keys::hero, *hero->saveId);
        loadVillageScene();
        settle();
        EXPECT_EQ(topScene(), "Village");
        return session().hero;
    }
    // The hero as a restarted game reads it from its file.
    std::shared_ptr<Hero> heroOnDisk() const {
        return Hero::restoreFromFile(heroFile(*session().hero));
    }
    // Adds up quantities, not entries: stacks of 3 and 2 potions count as 5. An item without a
    // quantity, such as a weapon may be, counts as 1.
    static int countOf(const Hero& hero, const std::string& classId) {
        int n = 0;
        for (const auto& item : hero.inventory)
            if (item->ent.classId == classId)
                n += item->inventoryItem() ? static_cast<int>(item->inventoryItem()->quantity) : 1;
        return n;
    }
    std::shared_ptr<DungeonScene> dungeonScene() const {
        for (const auto& [id, record] : ScenesManager::registry().scenes)
            if (auto d = std::dynamic_pointer_cast<DungeonScene>(record.owner)) return d;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> sceneOf() const {
        // The first scene of the wanted type, or null when none is registered, so callers assert
        // on the result before using it.
        for (const auto& [id, record] : ScenesManager::registry().scenes)
            if (auto s = std::dynamic_pointer_cast<T>(record.owner)) return s;
        return nullptr;
    }
    // Starts the first quest and has it give the hero 67 gold, two potions
    // and a bone club, and hurt him; its quick-save is written.
    DungeonScene& playAQuestThatGivesThings() {
        key(SDLK_q);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this helper
        // has to return a reference.
        EXPECT_TRUE(runUntil([&] { return dungeonScene() && !VillageHub::current(); }));
        // The quick-save has to exist before the quest ends; otherwise the later checks that it is
        // gone would pass without proving anything.
        runUntil([] { return fs::exists(config().quicksaveFilename); });
        auto scene = dungeonScene();
        Hero& hero = *session().hero;
        hero.gold += 67;
        hero.addToInventory("Potion", item("Potion", "healing_potion", Json{{"quantity", 2}}));
        hero.addToInventory("Weapon", item("Weapon", "bone_club"));
        // The completion is counted by hand, since the quest is cut short and not played to its
        // end.
        hero.dungeons_completed[scene->state().dungeon.dungeonId] += 1;
        hero.body = 2;
        scene->state().dungeon.stats.gold = 67;
        return *scene;
    }
    void endQuest(DungeonScene& scene, const std::string& result) {
        scene.state().dungeonResult = result;
        scene.clearScene();
        runSeconds(0.3);
    }
    void tap(const std::shared_ptr<TLButton>& button) {
        // A failure here leaves the helper and not the test, but it does keep a null button from
        // being used below.
        ASSERT_TRUE(button);
        const auto [x, y] = button->getLoc();
        drive.tap(x, y);
    }
};

TEST_F(VillageSavesTest, ACompletedQuestIsInTheFilesWhileItsResultsShow) {
    auto hero = openWithHero();
    const long long gold = hero->gold;
    // Counted beforehand because a new hero may already carry potions; the test expects two more
    // than this, not two in all.
    const int potions = countOf(*hero, "healing_potion");
    DungeonScene& scene = playAQuestThatGivesThings();
    const std::string questId = scene.state().dungeon.dungeonId;
    endQuest(scene, "dungeon.completed");
    ASSERT_EQ(topScene(), "DungeonStats");
    runFrames(2);
    // Killed here, the next start finds the quest's outcome.
    auto saved = heroOnDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->gold, gold + 67);
    EXPECT_EQ(countOf(*saved, "healing_potion"), potions + 2);
    EXPECT_EQ(countOf(*saved, "bone_club"), 1);
    EXPECT_EQ(saved->dungeons_completed[questId], 1);
    EXPECT_EQ(saved->stats.gold, 67);
    EXPECT_EQ(saved->body, saved->body_max);
    auto stats = loadJSONFile(config().playerStatsFilename);
    ASSERT_TRUE(stats);
    EXPECT_EQ(number((*stats)["gold"]), 67);
    // A quick-save left beside the saved outcome would let a quest that is already finished be
    // resumed at the next start.
    EXPECT_FALSE(fs::exists(config().quicksaveFilename));
    EXPECT_TRUE(log.contains("Village> The quest's outcome is saved with the hero"));
}

TEST_F(VillageSavesTest, AFailedSaveOfTheOutcomeKeepsTheQuickSaveUntilASaveSucceeds) {
    auto hero = openWithHero();
    const long long gold = hero->gold;
    DungeonScene& scene = playAQuestThatGivesThings();
    {
        // The port replaces the file system for this block alone. Paths containing "/heroes/" fail
        // to write while reading still works, so heroOnDisk can show the old gold. At the closing
        // brace the port goes before the disk it refers to.
        test::FailingWrites disk;
        host::ScopedPort<host::FileSystem> port{disk};
        disk.failing.push_back("/heroes/");
        endQuest(scene, "dungeon.completed");
        ASSERT_EQ(topScene(), "DungeonStats");
        runFrames(2);
        // The quest can still be resumed from its quick-save.
        EXPECT_TRUE(fs::exists(config().quicksaveFilename));
        EXPECT_EQ(heroOnDisk()->gold, gold);
    }
    // The disk takes writes again: the next save holds the outcome, and
    // only then the quick-save goes.
    for (int i = 0; i < 4 && topScene() != "Village"; ++i) {
        key(SDLK_ESCAPE);
        settle();
    }
    EXPECT_EQ(topScene(), "Village");
    // The gains were kept in memory through the failed save, so the next one writes them all: the
    // old gold plus 67.
    EXPECT_EQ(heroOnDisk()->gold, gold + 67);
    EXPECT_FALSE(fs::exists(config().quicksaveFilename));
}

TEST_F(VillageSavesTest, AQuestLeftOrLostIsDroppedAndTheHeroFileStaysAsItWas) {
    for (const char* result : {"hero.flee", "exit", "hero.dead"}) {
        SCOPED_TRACE(result);
        auto hero = openWithHero();
        // The whole text of the file is kept, so a change to any field would show, not just one to
        // the gold.
        const std::string before = home.read("heroes/" + *hero->saveId + ".json");
        DungeonScene& scene = playAQuestThatGivesThings();
        endQuest(scene, result);
        EXPECT_FALSE(fs::exists(config().quicksaveFilename));
        runFrames(2);
        EXPECT_EQ(home.read("heroes/" + *hero->saveId + ".json"), before);
        if (std::string(result) == "hero.dead") tapNamed("btn1");
        settle();
        EXPECT_EQ(topScene(), "Village");
        // Clears the hub by hand so that the next result starts with a hero and a hub of its own.
        VillageHub::current()->clearScene();
    }
}

TEST_F(VillageSavesTest, EveryPurchaseSaleRepairAndUpgradeIsInTheFileWhileTheScreenIsOpen) {
    auto hero = openWithHero();
    hero->gold = 3000;
    hero->addToInventory("Potion", item("Potion", "healing_potion", Json{{"quantity", 2}}));
    const int potions = countOf(*hero, "healing_potion");
    // Three uses are left, so that the repair further down has a known result: 3 + 10 = 13.
    auto knives = item("Weapon", "throwing_knives", Json{{"num_attack", 3}});
    hero->addToInventory("Weapon", knives);
    hero->selectedWeapon = knives;
    auto sword = item("Weapon", "runed_greatsword");
    hero->addToInventory("Weapon", sword);
    useRealInventoryScreen();
    key(SDLK_s);
    auto screen = sceneOf<InventoryScene>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->selectedTab(), "shop");

    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<void(const Hero& saved)> check;
    };
    // The steps share one hero and one open screen and must run in this order. The upgrade, for
    // one, works on the repair tab that the step before it opened.
    const Step steps[] = {
        {"a purchase",
         [&] {
             auto& shop = *screen->shopPanel();
             shop.setSelectedTab("weapons");
             for (const auto& e : shop.entries())
                 if (e.item->ent.classId == "bone_club") {
                     // The page is turned before the slot is chosen, since a row and column name a
                     // place on the page being shown.
                     shop.setSelectedTabPage(e.page);
                     shop.setSelectedSlot(e.row, e.col);
                 }
             // Makes sure the wanted item is selected before money is spent. On a failure just
             // this lambda returns, and the unchanged gold is then reported by the loop.
             ASSERT_EQ(shop.selectedEntry()->item->ent.classId, "bone_club");
             tap(shop.buyButton());
         },
         [&](const Hero& saved) {
             EXPECT_EQ(countOf(saved, "bone_club"), 1);
             // Compared with the live hero, so the test does not depend on the price; the check
             // below it adds that something was spent.
             EXPECT_EQ(saved.gold, hero->gold);
             EXPECT_LT(saved.gold, 3000);
         }},
        {"a sale",
         [&] {
             screen->setSelectedTab("inventory");
             tap(screen->inventory()->tabButton("potions"));
             tap(screen->inventory()->actionButton());
             tapNamed("btnOne");
         },
         [&](const Hero& saved) {
             EXPECT_EQ(countOf(saved, "healing_potion"), potions - 1);
             EXPECT_EQ(saved.gold, hero->gold);
         }},
        {"a repair",
         [&] {
             screen->setSelectedTab("repair");
             auto& panel = *screen->repairInventory();
             tap(panel.tabButton("weapons"));
             // Entries are matched by pointer, not by class, so the very item given to the hero is
             // the one selected.
             for (const auto& e : panel.entries())
                 if (e.item == knives) panel.setSelectedSlot(e.row, e.col);
             tap(panel.actionButton());
             ASSERT_EQ(topScene(), "PopupBlacksmith");
             tapNamed("btnRepair10");
         },
         [&](const Hero& saved) {
             EXPECT_EQ(saved.gold, hero->gold);
             for (const auto& item : saved.inventory)
                 if (item->ent.classId == "throwing_knives") {
                     EXPECT_EQ(weaponFieldsOf(item.get())->num_attack, 13);
                 }
         }},
        {"an upgrade",
         [&] {
             auto& panel = *screen->repairInventory();
             for (const auto& e : panel.entries())
                 if (e.item == sword) panel.setSelectedSlot(e.row, e.col);
             tap(panel.upgradeButton());
             tapNamed("btn1");
         },
         [&](const Hero& saved) {
             EXPECT_EQ(saved.gold, hero->gold);
             for (const auto& item : saved.inventory)
                 if (item->ent.classId == "runed_greatsword") {
                     EXPECT_EQ(weaponFieldsOf(item.get())->level, 1);
                 }
         }},
    };
    long long gold = hero->gold;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Not equal, rather than less, because the sale raises the gold while the other steps
        // lower it. The value is renewed each time, so each step is measured against its own
        // start.
        EXPECT_NE(hero->gold, gold);  // the step was paid for
        gold = hero->gold;
        runFrames(2);
        // The screen is still on top, so the save cannot have come from closing it.
        EXPECT_EQ(topScene(), screen->id());
        auto saved = heroOnDisk();
        ASSERT_TRUE(saved);
        step.check(*saved);
    }
    key(SDLK_ESCAPE);
    settle();
    EXPECT_EQ(topScene(), "Village");
}

TEST_F(VillageSavesTest, AHeroKilledOnTheInventoryScreenComesBackAsLastSaved) {
    auto hero = openWithHero();
    const std::string before = home.read("heroes/" + *hero->saveId + ".json");
    const long long gold = hero->gold;
    useRealInventoryScreen();
    key(SDLK_i);
    auto screen = sceneOf<InventoryScene>();
    ASSERT_TRUE(screen);
    hero->body = 0;  // as a harmful potion would leave him
    tap(screen->inventory()->actionButton());
    tapNamed("btnOne");  // a sale after it
    // The sale does go through in memory. The unchanged file below therefore means that a hero
    // with no body left is not saved, and not that nothing happened.
    EXPECT_GT(hero->gold, gold);
    runFrames(2);
    EXPECT_EQ(home.read("heroes/" + *hero->saveId + ".json"), before);
    key(SDLK_ESCAPE);
    ASSERT_EQ(topScene(), "PopupConfirm");
    tapNamed("btn1");
    settle();
    ASSERT_EQ(topScene(), "Village");
    // The hero is read again from his file, so the sale made after his death is lost along with
    // the death itself.
    EXPECT_EQ(session().hero->gold, gold);
    EXPECT_EQ(session().hero->body, session().hero->body_max);
}

TEST_F(VillageSavesTest, AChestMoveIsInBothFilesWhileTheChestIsOpen) {
    auto hero = openWithHero();
    // Three different quests are the least that unlocks the chest; with fewer, pressChest would
    // show a popup and no chest screen would open.
    for (const char* quest : {"crypt", "mine", "tower"})
        hero->dungeons_completed[quest] = 1;
    hero->gold = 40;
    const int potions = countOf(*hero, "healing_potion");
    {
        auto chest = HeroChest::create();
        chest->gold = 100;
        chest->addToInventory("Potion", item("Potion", "healing_potion", Json{{"quantity", 3}}));
        // The chest must be on disk before it is opened, as the screen is expected to start with
        // these potions and this gold.
        ASSERT_TRUE(chest->saveToFile(config().heroChestFilename));
    }
    useRealChestScreen();
    VillageHub::current()->pressChest();
    auto screen = sceneOf<InventoryChestScene>();
    ASSERT_TRUE(screen);
    auto& chestPanel = *screen->HeroInventoryChest();

    // The whole stack out, then 30 gold in.
    tap(chestPanel.moveButton());
    tapNamed("btnAll");
    runFrames(2);
    auto saved = heroOnDisk();
    auto chest = HeroChest::restoreFromFile(config().heroChestFilename);
    ASSERT_TRUE(saved && chest);
    EXPECT_EQ(countOf(*saved, "healing_potion"), potions + 3);
    // The hero having gained three is half the proof; the empty list shows that the stack was
    // moved and not copied.
    EXPECT_TRUE(chest->potions.empty());

    tap(screen->HeroInventory()->goldButton());
    type("30");
    tapNamed("btnDone");
    runFrames(2);
    // The sum stays the same over both files: 40 - 30 = 10 for the hero and 100 + 30 = 130 for the
    // chest, 140 before and after.
    EXPECT_EQ(heroOnDisk()->gold, 10);
    EXPECT_EQ(HeroChest::restoreFromFile(config().heroChestFilename)->gold, 130);
    // Once both files hold the move, the file that goes with a move in progress must be gone too.
    EXPECT_FALSE(fs::exists(config().chestMoveFilename));
    EXPECT_EQ(topScene(), screen->id());
}

}  // namespace
}  // namespace cragholm

// The village hub played as a player would: its controls and keys, the
// chest rule, the hero display, reopening, the quick-save resume at start
// and the results of quests and of the training fight, on the game's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "support/ui/page_checks.hpp"
#include "village/hub_fixture.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/quest/dungeon.hpp"
#include "world/quest/quicksave.hpp"

namespace cragholm {
namespace {

// Opens the village hub on a saved hero, works it by key presses and named buttons, and compares
// the top scene, the session's hero and the files on disk with what a player should find. The
// setting for the hero has to be written before loadVillageScene, because that is how the hub
// learns whom to open on. A quest is not fought through: a test waits for its DungeonScene, writes
// dungeonResult into the scene's state and clears the scene, and the village acts on that result.
// Other screens are replaced by hooks of the fixture unless a test asks for the real ones, so
// inventoryDone and chestDone play the moment such a screen closes. Frames must run after most
// steps before the outcome can be checked.
class VillageHubTest : public ::testing::Test, public test::HubFixture {
  protected:
    // A saved hero named by the setting: the hub opens on it.
    std::shared_ptr<Hero> openWithHero(const std::string& classId = "warrior",
                                       const std::string& name = "Alda") {
        auto hero = savedHero(classId, name);
        settingsSET(setting_keys::hero, *hero->saveId);
        loadVillageScene();
        settle();
        EXPECT_EQ(topScene(), "Village");
        EXPECT_TRUE(session().hero);
        // The session's hero is returned, not the one built above, so that a change made by a test
        // is made on the object the hub shows and saves.
        return session().hero;
    }
    // Looks through the registered scenes by type, so no scene name is needed. Null means that no
    // quest is running, which lets runUntil poll this while the quest loads.
    std::shared_ptr<DungeonScene> dungeonScene() const {
        for (const auto& [id, record] : ScenesManager::registry().scenes)
            if (auto d = std::dynamic_pointer_cast<DungeonScene>(record.owner)) return d;
        return nullptr;
    }
    // Plays the first quest from the hub (Q) and ends it with the result.
    void playQuestTo(const std::string& result) {
        key(SDLK_q);
        // Both conditions matter: the quest's scene exists and the hub has gone, so the change of
        // scenes is complete before a result is set. A failed assertion leaves just this helper;
        // the calling test goes on to its next check.
        ASSERT_TRUE(runUntil([&] { return dungeonScene() && !VillageHub::current(); }));
        auto scene = dungeonScene();
        // The result must be in the state before clearScene, as clearing is the step that passes
        // it on to the village.
        scene->state().dungeonResult = result;
        scene->clearScene();
        runSeconds(0.3);
    }
};

TEST_F(VillageHubTest, TheHubShowsTheHeroAndItsControls) {
    auto hero = openWithHero();
    EXPECT_EQ(textOf("heroName"), "Alda");
    EXPECT_TRUE(visible("namePlate"));
    EXPECT_TRUE(visible("btnInventory"));
    EXPECT_TRUE(visible("medallion"));
    EXPECT_FALSE(visible("btnTavern"));
    EXPECT_TRUE(findNamed("heroPicture"));
    EXPECT_TRUE(findNamed("btnExit"));
    EXPECT_FALSE(findNamed("btnPublisher"));
    EXPECT_TRUE(textsOutOfTheirBoxes(ScenesManager::registry().scenesStack.back()).empty());
    EXPECT_TRUE(matchesGolden({700, 0, 1220, 324}, "village/hub_bottom.png"));
    EXPECT_TRUE(matchesGolden({0, 1300, 520, 160}, "village/hub_name_plate.png"));
    saveScreen("hub");
    // Hurt: the tavern instead of the name plate.
    hero->body = 1;
    // The body was set straight on the hero, so the hub has to be told before its controls follow.
    VillageHub::current()->onConfigHeroChanged();
    EXPECT_FALSE(visible("namePlate"));
    EXPECT_TRUE(visible("btnTavern"));
    // Counting by name catches a refresh that adds a second picture on top of the first, which a
    // plain findNamed would not notice.
    EXPECT_EQ(std::count_if(VillageHub::current()->objects().begin(),
                            VillageHub::current()->objects().end(),
                            [](const auto& n) { return n->name == "heroPicture"; }),
              1);
    saveScreen("hurt");
}

TEST_F(VillageHubTest, KeysPressTheirButtons) {
    auto hero = openWithHero();
    key(SDLK_s);
    key(SDLK_i);
    EXPECT_EQ(inventoryCalls, (std::vector<std::string>{"shop", "sell"}));
    // One click sound for each of the two keys, as if the buttons themselves had been tapped.
    EXPECT_EQ(click->plays, 2);
    // The inventory closing saves the hero.
    hero->gold = 4321;
    inventoryDone(true);
    settle();
    // Read from the file and not from the session, where the gold is 4321 whether or not anything
    // was saved.
    EXPECT_EQ(Hero::restoreFromFile(heroFile(*hero))->gold, 4321);

    key(SDLK_t);  // not hurt: nothing
    EXPECT_EQ(topScene(), "Village");
    // Two points below the maximum already counts as hurt, so the same key that did nothing at
    // full body now opens the tavern.
    hero->body = hero->body_max - 2;
    hero->gold = 1000;
    VillageHub::current()->onConfigHeroChanged();
    key(SDLK_t);
    ASSERT_EQ(topScene(), "PopupTavern");
    tapNamed("btnBuy");
    settle();
    EXPECT_EQ(hero->body, hero->body_max);
    EXPECT_TRUE(visible("namePlate"));
    // The healing has to reach the file as well as the hero in memory, without the hub being left
    // first.
    EXPECT_EQ(Hero::restoreFromFile(heroFile(*hero))->body, hero->body_max);

    key(SDLK_e);
    EXPECT_EQ(topScene(), "Settings");
    key(SDLK_ESCAPE);
    settle();
    EXPECT_EQ(topScene(), "Village");
    EXPECT_TRUE(log.contains("Saved Settings, success?"));

    // With this off the quest chooser is still asked, which questCalls shows, but it picks nothing
    // and the hub has to stay open.
    playFirstQuest = false;
    key(SDLK_q);
    EXPECT_EQ(questCalls, 1);
    EXPECT_EQ(topScene(), "Village");  // nothing chosen: nothing happens
    key(SDLK_x);
    EXPECT_EQ(topScene(), "Village");
}

TEST_F(VillageHubTest, TheShopPanelIsLentKeptAndRebuiltWhenTheFilterChanges) {
    openWithHero();
    key(SDLK_s);
    // Keeping this pointer does two jobs: it allows the comparison with later panels, and it lets
    // released() be asked after the hub has moved on to another panel.
    auto first = lentPanel;
    ASSERT_TRUE(first);
    inventoryDone(false);
    key(SDLK_i);
    EXPECT_EQ(lentPanel, first);  // the same panel, back on its first page
    inventoryDone(false);
    // The kept panel was built under the old filter, so the next opening must build a new one and
    // release the old. Closing the inventory does not release a panel; a changed filter or the
    // clearing of the hub does.
    settingsSET(setting_keys::store_filter_canuse, 0);
    key(SDLK_s);
    EXPECT_NE(lentPanel, first);
    EXPECT_TRUE(first->released());
    inventoryDone(false);
    // The hub owns the panel it lends, so clearing the hub has to release it even though the
    // inventory has already closed.
    VillageHub::current()->clearScene();
    EXPECT_TRUE(lentPanel->released());
}

TEST_F(VillageHubTest, TheInventoryScreenOpensOverTheHubAndTheHeroIsSavedAfter) {
    auto hero = openWithHero();
    useRealInventoryScreen();
    key(SDLK_s);
    ASSERT_NE(topScene(), "Village");
    // The hub stays at the bottom of the stack while the shop is open; it is covered, not cleared
    // and loaded again.
    EXPECT_EQ(ScenesManager::registry().scenesStack.front(), "Village");
    saveScreen("shop");
    hero->gold = 31;  // as if something was bought
    key(SDLK_ESCAPE);
    settle();
    EXPECT_EQ(topScene(), "Village");
    EXPECT_EQ(Hero::restoreFromFile(heroFile(*hero))->gold, 31);
    key(SDLK_i);
    ASSERT_NE(topScene(), "Village");
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), "Village");
}

TEST_F(VillageHubTest, WithoutAHeroInventoryAndTavernDoNothing) {
    VillageHub::current();  // none yet
    loadVillageScene();
    ASSERT_EQ(topScene(), "PopupGameStyle");
    // The hub below has its hero-only controls hidden.
    auto hub = VillageHub::current();
    ASSERT_TRUE(hub);
    auto inventory = hub->objectAs<TLButton>("btnInventory");
    ASSERT_TRUE(inventory);
    EXPECT_FALSE(inventory->visible);
    // Calling trigger() goes past the hidden state, which would keep a tap away, and so tests that
    // the handlers themselves do nothing without a hero. The hub must hold to this because its
    // buttons exist, hidden, before a hero is chosen.
    inventory->trigger();
    hub->objectAs<TLButton>("btnTavern")->trigger();
    EXPECT_TRUE(inventoryCalls.empty());
    EXPECT_EQ(topScene(), "PopupGameStyle");
}

TEST_F(VillageHubTest, TheChestOpensAfterThreeDistinctQuestsAndStopsBlinking) {
    auto hero = openWithHero();
    auto chest = VillageHub::current()->objectAs<TLButton>("btnChest");
    ASSERT_TRUE(chest);
    EXPECT_FALSE(chest->selected);
    // The samples are taken about 1.6 and 3.1 seconds after opening and must find the chest in
    // opposite states. The extra tenth keeps the first sample clear of a change at 1.5 seconds.
    runSeconds(1.6);
    EXPECT_TRUE(chest->selected);
    runSeconds(1.5);
    EXPECT_FALSE(chest->selected);

    // Six completions, but of two different quests: the rule counts the entries of the map and not
    // the sum of their values, so 5 + 1 still leaves the chest locked.
    hero->dungeons_completed = {{"barrowmoor/a", 5}, {"barrowmoor/b", 1}};
    VillageHub::current()->pressChest();
    ASSERT_EQ(topScene(), "PopupConfirm");
    EXPECT_EQ(textOf("message"),
              "Complete 3 quests to unlock the chest shared by all your heroes.");
    EXPECT_EQ(chestCalls, 0);
    // Even a refused press is recorded in the settings. That record ends the blinking here and
    // also in a hub loaded later.
    EXPECT_EQ(number(settingsGET("chest_opened")), 1);
    tapNamed("btn1");
    runSeconds(3.2);
    EXPECT_FALSE(chest->selected);  // no more blinking

    // A third entry brings the count to 3, and the same press now reaches the chest hook instead
    // of the popup.
    hero->dungeons_completed["barrowmoor/c"] = 1;
    VillageHub::current()->pressChest();
    EXPECT_EQ(chestCalls, 1);
    hero->gold = 99;
    // Closing the chest writes two files, the shared chest and the hero, since a move between them
    // changes both.
    chestDone(true);
    settle();
    EXPECT_TRUE(std::filesystem::exists(config().heroChestFilename));
    EXPECT_EQ(Hero::restoreFromFile(heroFile(*hero))->gold, 99);

    // A later hub does not blink.
    loadVillageScene();
    runSeconds(1.6);
    EXPECT_FALSE(VillageHub::current()->objectAs<TLButton>("btnChest")->selected);
}

TEST_F(VillageHubTest, ANewHubClearsTheOldOneFirst) {
    openWithHero();
    int cleared = 0;
    // The callback belongs to this hub and runs when the hub is cleared, not when it has loaded,
    // so the counter is still 0 below.
    loadVillageScene("", [&] { ++cleared; });
    auto first = VillageHub::current();
    EXPECT_EQ(cleared, 0);
    // Adding 10 instead of 1 tells the two callbacks apart: a total of 1 means that just the first
    // hub was cleared, while 11 would mean that the new one was too.
    loadVillageScene("", [&] { cleared += 10; });
    EXPECT_EQ(cleared, 1);
    EXPECT_NE(VillageHub::current(), first);
    EXPECT_EQ(ScenesManager::registry().scenesStack, std::vector<std::string>{"Village"});
    first->clearScene();  // twice: nothing
    EXPECT_EQ(cleared, 1);
}

TEST_F(VillageHubTest, AfterChangeHeroEachLaterHubClearingSavesTheHero) {
    openWithHero();
    key(SDLK_e);
    ASSERT_EQ(topScene(), "Settings");
    tapNamed("btnChangeHero");
    ASSERT_EQ(topScene(), "SelectHero");
    key(SDLK_ESCAPE);  // closable: the hero stays
    ASSERT_EQ(topScene(), "Village");
    auto hero = session().hero;
    hero->gold = 77;
    // The hub in that line clears: the earlier hub's settings handling runs.
    loadVillageScene();
    settle();
    // The 77 was set in memory after the list closed, and no key or button was used since, so it
    // can be in the file only because replacing the hub saved the hero.
    EXPECT_EQ(Hero::restoreFromFile(heroFile(*hero))->gold, 77);
    EXPECT_EQ(topScene(), "Village");
}

TEST_F(VillageHubTest, AQuickSaveIsResumedAtStartWithoutAPrompt) {
    auto hero = savedHero("warrior", "Alda");
    settingsSET(setting_keys::hero, *hero->saveId);
    {
        auto quest = loadFirstCampaignQuest(*hero);
        ASSERT_TRUE(quest);
        // The hero's file was written before this change, so 777 exists in the quick-save alone.
        // Finding it in the session later proves which of the two was read.
        hero->gold = 777;
        Json record = buildQuicksaveRecord(*quest, *hero);
        ASSERT_TRUE(quest->entrance);
        record["hero_position"] = quest->entrance->id;  // as if it stood there
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the hub looks for it.
        std::ofstream(config().quicksaveFilename) << jsonText(record);
    }
    loadVillageScene();
    ASSERT_TRUE(runUntil([&] { return dungeonScene() && !VillageHub::current(); }));
    EXPECT_TRUE(log.contains("QuickSave> Restoring"));
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->gold, 777);
    // Leaving the quest: the quick-save goes, the hero comes back as saved.
    auto scene = dungeonScene();
    scene->state().dungeonResult = "exit";
    scene->clearScene();
    runSeconds(0.3);
    settle();
    EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
    EXPECT_TRUE(log.contains("Dungeon completed: exit"));
    EXPECT_EQ(topScene(), "Village");
    // Equality alone would also hold if 777 had been written into the hero's file. The check after
    // it rules that out, so together they show that the gains of the abandoned quest were dropped.
    EXPECT_EQ(session().hero->gold, Hero::restoreFromFile(heroFile(*hero))->gold);
    EXPECT_NE(session().hero->gold, 777);
}

TEST_F(VillageHubTest, FleeingDropsWhatTheQuestGave) {
    auto hero = openWithHero();
    const long long saved = hero->gold;
    playFirstQuest = true;
    key(SDLK_q);
    ASSERT_TRUE(runUntil([&] { return dungeonScene() && !VillageHub::current(); }));
    // This gold and the wound below exist in memory only. After fleeing, the session's hero must
    // match the saved one again: the 500 gone and the body full.
    session().hero->gold += 500;  // found in the quest
    session().hero->body = 1;
    auto scene = dungeonScene();
    scene->state().dungeonResult = "hero.flee";
    scene->clearScene();
    runSeconds(0.3);
    settle();
    EXPECT_EQ(topScene(), "Village");
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->gold, saved);
    EXPECT_EQ(session().hero->body, session().hero->body_max);
}

TEST_F(VillageHubTest, ACompletedQuestHealsMergesStatisticsAndSaves) {
    auto hero = openWithHero();
    key(SDLK_q);
    ASSERT_TRUE(runUntil([&] { return dungeonScene() && !VillageHub::current(); }));
    auto scene = dungeonScene();
    // A reference, not a copy: the statistics have to be changed in the scene's own dungeon for
    // the village to receive them.
    auto& quest = scene->state().dungeon;
    quest.stats.gold = 40;
    session().hero->body = 2;
    scene->state().dungeonResult = "dungeon.completed";
    scene->clearScene();
    runSeconds(0.3);
    ASSERT_EQ(topScene(), "DungeonStats");
    EXPECT_EQ(session().hero->body, session().hero->body_max);
    // The quest's statistics are added to two records, the hero's own and the player's, which is
    // shared by all heroes. Both start at nothing here, so 0 + 40 gives 40 in each, and the checks
    // at the end find the same in both files.
    EXPECT_EQ(session().playerStats->gold, 40);
    saveScreen("stats");
    key(SDLK_ESCAPE);
    settle();
    // Achievements may follow; then the "hero.save" hub.
    for (int i = 0; i < 4 && topScene() != "Village"; ++i) {
        key(SDLK_ESCAPE);
        settle();
    }
    // The loop stops after four closings, so a screen that refuses to close fails here instead of
    // hanging the run.
    EXPECT_EQ(topScene(), "Village");
    auto back = Hero::restoreFromFile(heroFile(*session().hero));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stats.gold, 40);
    auto stats = loadJSONFile(config().playerStatsFilename);
    ASSERT_TRUE(stats);
    EXPECT_EQ(number((*stats)["gold"]), 40);
}

TEST_F(VillageHubTest, AQuestThatEarnsAnAchievementOffersTheUpgradeTab) {
    auto hero = openWithHero("warrior");
    key(SDLK_q);
    ASSERT_TRUE(runUntil([&] { return dungeonScene() && !VillageHub::current(); }));
    auto scene = dungeonScene();
    scene->state().dungeon.stats.gold = 600;  // "Find 500 gold": 5 points, a body raise costs 3
    scene->state().dungeonResult = "dungeon.completed";
    scene->clearScene();
    runSeconds(0.3);
    // The statistics, then the new achievements, then the upgrade tab.
    ASSERT_EQ(topScene(), "DungeonStats");
    key(SDLK_ESCAPE);
    settle();
    ASSERT_EQ(topScene(), "PopupAchievements");
    // Over the hub, which is drawn under it (not over a black screen).
    ASSERT_TRUE(VillageHub::current());
    auto quests = named<TLButton>("btnQuests");
    ASSERT_TRUE(quests && quests->getDefaultImage());
    EXPECT_TRUE(test::drawnOnScreen(*quests->getDefaultImage()));
    runFrames(2);
    saveScreen("achievements-over-hub");
    auto current = session().hero;
    EXPECT_EQ(current->upgrade_points, 5);
    // The key joins the achievement's name and the threshold reached. An entry in this map keeps
    // the same step from being awarded again, which the last check of this test relies on.
    EXPECT_TRUE(current->achievements_completed.count("gold_collector#500"));
    // Recorded and saved before the popup shows.
    EXPECT_EQ(Hero::restoreFromFile(heroFile(*current))->upgrade_points, 5);
    key(SDLK_ESCAPE);
    settle();
    ASSERT_EQ(topScene(), "Achievements");
    saveScreen("upgrade");
    key(SDLK_ESCAPE);
    settle();
    EXPECT_EQ(topScene(), "Village");
    EXPECT_TRUE(VillageHub::current());
    // No new achievement the second time: nothing more is shown.
    VillageHub::current()->checkAchievements();
    EXPECT_EQ(topScene(), "Village");
}

TEST_F(VillageHubTest, PermanentDeathDeletesExactlyThatHerosFile) {
    // A second hero is needed to show that the deletion hits one file and leaves the rest of the
    // folder alone.
    auto other = savedHero("wizard", "Bex");
    auto hero = savedHero("warrior", "Alda");
    hero->permadeath = true;
    // savedHero wrote the file before the flag was set, so the hero must be saved again for the
    // hub to load him with permanent death on.
    ASSERT_TRUE(saveHeroFile(*hero));
    settingsSET(setting_keys::hero, *hero->saveId);
    // The chest and the player's statistics belong to all heroes. They are written here so that
    // the test can see them outlive this one.
    std::ofstream(config().heroChestFilename) << R"({"gold": 7})";
    std::ofstream(config().playerStatsFilename) << R"({"gold": 3})";
    loadVillageScene();
    settle();
    ASSERT_TRUE(session().hero && session().hero->permadeath);
    playQuestTo("hero.dead");
    ASSERT_EQ(topScene(), "PopupConfirm");
    EXPECT_EQ(textOf("message"), Lang::text("HeroDead", "message", "permadeath"));
    // Gone while the popup shows: a program ended there cannot revive him.
    EXPECT_FALSE(std::filesystem::exists(heroFile(*hero)));
    saveScreen("dead");
    tapNamed("btn1");
    settle();
    EXPECT_FALSE(std::filesystem::exists(heroFile(*hero)));
    EXPECT_EQ(heroFiles(), std::vector<std::string>{*other->saveId + ".json"});
    EXPECT_TRUE(std::filesystem::exists(config().heroChestFilename));
    EXPECT_TRUE(std::filesystem::exists(config().playerStatsFilename));
    // No hero: the list opens; its close button reopens it.
    EXPECT_FALSE(session().hero);
    ASSERT_EQ(topScene(), "SelectHero");
    EXPECT_TRUE(visible("btnClose"));
    tapNamed("btnClose");
    EXPECT_EQ(topScene(), "SelectHero");
}

TEST_F(VillageHubTest, PermanentDeathDeletesTheFileTheHeroWasReadFrom) {
    auto other = savedHero("wizard", "Bex");
    auto hero = savedHero("warrior", "Alda");
    // The hero's file claims the other hero's id.
    auto record = loadJSONFile(heroFile(*hero));
    ASSERT_TRUE(record);
    (*record)["saveId"] = *other->saveId;
    (*record)["permadeath"] = 1;
    std::ofstream(heroFile(*hero)) << jsonText(*record);
    settingsSET(setting_keys::hero, *hero->saveId);
    loadVillageScene();
    settle();
    ASSERT_TRUE(session().hero);
    // The hero takes his id from the name of the file and not from the record inside it. If the
    // claimed id won, his death would delete the file of Bex, since heroFile builds the path from
    // saveId.
    EXPECT_EQ(session().hero->saveId, hero->saveId);
    playQuestTo("hero.dead");
    tapNamed("btn1");
    settle();
    EXPECT_EQ(heroFiles(), std::vector<std::string>{*other->saveId + ".json"});
}

TEST_F(VillageHubTest, DeathWithoutPermanentDeathResurrectsTheSavedHero) {
    auto hero = openWithHero();
    const long long saved = hero->gold;
    playQuestTo("hero.dead");
    ASSERT_EQ(topScene(), "PopupConfirm");
    // The same popup serves both kinds of death, and the text tells them apart: "village" for a
    // hero who returns, "permadeath" for one who is gone.
    EXPECT_EQ(textOf("message"), Lang::text("HeroDead", "message", "village"));
    tapNamed("btn1");
    settle();
    EXPECT_EQ(topScene(), "Village");
    ASSERT_TRUE(session().hero);
    EXPECT_TRUE(std::filesystem::exists(heroFile(*session().hero)));
    EXPECT_EQ(session().hero->gold, saved);
}

TEST_F(VillageHubTest, TheInventoryClosingOnADeadHeroShowsTheDeathPopup) {
    auto hero = openWithHero();
    key(SDLK_i);
    hero->body = 0;
    inventoryDone(true);
    // Unlike an ordinary closing of the inventory, which leaves the hub in place, a dead hero
    // takes the hub down before the popup shows.
    EXPECT_FALSE(VillageHub::current());
    EXPECT_EQ(topScene(), "PopupConfirm");
}

TEST_F(VillageHubTest, TheTrainingFightRunsThroughItsHook) {
    auto hero = openWithHero();
    trainingMonster = GameEntityMgr::rez("Monster", "bandit", "common");
    ASSERT_TRUE(trainingMonster);
    bool opened = false;
    // The hook has to keep an order: onLoaded first, which removes the hub, then onResult, which
    // brings the popup that leads back to a new hub. Without the opened flag a hook that was not
    // called would pass unnoticed, as the checks inside it would not run.
    villageScreens().trainingFight = [&](TrainingFightRequest request) {
        opened = true;
        EXPECT_TRUE(request.dungeon);
        request.onLoaded();
        EXPECT_FALSE(VillageHub::current());
        request.onResult(FightResult::monsterDead);
    };
    playFirstQuest = false;
    key(SDLK_q);
    ASSERT_TRUE(opened);
    ASSERT_EQ(topScene(), "PopupConfirm");
    tapNamed("btn1");
    settle();
    EXPECT_EQ(topScene(), "Village");
}

}  // namespace
}  // namespace cragholm

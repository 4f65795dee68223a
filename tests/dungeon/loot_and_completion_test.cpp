// Loot popups (kept, discarded, already owned), the mission popups and the
// quest's completion with its stay-or-leave choice, played on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/files.hpp"
#include "core/pending_writes.hpp"
#include "dungeon/play_fixture.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "hero_ui/item_screens.hpp"
#include "world/quest/quicksave.hpp"

namespace cragholm {
namespace {

using Texts = std::vector<std::string>;

// Loot is put on an entity with exactLoot, the entity is searched or handed to the loot code, and
// the popups are then driven by their button names. What a button name does depends on the kind of
// loot: btn1 keeps a weapon but discards an armour.
class LootTest : public test::PlayFixture {
  protected:
    // Looks the chest up again at each call, so no reference to it is held between steps.
    Furniture& box() { return as<Furniture>(chest); }
    // Searches the chest next to the hero.
    void searchChest() {
        tapTile("1x2");
        // A fatal assertion in a helper leaves only the helper: the test itself goes on to its
        // next line.
        ASSERT_TRUE(popupShown());
    }
};

TEST_F(LootTest, AWeaponIsKeptAndASecondCopyOfAnOwnedOneSendsThePlayerToTheInventory) {
    // The barbarian's own axe, unlimited: another cannot merge into it.
    Entity* owned = hero->findItemByClass("Weapon", "battle_axe", "common");
    // The pointer is used on the next line, so the test must stop here if the barbarian has no
    // axe.
    ASSERT_TRUE(owned);
    weaponFieldsOf(owned)->num_attack = -1;
    exactLoot(box()).weapons.push_back(item("Weapon", "battle_axe"));
    open();
    searchChest();
    EXPECT_EQ(popupTitle(), "Battle Axe");
    saveScreen("weapon");
    // The hero still owns an axe that cannot be merged, so this answer leads to a second popup and
    // the loot stays unresolved.
    answer("btn1");  // Keep
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupMessage(), "You already have this item.");
    answer("btn1");  // Inventory
    EXPECT_EQ(inventoriesOpened, 1);
    // The callback is called below, so it must have been handed over by the Inventory button
    // first.
    ASSERT_TRUE(inventoryClosed);
    // The player sells the old axe, then comes back to the loot popup.
    hero->dropItem(*owned);
    // Closing the inventory resumes the loot chain. The old axe has to be gone by now, since the
    // next Keep is judged on what the hero owns at that moment.
    inventoryClosed();
    runFrames(2);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Battle Axe");
    answer("btn1");
    EXPECT_FALSE(popupShown());
    // The old axe was dropped, so the one found here can only be the one from the chest.
    EXPECT_TRUE(hero->findItemByClass("Weapon", "battle_axe", "common"));
    EXPECT_FALSE(paused());
}

TEST_F(LootTest, ClosingTheAlreadyOwnedPopupShowsTheLootAgainAndDyingInTheInventoryEndsTheChain) {
    Entity* owned = hero->findItemByClass("Weapon", "battle_axe", "common");
    ASSERT_TRUE(owned);
    weaponFieldsOf(owned)->num_attack = -1;
    Loot& loot = exactLoot(box());
    loot.weapons.push_back(item("Weapon", "battle_axe"));
    // The ruby is offered after the weapon. It is there to show whether the chain goes on once the
    // hero is dead.
    loot.articles.push_back(item("Article", "ruby"));
    open();
    searchChest();
    answer("btn1");
    // Closing the second popup is no refusal of the loot: the axe is offered again and can still
    // be kept.
    answer("btnClose");
    EXPECT_EQ(popupTitle(), "Battle Axe");
    answer("btn1");
    answer("btn1");  // Inventory
    // Set before the callback, because the chain looks at the hero when the inventory closes: with
    // no body points left it ends in his death instead of the next offer.
    hero->body = 0;
    inventoryClosed();
    runFrames(2);
    EXPECT_TRUE(heroDied());
    EXPECT_FALSE(popupShown());  // the ruby is never offered
}

TEST_F(LootTest, AnArmourCanBeDiscardedAndItsTagStillCountsAsFound) {
    // The tag is what makes the find countable. It is recorded under the class and the tag joined
    // by a slash, here Armor/relic.
    exactLoot(box()).armors.push_back(item("Armor", "leather_armor", Json{{"tag", "relic"}}));
    open();
    searchChest();
    EXPECT_EQ(popupTitle(), "Leather Armour");
    // An armour has three buttons: btn1 discards, btn2 keeps and btn3 opens the inventory.
    EXPECT_TRUE(named<TLNode>("btn1") && named<TLNode>("btn2") && named<TLNode>("btn3"));
    answer("btn1");  // Discard
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(hero->findItemByClass("Armor", "leather_armor", "common"));
    // Finding is recorded apart from owning: the hero has no such armour, yet the tag is in the
    // set.
    EXPECT_TRUE(dungeon->collectedEntities.count("Armor/relic"));
}

TEST_F(LootTest, AnArmourKeptIsWornAndItsInventoryButtonComesBackToThePopup) {
    exactLoot(box()).armors.push_back(item("Armor", "leather_armor"));
    // Frees the body slot, so that whatever is worn there at the end comes from the popup.
    hero->armors.erase("body");
    open();
    searchChest();
    // Going to the inventory decides nothing about the loot, so the same armour must be offered
    // again on return.
    answer("btn3");  // Inventory
    EXPECT_EQ(inventoriesOpened, 1);
    inventoryClosed();
    runFrames(2);
    EXPECT_EQ(popupTitle(), "Leather Armour");
    answer("btn2");  // Keep
    // Checked before the lookup below, which would otherwise add an empty entry for a missing slot
    // and then read through it.
    ASSERT_TRUE(hero->armors.count("body"));
    EXPECT_EQ(hero->armors["body"]->ent.classId, "leather_armor");
}

TEST_F(LootTest, TheInventoryButtonOpensTheDungeonsInventoryScreen) {
    exactLoot(box()).armors.push_back(item("Armor", "leather_armor"));
    ItemScreens screens;
    std::function<void()> close;
    // Replaces the real screen: it checks what the dungeon passes and stores the closing callback
    // instead of calling it, so the test chooses when the inventory closes.
    screens.loadInventoryScene =
        [&](Dungeon* d, std::shared_ptr<Hero> h, const std::string& tab, std::shared_ptr<Shop> shop,
            bool, std::function<void(bool)> onClose, std::shared_ptr<HeroShopPanel>) {
            EXPECT_EQ(d, dungeon.get());
            EXPECT_EQ(h, hero);
            EXPECT_EQ(tab, "inventory");
            EXPECT_FALSE(shop);
            // Wraps the callback that takes a bool into one without arguments. It is moved into
            // the wrapper because it must outlive this call.
            close = [onClose = std::move(onClose)] { onClose(false); };
        };
    // Declared after close, which the function above writes to by reference, so the port goes out
    // of scope first.
    host::ScopedPort<ItemScreens> port{screens};
    open();
    // Puts the default hook in the scene, so that the button reaches the screen port above. The
    // hooks belong to the scene, hence after open().
    scene->hooks().openInventory = defaults.openInventory;
    searchChest();
    answer("btn3");  // Inventory
    // Filled only if the inventory screen was asked for, so this also proves that the button
    // reached it.
    ASSERT_TRUE(close);
    close();
    runFrames(2);
    EXPECT_EQ(popupTitle(), "Leather Armour");  // back to the loot
}

TEST_F(LootTest, GoldUpToATenthOfThePurseIsAToastAndMoreIsAPopupWithTheAmount) {
    struct Case {
        long long amount;
        bool popup;
    };
    // The two sides of the limit for a purse of 1000, whose tenth is 100: exactly 100 gives a
    // toast, 101 a popup.
    for (const Case& c : {Case{100, false}, Case{101, true}}) {
        SCOPED_TRACE(c.amount);
        toasts.clear();
        // Both rounds search the same chest, so it has to be marked as unopened again.
        box().opened = false;
        // Reset for each round. The first one leaves 1100 in the purse, whose tenth is 110, and
        // 101 would then be a toast.
        hero->gold = 1000;
        exactLoot(box()).gold = c.amount;
        // The board is opened in the first round only; the second plays on in the same scene.
        if (!scene) open();
        const long long before = hero->gold;
        const double counted = dungeon->stats.gold;
        tapTile("1x2");
        // The statistic is raised by the search itself: in the popup case nothing has been
        // answered yet.
        EXPECT_EQ(dungeon->stats.gold, counted + static_cast<double>(c.amount));
        EXPECT_EQ(popupShown(), c.popup);
        if (c.popup) {
            // A title of its own, and the chest named as a player reads it.
            EXPECT_EQ(popupTitle(), "Gold");
            EXPECT_EQ(popupMessage(), "Chest searched. You found 101 gold coins.");
            answer("btn1");
        } else {
            EXPECT_EQ(toasts.size(), 1u);
        }
        // Toast or popup, the purse ends with the same gain, but the popup needs its answer first.
        EXPECT_EQ(hero->gold, before + c.amount);
    }
}

TEST_F(LootTest, AKeyFoundIsTitledWithItsName) {
    // The loot holds the key's id. The popup shows a name made for the player, while the collected
    // keys are looked up by this id.
    exactLoot(box()).key = "gold";
    open();
    searchChest();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Gold Key");
    EXPECT_EQ(popupMessage(), "Chest searched. You found the Gold Key!");
    saveScreen("key");
    answer("btn1");
    EXPECT_TRUE(dungeon->collectedKeys.count("gold"));
}

TEST_F(LootTest, AKilledMonsterThatDropsNothingShowsNoToast) {
    auto& monster = as<Monster>(bandit);
    monster.loot = Loot{};
    monster.always_loot = false;
    open();
    bool done = false;
    // The callback must run even when there is nothing to show, or whoever waits for the end of
    // the loot would never go on.
    scene->loot().showEntityLoot(monster, LootAndCompletion::kDropped, false, [&] { done = true; });
    runFrames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(popupShown());
}

// Every mission kind, each completed by playing the quest. (A mission
// without a label of its own names its param.)
class CompletionTest : public test::PlayFixture {
  protected:
    Furniture& box() { return as<Furniture>(chest); }
    // The popups of one newly completed mission and of the completion.
    void expectMissionThenCompletion(const std::string& missionText) {
        // The mission's popup must already be open when this is called. On return the completion
        // popup is still open, and the caller chooses to stay or leave.
        ASSERT_TRUE(popupShown());
        EXPECT_EQ(popupTitle(), "Objective Achieved");
        EXPECT_EQ(popupMessage(), missionText + ": done!");
        answer("btnClose");
        ASSERT_TRUE(popupShown());
        EXPECT_EQ(popupTitle(), "Quest Completed!");
        // Without a close button the player has to pick one of the two choices.
        EXPECT_FALSE(named<TLNode>("btnClose"));
        EXPECT_TRUE(paused());
    }
};

TEST_F(CompletionTest, EveryMissionKindIsCompletedInPlay) {
    // One row per mission kind: the mission as JSON, the text its popup must show and the moves
    // that complete it.
    struct Case {
        const char* name;
        Json mission;
        std::string text;
        std::function<void(CompletionTest&)> play;
    };
    // The chest holds several items, so each offer is kept in turn. The loop stops at the mission
    // popup, which expectMissionThenCompletion has to find still open.
    auto search = [](CompletionTest& t) {
        t.tapTile("1x2");
        while (t.popupShown() && t.popupTitle() != "Objective Achieved")
            t.answer("btn1");
    };
    const std::vector<Case> cases = {
        {"open_door",
         {{"action", "open_door"}, {"param", "gate"}},
         "Open the door gate",
         [](CompletionTest& t) {
             t.heroTo("2x3");
             t.tapTile("2x5");
         }},
        {"inspect_object",
         {{"action", "inspect_object"}, {"param", "chest1"}},
         "Search chest1",
         search},
        {"find_key", {{"action", "find_key"}, {"param", "gold"}}, "Find the Gold Key", search},
        {"find_article", {{"action", "find_article"}, {"param", "idol1"}}, "Find idol1", search},
        {"find_entity",
         {{"action", "find_entity"}, {"param", "blade"}, {"entity_class", "Weapon"}},
         "Find blade",
         search},
        {"talk_npc",
         {{"action", "talk_npc"}, {"param", "hermit1"}},
         "Talk to hermit1",
         [](CompletionTest& t) {
             t.tapTile("3x3");
             t.answer("btn1");  // Talk
             while (t.popupShown() && t.popupTitle() != "Objective Achieved")
                 t.answer("btn1");
         }},
        // What the fight does after a kill: the tag counted, the monster off
        // the board, then the mission check.
        {"kill",
         {{"action", "kill"}, {"param", "boss"}},
         "Kill boss",
         [](CompletionTest& t) {
             t.dungeon->killedTaggedMonsters.insert("boss");
             t.dungeon->board()->tileById("6x1")->entityInfo.reset();
             // No fight is played here, so the check has to be asked for directly.
             t.scene->loot().checkDungeonCompleted();
             t.runFrames(2);
         }},
        {"killall",
         {{"action", "killall"}},
         "Kill all the monsters",
         [](CompletionTest& t) {
             // No tag is recorded for this kind: emptying the bandit's tile is enough.
             t.dungeon->board()->tileById("6x1")->entityInfo.reset();
             t.scene->loot().checkDungeonCompleted();
             t.runFrames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The former scene goes first, and gets a few frames to do so, before build() sets up the
        // next quest.
        scene.reset();
        runFrames(2);
        // The hero is the same in every round, so a count left over would make the check for 1
        // below fail from the second round on.
        hero->dungeons_completed.clear();
        results.clear();
        build();
        Loot& loot = exactLoot(box());
        loot.key = "gold";
        loot.articles.push_back(item("Article", "ruby", Json{{"tag", "idol1"}}));
        loot.weapons.push_back(item("Weapon", "bone_club", Json{{"tag", "blade"}}));
        exactLoot(as<NonPlayingCharacter>(hermit));
        missions(Json::array({c.mission}));
        open();
        // The mission must still be open here, so that its completion can only come from the moves
        // played next.
        ASSERT_FALSE(dungeon->missions[0].completed);
        c.play(*this);
        expectMissionThenCompletion(c.text);
        answer("btn1");  // Stay
        EXPECT_FALSE(popupShown());
        EXPECT_FALSE(paused());
        EXPECT_TRUE(scene->state().dungeonCompleted);
        EXPECT_EQ(scene->state().dungeonResult, "dungeon.completed");
        EXPECT_EQ(hero->dungeons_completed["common/watch"], 1);
        // Staying has set the result in the scene's state but has reported nothing. The report
        // comes when the scene is cleared, just below.
        EXPECT_TRUE(results.empty());
        scene->clearScene();
        runSeconds(0.2);
        EXPECT_EQ(results, (Texts{"dungeon.completed"}));
    }
}

TEST_F(CompletionTest, LeavingFromTheCompletionPopupReportsCompletedOnce) {
    missions(Json::array({{{"action", "open_door"}, {"param", "gate"}}}));
    open();
    heroTo("2x3");
    tapTile("2x5");
    expectMissionThenCompletion("Open the door gate");
    saveScreen("completed");
    answer("btn2");  // Village
    runSeconds(0.3);
    // The whole list is compared, so a second report when the scene closes would fail here.
    EXPECT_EQ(results, (Texts{"dungeon.completed"}));
    EXPECT_EQ(hero->dungeons_completed["common/watch"], 1);
}

TEST_F(CompletionTest, TwoMissionsDoneByOneEventShowTwoPopupsInOrderThenTheCompletion) {
    exactLoot(box()).key = "gold";
    // The popups follow the order of this list, not the order in which things happened.
    missions(Json::array({{{"action", "find_key"}, {"param", "gold"}},
                          {{"action", "open_door"}, {"param", "gate"}}}));
    open();
    // Inserted by hand, which starts no check: both missions are then found complete by the single
    // check that follows the opening of the gate.
    dungeon->collectedKeys.insert("gold");  // found, not yet checked
    heroTo("2x3");
    tapTile("2x5");
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupMessage(), "Find the Gold Key: done!");
    answer("btnClose");
    expectMissionThenCompletion("Open the door gate");
}

TEST_F(CompletionTest, AfterStayingCompletionIsNotCheckedAgain) {
    missions(Json::array({{{"action", "open_door"}, {"param", "gate"}}}));
    open();
    heroTo("2x3");
    tapTile("2x5");
    answer("btnClose");
    answer("btn1");  // Stay
    heroTo("4x3");
    // A new find and another opening follow the completion. Opening the gate led to a check;
    // opening the vault must bring no popup and leave the count at 1.
    dungeon->collectedKeys.insert("gold");
    tapTile("4x5");
    EXPECT_TRUE(vault->opened());
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(hero->dungeons_completed["common/watch"], 1);
    EXPECT_EQ(scene->state().dungeonResult, "dungeon.completed");
}

TEST_F(CompletionTest, AQuestWithNoMissionsIsCompletedAtTheFirstCheck) {
    // With no mission left to wait for, the check has nothing that could hold the completion back.
    dungeon->missions.clear();
    open();
    bool done = false;
    scene->loot().checkDungeonCompleted([&] { done = true; });
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Quest Completed!");
    EXPECT_FALSE(paused());  // the caller pauses when it gives a callback
    answer("btn1");
    // The callback has run once the choice is made, so the caller gets control back.
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

// A quest counts as restored here when its quicksave field is set before open(). The popups then
// appear without a single move.
class RestoredCompletionTest : public test::PlayFixture {};

TEST_F(RestoredCompletionTest, ARestoredQuestReportsAtOnceWhatItsProgressCompletes) {
    missions(Json::array({{{"action", "open_door"}, {"param", "gate"}}}));
    // Called on the dungeon and not through a tap on the board, so the door is open while the
    // mission is still unmarked.
    dungeon->openDoor(*gate);  // opened in the saved play, never checked
    dungeon->quicksave = Json::object();
    open();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Objective Achieved");
    answer("btnClose");
    EXPECT_EQ(popupTitle(), "Quest Completed!");
    answer("btn1");
    EXPECT_EQ(hero->dungeons_completed["common/watch"], 1);
}

TEST_F(RestoredCompletionTest, AQuestSavedAfterItsCompletionIsNotCountedASecondTime) {
    missions(Json::array({{{"action", "open_door"}, {"param", "gate"}}}));
    dungeon->openDoor(*gate);
    // A mission already marked gets no popup of its own, so the first one shown is the completion.
    dungeon->missions[0].completed = true;  // replayed from the log
    dungeon->quicksave = Json::object();
    hero->dungeons_completed["common/watch"] = 1;  // counted before the save
    open();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Quest Completed!");
    answer("btn1");
    // A second count would give 2. The result is still set, as for a quest completed in play.
    EXPECT_EQ(hero->dungeons_completed["common/watch"], 1);
    EXPECT_EQ(scene->state().dungeonResult, "dungeon.completed");
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

// What the player keeps reaches the quick-save at once: the file written
// after each kind of loot holds the hero as he is in memory.
class LootQuicksaveTest : public test::PlayFixture {
  public:
    // The base fixture has built the dungeon by the time this body runs, so quick-saving can be
    // enabled on it here.
    LootQuicksaveTest() {
        enableQuicksave(*dungeon);
        session().hero = hero;
    }
    // Lets go of the hero that the constructor or a test put in the session.
    ~LootQuicksaveTest() override { session().hero.reset(); }
    Furniture& box() { return as<Furniture>(chest); }
    void finishWrites() {
        runUntil([] { return PendingWrites::count() == 0; });
        // Checked again after the wait, so that a wait which ended too soon shows up as a failure
        // here.
        EXPECT_EQ(PendingWrites::count(), 0u);
    }
    // Gives a null Json when the file could not be loaded, so callers should check for an object
    // before reading keys.
    Json file() const {
        auto json = loadJSONFile(config().quicksaveFilename);
        return json ? *json : Json();
    }
    // Searches the chest and keeps whatever it gives.
    void searchAndKeep() {
        // Unlike searchChest, this accepts a search without a popup, as for gold shown in a toast.
        // It suits loot whose btn1 means Keep, which is not so for an armour.
        tapTile("1x2");
        while (popupShown())
            answer("btn1");
    }
};

TEST_F(LootQuicksaveTest, EveryKindOfLootKeptIsInTheQuickSaveAtOnce) {
    // For each row, prepare runs on the new quest before the board opens, play runs on the open
    // board, and check gets the JSON read from the file afterwards.
    struct Case {
        const char* name;
        std::function<void(LootQuicksaveTest&)> prepare;
        std::function<void(LootQuicksaveTest&)> play;
        std::function<void(LootQuicksaveTest&, const Json&)> check;
    };
    const auto search = [](LootQuicksaveTest& t) { t.searchAndKeep(); };
    const std::vector<Case> cases = {
        {"gold in a popup", [](LootQuicksaveTest& t) { exactLoot(t.box()).gold = 40; }, search,
         [](LootQuicksaveTest&, const Json& saved) { EXPECT_EQ(saved["hero"]["gold"], 40); }},
        {"gold in a toast",
         [](LootQuicksaveTest& t) {
             // A tenth of 1000 is 100, so 40 goes straight to the purse. In the row above the
             // purse is empty and the same 40 opens a popup.
             t.hero->gold = 1000;
             exactLoot(t.box()).gold = 40;
         },
         search,
         [](LootQuicksaveTest&, const Json& saved) { EXPECT_EQ(saved["hero"]["gold"], 1040); }},
        {"potions",
         [](LootQuicksaveTest& t) {
             exactLoot(t.box()).potions.push_back(
                 item("Potion", "clarity_potion", Json{{"quantity", 2}}));
         },
         search,
         [](LootQuicksaveTest& t, const Json&) {
             EXPECT_TRUE(t.hero->findItemByClass("Potion", "clarity_potion", "common"));
         }},
        {"a tagged article",
         [](LootQuicksaveTest& t) {
             exactLoot(t.box()).articles.push_back(item("Article", "ruby", Json{{"tag", "idol1"}}));
         },
         search,
         [](LootQuicksaveTest&, const Json& saved) {
             // One tagged article is recorded twice: by its bare tag among the articles and as
             // class and tag among the entities.
             EXPECT_EQ(saved["collected_articles"], Json::array({"idol1"}));
             EXPECT_EQ(saved["collected_entities"], Json::array({"Article/idol1"}));
         }},
        {"a key and gold",
         [](LootQuicksaveTest& t) {
             Loot& loot = exactLoot(t.box());
             loot.key = "gold";
             loot.gold = 40;
         },
         search,
         [](LootQuicksaveTest&, const Json& saved) {
             // The key must be the last action logged, and the gold that came with it must be in
             // the same file.
             EXPECT_EQ(saved["actions"].back(), (Json{{"action", "find_key"}, {"param", "gold"}}));
             EXPECT_EQ(saved["hero"]["gold"], 40);
         }},
        {"a character's gift, then its talk action",
         [](LootQuicksaveTest& t) {
             exactLoot(t.as<NonPlayingCharacter>(t.hermit))
                 .articles.push_back(item("Article", "ruby"));
             // The hero carries this amulet into the talk. That it is gone afterwards shows that
             // the talk's action ran as well as the gift.
             t.hero->addToInventory(
                 "Article", item("Article", "hermits_amulet", Json{{"tag", "hermits_amulet"}}));
         },
         [](LootQuicksaveTest& t) {
             t.tapTile("3x3");
             t.answer("btn1");  // Talk
             t.answer("btn1");  // Keep
         },
         [](LootQuicksaveTest& t, const Json&) {
             EXPECT_TRUE(t.hero->findItemByClass("Article", "ruby", "common"));
             EXPECT_FALSE(t.hero->findItemByClass("Article", "hermits_amulet", "common"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.reset();
        runFrames(2);
        // A new hero for each row, so that no gold or item of an earlier row can satisfy a check.
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "barbarian", "common"));
        hero->fov = 3;
        hero->gold = 0;
        session().hero = hero;
        build();
        // Needed again because build() has set up another quest since the last call.
        enableQuicksave(*dungeon);
        c.prepare(*this);
        open();
        // Lets the writes asked for while opening finish before the moves are played.
        finishWrites();
        c.play(*this);
        EXPECT_FALSE(popupShown());
        finishWrites();
        const Json saved = file();
        // Stops here if no file could be read, before any key of it is looked up.
        ASSERT_TRUE(saved.is_object());
        // The hero of the file is the hero in memory.
        EXPECT_EQ(saved["hero"], hero->toSaveJSON());
        c.check(*this, saved);
        scene->clearScene();
        runSeconds(0.2);
    }
}

// An offer still open when the game ends is not lost: until its loot is
// resolved the quick-save leaves the search out, so a restored quest finds
// the chest unsearched and offers it again.
TEST_F(LootQuicksaveTest, AChestIsSavedAsSearchedOnlyOnceItsOfferIsResolved) {
    exactLoot(box()).potions.push_back(item("Potion", "clarity_potion", Json{{"quantity", 2}}));
    const Json searched{{"action", "inspect_object"}, {"param", "chest1"}};
    // Looks through the whole log and not just its end, since other actions may follow the search.
    const auto recorded = [&](const Json& saved) {
        const Json& actions = saved["actions"];
        return actions.is_array() &&
               std::find(actions.begin(), actions.end(), searched) != actions.end();
    };
    open();
    finishWrites();
    tapTile("1x2");  // next to the hero: searched at once
    ASSERT_TRUE(popupShown());
    hero->gold = 7;  // a change of its own, so that a write is asked for
    dungeon->requestQuicksave();
    finishWrites();
    // The write has taken place, yet the log has no search in it, because the potions are still on
    // offer.
    EXPECT_FALSE(recorded(file()));
    answer("btn1");  // Keep
    EXPECT_FALSE(popupShown());
    finishWrites();
    const Json saved = file();
    EXPECT_TRUE(recorded(saved));
    EXPECT_TRUE(hero->findItemByClass("Potion", "clarity_potion", "common"));
    EXPECT_EQ(saved["hero"], hero->toSaveJSON());
}

// The count of completions is raised with the last mission, so the quick-save
// written for that mission holds it while its popup is still open.
TEST_F(CompletionTest, TheLastMissionsQuickSaveHoldsTheCompletionCountedOnce) {
    enableQuicksave(*dungeon);
    session().hero = hero;
    missions(Json::array({{{"action", "open_door"}, {"param", "gate"}}}));
    open();
    heroTo("2x3");
    tapTile("2x5");
    // The popup has to be open at this point: the file is read before the player answers anything.
    ASSERT_EQ(popupTitle(), "Objective Achieved");
    runUntil([] { return PendingWrites::count() == 0; });
    auto saved = loadJSONFile(config().quicksaveFilename);
    ASSERT_TRUE(saved);
    // The only mission, at index 0 in the list, is logged with the number 1.
    EXPECT_EQ((*saved)["actions"].back(), (Json{{"action", "mission_achieved"}, {"param", 1}}));
    EXPECT_EQ((*saved)["hero"]["dungeons_completed"], (Json{{"common/watch", 1}}));
    answer("btnClose");
    ASSERT_EQ(popupTitle(), "Quest Completed!");
    answer("btn1");  // Stay
    // The count was raised before the first popup was closed, so choosing to stay must not add to
    // it.
    EXPECT_EQ(hero->dungeons_completed["common/watch"], 1);
    // CompletionTest has no destructor that clears the session's hero, so the test does it itself.
    session().hero.reset();
}

}  // namespace
}  // namespace cragholm

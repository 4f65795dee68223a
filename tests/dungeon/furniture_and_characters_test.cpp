// Furniture, non-playing characters and monsters tapped on the board.
#include <gtest/gtest.h>

#include "dungeon/play_fixture.hpp"
#include "entities/characters/shop.hpp"
#include "entities/magic/magic.hpp"
#include "hero_ui/item_screens.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm {
namespace {

using Texts = std::vector<std::string>;

// Taps furniture and characters on the board and follows the popups through to what the hero ends
// up with. A test usually fixes the loot, trap or goods first, then calls open(), taps a tile next
// to the hero and answers by button name. The outcome is read from the hero, the dungeon's
// statistics and log, the overlays on the board, and whether the game is still paused. The pit
// tests build on the furniture fixture, and the character tests have their own.
class FurnitureTest : public test::PlayFixture {
  protected:
    // Gives the fixture's placed chest itself, so changes made through it before the tap are what
    // the search finds.
    Furniture& box() { return as<Furniture>(chest); }
};

TEST_F(FurnitureTest, ChestWithLootNextToTheHeroIsSearchedAtOnceKeyFirstThenGold) {
    // Key and gold are both set, so one search has to show two popups in turn; answering the first
    // brings up the second.
    Loot& loot = exactLoot(box());
    loot.key = "gold";
    loot.gold = 120;
    open();
    tapTile("1x2");
    ASSERT_TRUE(popupShown());
    // Opened and marked on the board as soon as the search starts, before either popup is
    // answered.
    EXPECT_TRUE(box().opened);
    EXPECT_TRUE(scene->boardView().hasOverlay("1x2", "object_inspected_overlay"));
    EXPECT_EQ(popupMessage(), "Chest searched. You found the Gold Key!");
    EXPECT_FALSE(named<TLNode>("btnClose"));  // a loot popup cannot be closed
    saveScreen("key");
    answer("btn1");
    EXPECT_TRUE(dungeon->collectedKeys.count("gold"));
    EXPECT_GE(heroInfoUpdates, 1);  // the HUD gives the key its slot
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupMessage(), "Chest searched. You found 120 gold coins.");
    EXPECT_EQ(dungeon->stats.gold, 120);  // counted while the popup is open
    // The purse is filled by the answer, not by the find: the statistics already say 120 while the
    // hero still has 0.
    EXPECT_EQ(hero->gold, 0);
    answer("btn1");
    EXPECT_EQ(hero->gold, 120);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(paused());
    // The search and the key are logged, the gold is not.
    EXPECT_EQ(logged(), (Texts{"inspect_object chest1", "find_key gold"}));

    // Searched once: tapped again it only shows itself.
    tapTile("1x2");
    ASSERT_TRUE(popupShown());
    EXPECT_FALSE(named<TLNode>("btn1"));
    answer("btnClose");
    EXPECT_FALSE(paused());
    EXPECT_EQ(hero->gold, 120);
}

TEST_F(FurnitureTest, FurnitureMarkedNolootAsksFirstAndSmallGoldGoesStraightIntoThePurse) {
    // With 5 coins there is no popup, just a toast, and 100 + 5 = 105 is in the purse at once. The
    // finds of 100 and 120 elsewhere in these tests wait for an answer.
    exactLoot(box()).gold = 5;
    box().noloot = true;
    hero->gold = 100;
    open();
    tapTile("1x2");
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Chest");
    // The question alone does not open the chest; the search starts with the answer.
    EXPECT_FALSE(box().opened);
    answer("btn1");  // Search
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(hero->gold, 105);
    EXPECT_EQ(dungeon->stats.gold, 5);
    EXPECT_EQ(toasts, (Texts{"HUD: Chest searched. You found 5 gold coins."}));
}

TEST_F(FurnitureTest, FurnitureWhoseLootHoldsNothingSaysSo) {
    // The loot exists but is empty, and always_loot is off so that nothing is put into it. The
    // chest still counts as opened, so an empty search is not repeated.
    box().loot = Loot{};
    box().always_loot = false;
    open();
    tapTile("1x2");
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(toasts, (Texts{"HUD: Chest searched. You found nothing."}));
    EXPECT_TRUE(box().opened);
}

TEST_F(FurnitureTest, ASecretPassageWithAutoTeleportSendsTheHeroAtOnceEachTime) {
    box().teleport = "1x8";
    box().auto_teleport = true;
    open();
    for (int i = 1; i <= 2; ++i) {
        // The passage leaves him on 1x8, so he is brought back beside the chest for the second
        // round.
        heroTo("2x2");
        tapTile("1x2");
        settle();
        EXPECT_EQ(hero->tile_id, "1x8");
        EXPECT_EQ(actionCount(HeroAction::open_secretdoor), i);
    }
    EXPECT_TRUE(scene->boardView().hasOverlay("1x2", "object_teleported_overlay"));
    // Going through is not a search. The chest stays unopened and has an overlay of its own, which
    // is why it works a second time.
    EXPECT_FALSE(box().opened);
    EXPECT_FALSE(paused());
}

TEST_F(FurnitureTest, APassageThatCanStillBeSearchedOffersBothButtons) {
    box().teleport = "1x8";
    // Without auto_teleport the tap asks first: btn1 searches and btn2 takes the passage, which
    // leaves the chest unsearched.
    open();
    tapTile("1x2");
    ASSERT_TRUE(popupShown());
    EXPECT_TRUE(named<TLNode>("btn1") && named<TLNode>("btn2"));
    answer("btn2");
    settle();
    EXPECT_EQ(hero->tile_id, "1x8");
    EXPECT_FALSE(box().opened);
}

TEST_F(FurnitureTest, ATrappedChestOpensItsTrapDialogFirstAndAfterADisarmAlwaysAsks) {
    Furniture& tchest = as<Furniture>(trappedChest);
    ASSERT_TRUE(tchest.trap);
    exactLoot(tchest).gold = 100;
    // Plenty of tries, so that the failed first attempt does not use up the chance to disarm.
    tchest.trap->max_try_disarm = 100;
    open();
    tapTile("3x1");
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Poison Needle");
    EXPECT_TRUE(named<TLNode>("btn1"));  // Disarm only: a hidden trap is never jumped
    EXPECT_FALSE(named<TLNode>("btn2"));

    // Fixes the next die: here 1 fails and, further down, 2 disarms. The roll is made on the
    // answer and not on the tap, so it can be set while the dialog is open.
    nextRolls({1});  // failed
    answer("btn1");
    // A failed attempt costs the trap's damage, taken from a body of 10. The trap stays in place,
    // which is why the next tap opens the same dialog again.
    EXPECT_EQ(hero->body, 10 - tchest.trap->damage);
    EXPECT_FALSE(tchest.opened);
    EXPECT_FALSE(paused());

    tapTile("3x1");
    nextRolls({2});  // a shield: disarmed
    answer("btn1");
    EXPECT_FALSE(tchest.trap);
    ASSERT_TRUE(popupShown());  // the search is asked, loot or not
    EXPECT_EQ(popupTitle(), "Ornate Chest");
    answer("btn1");
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupMessage(), "Ornate Chest searched. You found 100 gold coins.");
    answer("btn1");
    EXPECT_EQ(hero->gold, 100);
    EXPECT_TRUE(tchest.opened);
    EXPECT_FALSE(paused());
}

// A pit hidden in a chest next to the hero: it cannot be jumped there and
// cannot be disarmed, so its dialog has no button and closing it sets it off
// (3 damage). The real death handles a strike that kills.
class HiddenPitTest : public FurnitureTest {
  protected:
    // Valid once openNextToThePit() has placed the chest; before that the pointer is null.
    Furniture& pitChest() { return as<Furniture>(pitChest_); }
    // The starting body decides the outcome against 3 damage: 4 leaves 1 and the hero lives, while
    // 3 or 2 kills him.
    void openNextToThePit(int body) {
        // The trapped chest's own trap is replaced by a pit through the overriding data.
        pitChest_ = place("Furniture", "trapped_chest", "pitchest", "1x3",
                          Json{{"trap", {{"class", "pit_trap"}, {"package", "common"}}}});
        // The tests rest on these facts about the pit. If its data changes, the failure shows up
        // here and not in a puzzling popup check later.
        ASSERT_TRUE(pitChest().trap);
        ASSERT_EQ(pitChest().trap->damage, 3);
        ASSERT_FALSE(pitChest().trap->can_jump || pitChest().trap->can_disarm);
        exactLoot(pitChest()).gold = 100;
        hero->body = body;
        open();
        // Opening puts the hero on his start tile, so he is moved below the chest afterwards.
        heroTo("2x3");
    }
    // Taps the chest and closes the pit's dialog, which has no button.
    void setOffThePit() {
        tapTile("1x3");
        ASSERT_TRUE(popupShown());
        ASSERT_EQ(popupTitle(), "Pit");
        EXPECT_FALSE(named<TLNode>("btn1"));
        answer("btnClose");
    }
    // Goes straight into dungeon->activeMagic, so the real death handling finds it when the pit
    // kills.
    static Magic resurrection() {
        Magic m;
        m.subject = "Hero";
        m.effect = "resurrect";
        m.duration = 30;
        return m.rez();
    }
    std::shared_ptr<PlacedEntity> pitChest_;
};

TEST_F(HiddenPitTest, AStrikeTheHeroSurvivesTakesTheTrapOutAndAsksForTheSearch) {
    openNextToThePit(4);
    setOffThePit();
    // 4 - 3 = 1. The strike also uses up the pit, and the search is then asked for just as after a
    // disarm.
    EXPECT_EQ(hero->body, 1);
    EXPECT_FALSE(pitChest().trap);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Ornate Chest");
}

TEST_F(HiddenPitTest, AStrikeThatKillsEndsTheQuestWithNoSearchLeftOnScreen) {
    // 3 - 3 = 0, the boundary case: a strike that takes exactly the last point kills.
    openNextToThePit(3);
    setOffThePit();
    runSeconds(0.4);
    EXPECT_EQ(results, std::vector<std::string>{"hero.dead"});
    // The question that follows a survived strike must not come up here, or it would be left
    // behind over a finished quest.
    EXPECT_EQ(scenesOnScreen(), std::vector<std::string>{});
    EXPECT_FALSE(pitChest().opened);
}

TEST_F(HiddenPitTest, AfterAResurrectionTheChestHasNoTrapLeftAndIsSearchedWhenTappedAgain) {
    // Added before the strike, so that the death offers a resurrection instead of ending the
    // quest.
    dungeon->activeMagic.push_back(resurrection());
    openNextToThePit(2);
    setOffThePit();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "You Have Fallen");
    answer("btn2");
    // The search is not asked for after the return, since the hero no longer stands at the chest.
    EXPECT_FALSE(popupShown()) << popupTitle();
    EXPECT_FALSE(paused());
    // He is back with the 2 points he entered with.
    EXPECT_EQ(hero->body, 2);
    EXPECT_EQ(hero->tile_id, "2x2");
    EXPECT_FALSE(pitChest().trap);  // it struck once, it is gone
    EXPECT_FALSE(pitChest().opened);
    saveScreen("resurrected");
    // The resurrection put him on 2x2, so he walks back to the chest before tapping it.
    heroTo("2x3");
    tapTile("1x3");  // searched at once, with no trap left
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupMessage(), "Ornate Chest searched. You found 100 gold coins.");
    answer("btn1");
    EXPECT_EQ(hero->gold, 100);
}

class CharactersTest : public test::PlayFixture {
  protected:
    NonPlayingCharacter& anselm() { return as<NonPlayingCharacter>(hermit); }
    // The hermit's lost amulet in the hero's bag.
    void carryAmulet() {
        // Carries the tag because the talk action looks for a tagged article; without it the
        // hermit would have nothing to take.
        hero->addToInventory("Article",
                             item("Article", "hermits_amulet", Json{{"tag", "hermits_amulet"}}));
    }
    // Looks the amulet up by class, so it turns false once the talk action has taken it.
    bool carriesAmulet() const {
        return hero->findItemByClass("Article", "hermits_amulet", "common") != nullptr;
    }
};

TEST_F(CharactersTest, ATalkGivesTheGiftThenTheTalkActionTakesTheTaggedArticle) {
    // The gift is a fixed ruby, so the popup after the talk is known.
    exactLoot(anselm()).articles.push_back(item("Article", "ruby"));
    carryAmulet();
    open();
    tapTile("3x3");
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Brother Anselm");
    EXPECT_TRUE(paused());
    saveScreen("talk");
    answer("btn1");  // Talk
    EXPECT_TRUE(anselm().talked);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Ruby");
    // rfind with position 0 tests for a prefix, so the rest of the message, which describes the
    // item, may change freely.
    EXPECT_EQ(popupMessage().rfind("Brother Anselm gives you an item: ", 0), 0u);
    // The order matters: the amulet is still in the bag while the gift is being offered and goes
    // after the gift is answered.
    EXPECT_TRUE(carriesAmulet());
    answer("btn1");  // Keep
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(hero->findItemByClass("Article", "ruby", "common"));
    EXPECT_FALSE(carriesAmulet());
    EXPECT_TRUE(scene->boardView().hasOverlay("3x3", "npc_talked_overlay"));
    EXPECT_EQ(logged(), (Texts{"talk_npc hermit1"}));
    EXPECT_FALSE(paused());
}

TEST_F(CharactersTest, ClosingTheCharactersPopupRunsItsTalkActionsWithoutATalk) {
    carryAmulet();
    open();
    tapTile("3x3");
    // Closing runs the talk action, so the amulet goes, but the hermit does not count as talked
    // to: no overlay, no log entry, no gift.
    answer("btnClose");
    EXPECT_FALSE(carriesAmulet());
    EXPECT_FALSE(anselm().talked);
    EXPECT_FALSE(scene->boardView().hasOverlay("3x3", "npc_talked_overlay"));
    EXPECT_TRUE(logged().empty());
    EXPECT_FALSE(paused());
}

TEST_F(CharactersTest, AShopkeeperWithNothingToSayIsTalkedToAtOnceAndOpensTheShop) {
    auto merchant = place("NonPlayingCharacter", "merchant", "trader", "1x3");
    auto& npc = as<NonPlayingCharacter>(merchant);
    // Both are needed: a shop to open, and notalk so that the tap itself counts as the talk.
    ASSERT_TRUE(npc.shop && npc.notalk);
    open();
    tapTile("1x3");
    ASSERT_TRUE(popupShown());
    EXPECT_TRUE(npc.talked);
    EXPECT_EQ(logged(), (Texts{"talk_npc trader"}));
    EXPECT_FALSE(named<TLNode>("btn2"));  // no talk button
    answer("btn1");                       // Trade
    EXPECT_EQ(shopsOpened, (Texts{"trader"}));
    EXPECT_TRUE(paused());
    // Set while the shop is open. The death is noticed when the shop closes, which also lifts the
    // pause and refreshes the hero's information.
    hero->body = 0;  // died of a potion in the shop
    const int updates = heroInfoUpdates;
    shopClosed();
    runFrames(2);
    EXPECT_FALSE(paused());
    EXPECT_GT(heroInfoUpdates, updates);
    EXPECT_TRUE(heroDied());
}

TEST_F(CharactersTest, TheShopOpensTheInventoryScreenOnItsShopTabWithTheCharactersShop) {
    auto merchant = place("NonPlayingCharacter", "merchant", "trader", "1x3");
    auto& npc = as<NonPlayingCharacter>(merchant);
    ItemScreens screens;
    std::vector<std::string> opened;
    std::function<void(bool)> completed;
    // Stands in for the inventory screen: it checks what it is given and keeps the completion
    // callback, so the test decides when the shop closes.
    screens.loadInventoryScene =
        [&](Dungeon* d, std::shared_ptr<Hero> h, const std::string& tab, std::shared_ptr<Shop> shop,
            bool, std::function<void(bool)> done, std::shared_ptr<HeroShopPanel>) {
            EXPECT_EQ(d, dungeon.get());
            EXPECT_EQ(h, hero);
            EXPECT_EQ(shop, npc.shop);
            opened.push_back(tab);
            completed = std::move(done);
        };
    host::ScopedPort<ItemScreens> port{screens};
    open();
    // The fixture's own hook merely records the shop's name. The default one is put back here,
    // after open(), because the hooks belong to the scene.
    scene->hooks().openShop = defaults.openShop;
    tapTile("1x3");
    answer("btn1");  // Trade
    EXPECT_EQ(opened, (Texts{"shop"}));
    // Calling an empty std::function would throw, so the test stops here if the screen was never
    // asked for.
    ASSERT_TRUE(completed);
    completed(true);
    runFrames(2);
    EXPECT_FALSE(paused());
}

}  // namespace
}  // namespace cragholm

// Doors, keys and traps played through taps on the board and the popups'
// buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dungeon/play_fixture.hpp"
#include "entities/registry/item_components.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm {
namespace {

using Texts = std::vector<std::string>;

// Plays the doors that PlayFixture sets up: gate is tapped at 2x5, vault at 4x5, rubble at 6x5 and
// portal at 1x5, in each case on the side away from the hero.
class DoorsTest : public test::PlayFixture {};

TEST_F(DoorsTest, APlainDoorNextToTheHeroOpensRevealsWhatIsBehindAndIsRecorded) {
    open();
    heroTo("2x3");
    EXPECT_FALSE(dungeon->board()->tileById("2x5")->visible);
    EXPECT_TRUE(scene->boardView().hasOverlay("2x5", "en/open_door_overlay"));
    tapTile("2x5");  // the door's overlay on its dark side
    settle();
    EXPECT_TRUE(gate->opened());
    EXPECT_FALSE(scene->boardView().hasOverlay("2x5", "en/open_door_overlay"));
    EXPECT_TRUE(dungeon->board()->tileById("2x5")->visible);
    EXPECT_TRUE(dungeon->board()->tileById("2x6")->visible);
    EXPECT_TRUE(scene->boardView().doors().count(gate->id));
    // The whole list is compared, so opening a door must write this one record and nothing else.
    EXPECT_EQ(logged(), (Texts{"open_door gate"}));
    EXPECT_FALSE(popupShown());
}

TEST_F(DoorsTest, AFarDoorOpensOnceTheHeroHasWalkedNextToIt) {
    open();  // the hero on 2x2, two tiles from the gate
    tapTile("2x5");
    // The single tap starts the walk and also opens the door at its end, so the walk must finish
    // before the checks.
    settle();
    EXPECT_EQ(hero->tile_id, "2x4");  // the one landing tile next to the door
    EXPECT_TRUE(gate->opened());
}

TEST_F(DoorsTest, AKeyDoorAsksForItsKeyAndOpensOnceTheKeyIsFoundKeepingIt) {
    open();
    heroTo("4x3");
    tapTile("4x5");
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Locked Door");
    EXPECT_EQ(popupMessage(), "This door is locked. You need the Gold Key to open it.");
    EXPECT_TRUE(paused());
    EXPECT_TRUE(log.contains("Door requires key gold"));
    answer("btnClose");
    EXPECT_FALSE(paused());
    EXPECT_FALSE(vault->opened());

    auto doorOpen = std::make_shared<test::FakeSound>("door_open.ogg");
    // Registered before the second tap, so that the play caused by the opening is counted.
    config().sounds["common/door_open"] = doorOpen;
    dungeon->collectedKeys.insert("gold");
    tapTile("4x5");
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(vault->opened());
    EXPECT_EQ(doorOpen->plays, 1);
    EXPECT_TRUE(dungeon->collectedKeys.count("gold"));
    EXPECT_FALSE(scene->boardView().hasOverlay("4x5", "en/open_door_key_overlay"));
}

TEST_F(DoorsTest, AKeyFoundInAChestTakesAHudSlotAndOpensItsDoor) {
    exactLoot(as<Furniture>(chest)).key = "gold";
    open();
    // Has to be in place before the chest is tapped, as the key slots checked below are read from
    // the HUD.
    scene->hooks().updateHeroInfo = defaults.updateHeroInfo;  // the HUD's refresh
    tapTile("1x2");
    answer("btn1");  // Keep
    // An ASSERT, because the next line reads the first slot and an empty list has none.
    ASSERT_FALSE(scene->hud().keySlots().empty());
    EXPECT_EQ(scene->hud().keySlots()[0].keyId(), "gold");
    EXPECT_EQ(logged(), (Texts{"inspect_object chest1", "find_key gold"}));
    heroTo("4x3");
    tapTile("4x5");
    EXPECT_TRUE(vault->opened());
    EXPECT_EQ(scene->hud().keySlots()[0].keyId(), "gold");  // a key is never used up
}

TEST_F(DoorsTest, ABlockedDoorSaysSoAndNeverOpens) {
    open();
    heroTo("6x3");
    // Its sign on the dark side says it is blocked, never "Open".
    EXPECT_TRUE(scene->boardView().hasOverlay("6x5", "en/blocked_door_overlay"));
    EXPECT_FALSE(scene->boardView().hasOverlay("6x5", "en/open_door_overlay"));
    tapTile("6x5");
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Door is blocked");
    EXPECT_TRUE(log.contains("Door is blocked 6x4|6x5"));
    saveScreen("popup");
    answer("btnClose");
    EXPECT_FALSE(rubble->opened());
    EXPECT_FALSE(paused());
    // A refused door leaves no record, unlike the open_door entry of one that opens.
    EXPECT_TRUE(logged().empty());
}

TEST_F(DoorsTest, ATeleportingDoorSendsTheHeroOnEachTimeAndStaysClosed) {
    open();
    // The second round shows that the first neither used up the teleport nor opened the door. The
    // hero must be put back at 1x3, having been sent to 1x8.
    for (int i = 0; i < 2; ++i) {
        heroTo("1x3");
        tapTile("1x5");
        settle();
        EXPECT_EQ(hero->tile_id, "1x8");
    }
    EXPECT_FALSE(portal->opened());
    EXPECT_TRUE(logged().empty());
}

TEST_F(DoorsTest, ATeleportListIsUsedUpInSomeOrderBeforeItStartsAgain) {
    portal->teleport = Json::array({"1x8", "3x8"});
    open();
    std::set<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        heroTo("1x3");
        tapTile("1x5");
        settle();
        seen.insert(hero->tile_id.value_or(""));
    }
    // A set ignores which target came first. Had the second trip repeated the first, it would hold
    // one tile and the check would fail.
    EXPECT_EQ(seen, (std::set<std::string>{"1x8", "3x8"}));
    EXPECT_EQ(portal->teleport, Json::array({"1x8", "3x8"}));  // filled again
}

TEST_F(DoorsTest, InGodModeAFarKeyDoorOpensWithoutItsKeyButABlockedDoorStaysShut) {
    config().GodMode = true;
    open();
    // The hero still stands where the quest began and holds no key, so both the distance and the
    // lock are passed over.
    tapTile("4x5");
    EXPECT_TRUE(vault->opened());
    tapTile("6x5");
    EXPECT_TRUE(popupShown());
    EXPECT_FALSE(rubble->opened());
    // Switched back because config() is shared. The EXPECT checks above do not leave the test when
    // they fail, so this line is still reached.
    config().GodMode = false;
}

// Plays the spikes on 5x2 from the neighbouring tile 4x2. In the dialog btn1 jumps and btn2
// disarms. A test sets the try limits and the next rolls before it answers, because the answer is
// what carries out the attempt.
class TrapsTest : public test::PlayFixture {
  protected:
    Trap& trap() { return as<Trap>(spikes); }
    // The hero next to the spikes, their dialog open.
    void openDialog() {
        open();
        heroTo("4x2");
        tapTile("5x2");
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(popupShown());
        ASSERT_TRUE(named<TLNode>("btn1") && named<TLNode>("btn2"));
    }
    // Looks the article up afresh at each call and gives null once none is left.
    Entity* toolkit() const {
        return hero->findItemByClass("Article", "toolkit", "common", {}, true);
    }
    // Adds one article with a quantity, not several articles, so using one lowers the number until
    // the article itself goes.
    void giveToolkits(long count) {
        auto kit = item("Article", "toolkit");
        kit->inventoryItem()->quantity = count;
        hero->addToInventory("Article", kit);
    }
};

TEST_F(TrapsTest, TheDialogPausesAndHoldsTheMonstersAndAJumpOverItLandsTheHeroBeyond) {
    openDialog();
    EXPECT_EQ(popupTitle(), "Spike Trap");
    EXPECT_TRUE(paused());
    EXPECT_TRUE(scene->state().monstersMoveTimerPause);
    saveScreen("dialog");
    // One try below the limit, so the next attempt reaches it and no roll has to be set. With a
    // limit of 3 the counter would start at 2.
    trap().num_try_jump = trap().max_try_jump - 1;  // this jump succeeds
    answer("btn1");
    // The free tiles around the trap are offered; the player picks one.
    EXPECT_TRUE(scene->landingTiles().heroMustPickJumpLocation());
    EXPECT_TRUE(scene->landingTiles().isJumpLocation("6x2"));
    EXPECT_FALSE(scene->landingTiles().isJumpLocation("4x2"));  // the hero's own
    tapTile("6x2");
    settle();
    EXPECT_EQ(hero->tile_id, "6x2");
    EXPECT_TRUE(log.contains("Trap Result:\tjump_success"));
    EXPECT_EQ(actionCount(HeroAction::trap_jump), 1);
    EXPECT_TRUE(tileToasts().empty());  // a successful jump shows no text
    // Jumping leaves the trap on its tile; only disarming clears it.
    EXPECT_EQ(dungeon->board()->tileById("5x2")->entityInfo, spikes);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(scene->state().monstersMoveTimerPause);
    EXPECT_EQ(hero->body, 10);
}

TEST_F(TrapsTest, AFailedJumpCostsNothingAndTheMonstersMoveAgain) {
    openDialog();
    // The limit is moved out of reach so that the roll decides, not the number of tries.
    trap().max_try_jump = 100;
    nextRolls({2});  // no skull
    answer("btn1");
    EXPECT_EQ(tileToasts(), (Texts{"Failed to jump!"}));
    EXPECT_EQ(hero->body, 10);
    EXPECT_EQ(heroHits, 0);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(scene->state().monstersMoveTimerPause);
    EXPECT_EQ(hero->tile_id, "4x2");
}

TEST_F(TrapsTest, AFailedDisarmWithoutAToolkitCostsTheDamageAndFlashes) {
    openDialog();
    trap().max_try_disarm = 100;
    nextRolls({1});  // no shield on the black die
    answer("btn2");
    EXPECT_EQ(tileToasts(), (Texts{"Failed to disarm!"}));
    // The full damage is taken once, matching the single hit counted below.
    EXPECT_EQ(hero->body, 10 - trap().damage);
    EXPECT_EQ(heroHits, 1);
    EXPECT_FALSE(heroDied());
    EXPECT_FALSE(paused());
    EXPECT_EQ(dungeon->board()->tileById("5x2")->entityInfo, spikes);
}

TEST_F(TrapsTest, DisarmingWithAToolkitUsesOneWhateverTheResult) {
    openDialog();
    auto failSound = std::make_shared<test::FakeSound>("trap_fail.ogg");
    config().sounds["common/trap_fail"] = failSound;
    // The sound is found in two steps: the trap maps the outcome to the name trap_fail, and the
    // config holds the sound under common/trap_fail.
    trap().sounds.sounds["disarm_fail"] = "trap_fail";
    giveToolkits(2);
    trap().max_try_disarm = 100;
    nextRolls({1});  // a skull: failed with the toolkit
    answer("btn2");
    // Two were given and the try failed, yet one is used up.
    EXPECT_EQ(toolkit()->inventoryItem()->quantity, 1);
    EXPECT_EQ(failSound->plays, 1);  // the trap's own sound of the outcome
    EXPECT_EQ(hero->body, 10 - trap().damage);
    EXPECT_EQ(dungeon->stats.count("Article", "common", "toolkit"), 1);

    // The failed try closed the dialog but left the trap and the hero in place, so another tap
    // offers it again.
    tapTile("5x2");
    nextRolls({2});  // no skull: disarmed
    answer("btn2");
    EXPECT_EQ(toolkit(), nullptr);  // the last one is gone
    EXPECT_EQ(dungeon->stats.count("Article", "common", "toolkit"), 2);
    EXPECT_TRUE(log.contains("Trap Result:\tdisarm_success"));
    const Texts shown = tileToasts();
    // The first try may have left its own text in the list, so this one is counted and the list is
    // not compared whole.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Trap disarmed!"), 1);
    // A disarmed trap has to vanish from three places: its tile, the board's pictures and the
    // scene's set of live traps.
    EXPECT_FALSE(dungeon->board()->tileById("5x2")->entityInfo);
    EXPECT_FALSE(scene->boardView().icon(trap()));
    EXPECT_FALSE(scene->state().rezzedEntities["Trap"].count(spikes->cls));
    // Only the successful try is recorded; the failed one before it left no entry.
    EXPECT_EQ(logged(), (Texts{"trap_disarm spikes"}));
    EXPECT_FALSE(paused());
}

TEST_F(TrapsTest, AFailedDisarmThatTakesTheLastBodyPointsKillsTheHero) {
    openDialog();
    // Exactly as many points as the trap takes, so the body ends at zero, which already counts as
    // death.
    hero->body = trap().damage;
    trap().max_try_disarm = 100;
    nextRolls({1});
    answer("btn2");
    EXPECT_TRUE(heroDied());
    EXPECT_LE(hero->body, 0);
}

TEST_F(TrapsTest, ClosingTheDialogWithoutChoosingCostsNothing) {
    openDialog();
    answer("btnClose");
    // Closing is free here because the trap could be jumped or disarmed; the next test takes both
    // choices away.
    EXPECT_EQ(hero->body, 10);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(scene->state().monstersMoveTimerPause);
    EXPECT_TRUE(tileToasts().empty());
}

TEST_F(TrapsTest, ATrapThatCanNeitherBeJumpedNorDisarmedStrikesWhenItsDialogCloses) {
    open();
    // Both flags must be set before the tap that builds the dialog. openDialog cannot be used
    // here, since it insists on both buttons.
    trap().can_jump = false;
    trap().can_disarm = false;
    heroTo("4x2");
    tapTile("5x2");
    ASSERT_TRUE(popupShown());
    EXPECT_FALSE(named<TLNode>("btn1"));
    // Closing is the only answer left, and it is what sets the trap off.
    answer("btnClose");
    EXPECT_EQ(tileToasts(), (Texts{"Trap Set Off!"}));
    EXPECT_EQ(hero->body, 10 - trap().damage);
    EXPECT_EQ(dungeon->board()->tileById("5x2")->entityInfo, spikes);  // it stays
}

}  // namespace
}  // namespace cragholm

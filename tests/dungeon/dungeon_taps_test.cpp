// Taps on the board of the dungeon scene: monsters (a quick stand-in fight),
// furniture, characters, traps and doors within and out of reach, landing
// tiles, free and unreachable tiles, exits; and the close while a fight or
// a walk is under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dungeon/dungeon_board_fixture.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

class DungeonTapsTest : public test::DungeonBoardFixture {
  protected:
    // The handlers of the other kinds record what reached them.
    void recordHandlers() {
        TapHandlers& h = scene->taps().handlers;
        h.furniture = [this](DungeonBoardTile& t, Furniture&) { reached.push_back("F@" + t.id); };
        h.character = [this](DungeonBoardTile& t, NonPlayingCharacter&) {
            reached.push_back("N@" + t.id);
        };
        h.trap = [this](DungeonBoardTile& t, Trap&, std::function<void()> resume) {
            reached.push_back("T@" + t.id);
            trapResume = std::move(resume);
        };
        h.door = [this](DungeonDoor& d) { reached.push_back("D@" + d.id); };
    }
    std::vector<std::string> reached;
    std::function<void()> trapResume;
};

TEST_F(DungeonTapsTest, AMonsterNextToTheHeroIsFoughtAndLeavesTheBoard) {
    makeBoard();
    auto goblin = place<Monster>("Monster", "goblin", "3x3");
    openAndSettle();
    ASSERT_TRUE(scene->boardView().icon(*goblin));
    EXPECT_TRUE(scene->state().monsterMarks[goblin->rezId].canMove);
    tapTile(3, 3);
    EXPECT_TRUE(logged("Tile is blocked (Monster)"));
    EXPECT_TRUE(hero->fighting);
    EXPECT_TRUE(scene->state().disableTouchEvent);
    runSeconds(0.3);
    EXPECT_TRUE(logged("Fight> result monster.dead"));
    EXPECT_FALSE(tile("3x3").entityInfo);
    EXPECT_FALSE(scene->boardView().icon(*goblin));
    EXPECT_FALSE(scene->state().rezzedEntities["Monster"].count(goblin));
    EXPECT_FALSE(hero->fighting);
    EXPECT_FALSE(scene->state().disableTouchEvent);
    // The tile is free again: a tap walks there.
    tapTile(3, 3);
    settle();
    EXPECT_EQ(hero->tile_id, "3x3");
}

TEST_F(DungeonTapsTest, AFarMonsterOffersItsLandingTilesAndIsFoughtFromThePickedOne) {
    makeBoard();
    auto goblin = place<Monster>("Monster", "goblin", "2x5");
    openAndSettle();
    ASSERT_TRUE(tile("2x5").visible);
    tapTile(2, 5);
    // The drawn free tiles around the goblin that see it and reach the hero.
    LandingTiles& landing = scene->landingTiles();
    ASSERT_TRUE(landing.heroMustPickJumpLocation());
    for (const char* id : {"1x4", "2x4", "3x4", "1x5", "3x5"}) {
        EXPECT_TRUE(landing.isJumpLocation(id)) << id;
        EXPECT_TRUE(scene->boardView().hasOverlay(id, "jump_location_overlay")) << id;
    }
    EXPECT_FALSE(landing.isJumpLocation("2x6"));  // not drawn yet
    EXPECT_TRUE(scene->state().monstersMoveTimerPause);
    EXPECT_EQ(hero->tile_id, "2x2");
    tapTile(3, 4);
    EXPECT_FALSE(landing.heroMustPickJumpLocation());
    EXPECT_FALSE(scene->boardView().hasOverlay("1x4", "jump_location_overlay"));
    EXPECT_FALSE(scene->state().monstersMoveTimerPause);
    settle();
    EXPECT_EQ(hero->tile_id, "3x4");
    // On arrival the goblin is selected again: now next to the hero.
    runSeconds(0.3);
    EXPECT_TRUE(logged("Fight> result monster.dead"));
    EXPECT_FALSE(tile("2x5").entityInfo);
}

TEST_F(DungeonTapsTest, ATapElsewhereWithdrawsTheOfferAndIsThenAnOrdinaryTap) {
    makeBoard();
    place<Monster>("Monster", "goblin", "2x5");
    openAndSettle();
    tapTile(2, 5);
    ASSERT_TRUE(scene->landingTiles().heroMustPickJumpLocation());
    tapTile(4, 1);
    EXPECT_FALSE(scene->landingTiles().heroMustPickJumpLocation());
    EXPECT_FALSE(scene->boardView().hasOverlay("2x4", "jump_location_overlay"));
    settle();
    EXPECT_EQ(hero->tile_id, "4x1");
    EXPECT_FALSE(logged("Fight>"));
}

TEST_F(DungeonTapsTest, WithOneLandingTileTheHeroWalksThereAtOnceAndWithNoneSeesTooFar) {
    // The goblin at 2x5 is shut in by pillars but for 2x4.
    makeBoard();
    for (const char* id : {"1x4", "3x4", "1x5", "3x5", "1x6", "2x6", "3x6"})
        block(id);
    auto goblin = place<Monster>("Monster", "goblin", "2x5");
    auto far = place<Monster>("Monster", "goblin", "7x9");
    openAndSettle();
    ASSERT_TRUE(tile("2x5").visible);
    tapTile(2, 5);
    EXPECT_FALSE(scene->landingTiles().heroMustPickJumpLocation());
    settle();
    EXPECT_EQ(hero->tile_id, "2x4");
    runSeconds(0.3);
    EXPECT_TRUE(logged("Fight> result monster.dead"));
    // A monster with no drawn free tile around it: "Too far!" over it.
    scene->boardView().addTileToScreen(tile("7x9"));
    ASSERT_TRUE(scene->boardView().icon(*far));
    const auto toasts = scene->boardView().toastCount();
    tapTile(7, 9);
    EXPECT_TRUE(logged("Nowhere to jump to"));
    EXPECT_EQ(scene->boardView().toastCount(), toasts + 1);
    runSeconds(0.8);
    EXPECT_EQ(scene->boardView().toastCount(), toasts);
    EXPECT_EQ(hero->tile_id, "2x4");
}

TEST_F(DungeonTapsTest, FurnitureCharactersAndTrapsWithinReachGoToTheirHandlers) {
    makeBoard();
    place("Furniture", "chest", "1x3");
    place("NonPlayingCharacter", "hermit", "3x2");
    place("Trap", "pit", "2x1");
    openAndSettle();
    recordHandlers();
    tapTile(1, 3);
    tapTile(3, 2);
    EXPECT_EQ(reached, (std::vector<std::string>{"F@1x3", "N@3x2"}));
    EXPECT_FALSE(session().gamePaused());
    tapTile(2, 1);
    ASSERT_EQ(reached.back(), "T@2x1");
    // The trap dialog runs with the game paused and the monsters held.
    EXPECT_TRUE(session().gamePaused());
    EXPECT_TRUE(scene->state().monstersMoveTimerPause);
    EXPECT_TRUE(scene->state().disableTouchEvent);
    tapTile(3, 2);  // taps are ignored meanwhile
    EXPECT_EQ(reached.size(), 3u);
    trapResume();
    EXPECT_FALSE(session().gamePaused());
    EXPECT_FALSE(scene->state().disableTouchEvent);
    EXPECT_EQ(hero->tile_id, "2x2");
}

TEST_F(DungeonTapsTest, ATrapNextToTheHeroButBehindAWallIsApproachedFirst) {
    makeBoard({"1x2|2x2"});
    place("Trap", "pit", "1x2");
    openAndSettle();
    recordHandlers();
    scene->boardView().addTileToScreen(tile("1x2"));
    tapTile(1, 2);
    EXPECT_TRUE(reached.empty());
    EXPECT_FALSE(session().gamePaused());
    ASSERT_TRUE(scene->landingTiles().heroMustPickJumpLocation());
    EXPECT_TRUE(scene->landingTiles().isJumpLocation("1x1"));
    tapTile(1, 1);
    settle();
    EXPECT_EQ(hero->tile_id, "1x1");
    EXPECT_EQ(reached, std::vector<std::string>{"T@1x2"});
    EXPECT_TRUE(session().gamePaused());
    trapResume();
}

TEST_F(DungeonTapsTest, OutOfReachFurnitureIsWalkedToAndSelectedOnArrival) {
    makeBoard();
    for (const char* id : {"1x4", "3x4", "1x5", "3x5", "1x6", "3x6", "2x6"})
        block(id);
    place("Furniture", "chest", "2x5");
    openAndSettle();
    recordHandlers();
    tapTile(2, 5);
    settle();
    EXPECT_EQ(hero->tile_id, "2x4");
    EXPECT_EQ(reached, std::vector<std::string>{"F@2x5"});
}

TEST_F(DungeonTapsTest, AnEntityWithoutAnActionShowsBlockedAndTheHeroStays) {
    registerItemClasses();
    makeBoard();
    place("Weapon", "dagger", "2x3");
    openAndSettle();
    const auto toasts = scene->boardView().toastCount();
    tapTile(2, 3);
    EXPECT_TRUE(logged("Tile is blocked (Object)"));
    EXPECT_EQ(scene->boardView().toastCount(), toasts + 1);
    settle();
    EXPECT_EQ(hero->tile_id, "2x2");
}

TEST_F(DungeonTapsTest, AFreeTileFlashesItsMarkAndAnUnreachableOneLeavesTheHeroWhereHeIs) {
    // 2x4 is walled in on every side.
    makeBoard({"1x4|2x4", "2x3|2x4", "2x4|2x5", "2x4|3x4"});
    openAndSettle();
    scene->boardView().addTileToScreen(tile("2x4"));
    tapTile(2, 4);
    EXPECT_TRUE(scene->boardView().hasOverlay("2x4", "jump_location_overlay"));
    settle();
    runSeconds(0.3);
    EXPECT_FALSE(scene->boardView().hasOverlay("2x4", "jump_location_overlay"));
    EXPECT_EQ(hero->tile_id, "2x2");
    EXPECT_FALSE(scene->fog().isWalking(*hero));
    // A far free tile is walked to along the path.
    tapTile(4, 1);
    settle();
    EXPECT_EQ(hero->tile_id, "4x1");
}

TEST_F(DungeonTapsTest, AWalkEndingOnAnExitShowsTheExitButtonAboveItAndLeavingHidesIt) {
    makeBoard();
    tile("3x3").is_exit = true;
    openAndSettle();
    EXPECT_FALSE(scene->hud().exitButtonShown());
    tapTile(3, 3);
    settle();
    ASSERT_TRUE(scene->hud().exitButtonShown());
    auto exit = scene->hud().button("btnExit");
    ASSERT_TRUE(exit);
    // One tile above 3x3: put there again, it does not move.
    const double x = exit->x(), y = exit->y();
    scene->hud().showExitButton(64, 128);
    EXPECT_DOUBLE_EQ(exit->x(), x);
    EXPECT_DOUBLE_EQ(exit->y(), y);
    tapTile(4, 3);
    settle();
    EXPECT_FALSE(scene->hud().exitButtonShown());
}

TEST_F(DungeonTapsTest, ADoorOutOfReachIsWalkedToOnceThenSaysTooFarAndOneWithinReachIsHandled) {
    // The room of columns 1-4 is closed on its right by a wall with a door
    // at 4x4|4x5; the hero stands at 2x2.
    std::vector<std::string> walls;
    for (int r = 1; r <= kRows; ++r)
        walls.push_back(std::to_string(r) + "x4|" + std::to_string(r) + "x5");
    makeBoard(walls);
    auto gate = door("4x4", "4x5");
    openAndSettle();
    recordHandlers();
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 4; ++c)
            scene->boardView().addTileToScreen(*board().tile(r, c));
    // Through its overlay on the undiscovered side.
    ASSERT_TRUE(scene->boardView().hasOverlay("4x5", "en/open_door_overlay"));
    scene->taps().onDoorSelected(*gate);
    EXPECT_TRUE(logged("Door too far from the hero"));
    EXPECT_EQ(scene->state().lastDoorSelected, gate->id);
    settle();
    // The one landing tile is 4x4 (4x5 is not drawn); on arrival the door is
    // selected again, now within reach.
    EXPECT_EQ(hero->tile_id, "4x4");
    EXPECT_EQ(reached, std::vector<std::string>{"D@4x4|4x5"});
    // Tapped again from afar: the toast, no walk.
    tapTile(1, 1);
    settle();
    const auto toasts = scene->boardView().toastCount();
    scene->taps().onDoorSelected(*gate);
    EXPECT_EQ(scene->boardView().toastCount(), toasts + 1);
    EXPECT_FALSE(scene->fog().isWalking(*hero));
    EXPECT_EQ(hero->tile_id, "1x1");
}

TEST_F(DungeonTapsTest, ClosingDuringAFightOrAnOfferRunsNothingOfTheSceneAfterwards) {
    makeBoard();
    place<Monster>("Monster", "goblin", "3x3");
    place<Monster>("Monster", "goblin", "2x5");
    openAndSettle();
    tapTile(2, 5);
    ASSERT_TRUE(scene->landingTiles().heroMustPickJumpLocation());
    tapTile(3, 2);  // withdraws the offer, walks
    tapTile(3, 3);
    ASSERT_TRUE(logged("Fight> stand-in fight"));
    scene->clearScene();
    runSeconds(1);
    EXPECT_FALSE(logged("Fight> result"));
    EXPECT_EQ(results, std::vector<std::string>{"hero.flee"});
    EXPECT_FALSE(scene->isOpen());
    EXPECT_TRUE(scenesOnScreen().empty());
}

}  // namespace
}  // namespace cragholm

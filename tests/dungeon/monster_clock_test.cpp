// The monster timer on small boards: sight around corners and through
// doors, the chase, giving up, the attack delay, monsters covering several
// tiles, and monsters with no way to the hero.
#include <cmath>
#include <optional>

#include "dungeon/dungeon_play_fixture.hpp"

namespace cragholm {
namespace {

class MonsterClockTest : public test::DungeonPlayFixture {
  protected:
    // Seconds until the stand-in fight was handed a fight (at most `limit`).
    int secondsUntilFight(int limit) {
        for (int s = 1; s <= limit; ++s) {
            nextSecond();
            if (!fight.launches.empty()) return s;
        }
        return -1;
    }
};

// Column 4 is walled off from column 3 on rows 1 to 3: a goblin on 2x5 is
// around the corner from the hero on 2x2.
TEST_F(MonsterClockTest, AMonsterAroundACornerIsUnseenYetChasesTheHeroAndStartsAFight) {
    makeBoard(6, 8, {"1x3|1x4", "2x3|2x4", "3x3|3x4"}, "2x2");
    auto goblin = placeMonster("goblin", {"2x5"});
    auto scene = openAndSettle();
    ASSERT_FALSE(dungeon->board()->tileById("2x5")->visible);
    discover(*scene, "2x5");
    ASSERT_TRUE(scene->state().rezzedEntities["Monster"].count(goblin));
    ASSERT_TRUE(scene->boardView().icon(*goblin));

    std::optional<int> firstSeen;
    bool movedUnseen = false;
    int second = 0;
    while (fight.launches.empty() && second < 20) {
        nextSecond();
        ++second;
        const bool seen = marks(*scene, *goblin).visible.value_or(false);
        if (seen && !firstSeen) firstSeen = second;
        if (!seen && goblin->tile_id != "2x5") movedUnseen = true;
        // The wall never lets the hero see it from the far side.
        const int row = dungeon->board()->tileById(*goblin->tile_id)->row;
        const int col = dungeon->board()->tileById(*goblin->tile_id)->col;
        if (row <= 3 && col >= 4) {
            EXPECT_FALSE(seen) << *goblin->tile_id;
        }
    }
    EXPECT_TRUE(movedUnseen);
    ASSERT_TRUE(firstSeen);
    ASSERT_EQ(fight.launches.size(), 1u);
    // The attack waits three whole seconds after it came into view.
    EXPECT_GE(second - *firstSeen, 3);
    EXPECT_EQ(fight.last().monster, goblin);
    EXPECT_TRUE(fight.last().startWithMonster);
    EXPECT_FALSE(fight.last().disableSave);
    EXPECT_EQ(fight.last().dungeon, dungeon.get());
    EXPECT_TRUE(hero->fighting);
    EXPECT_TRUE(marks(*scene, *goblin).fighting);
    EXPECT_LE(dungeon->board()->distanceInTiles(*goblin->tile_id, "2x2"), 1);
    // Once the fight started, nobody moves.
    const auto where = goblin->tile_id;
    runSeconds(3);
    EXPECT_EQ(goblin->tile_id, where);
    EXPECT_EQ(fight.launches.size(), 1u);
}

// Column 5 is walled off from column 4, with a closed door on row 2.
TEST_F(MonsterClockTest, BehindAClosedDoorAMonsterIsUnseenAndHoldsItsTileUntilTheDoorOpens) {
    makeBoard(6, 8, {"1x4|1x5", "2x4|2x5", "3x4|3x5", "4x4|4x5", "5x4|5x5", "6x4|6x5"}, "2x2");
    auto door = addDoor("2x4", "2x5");
    auto goblin = placeMonster("goblin", {"2x5"});
    auto scene = openAndSettle();
    discover(*scene, "2x5");
    // A partial path exists, but it leads nowhere near the hero.
    FindPathOptions partial;
    partial.returnPartialPath = true;
    partial.entityClassesToIgnore = {"Hero", "Monster"};
    partial.allowInvisibleTiles = true;
    const auto wander = dungeon->findPath("2x5", "2x2", partial);
    ASSERT_TRUE(wander && !wander->list().empty());
    runSeconds(4);
    EXPECT_EQ(goblin->tile_id, "2x5");
    EXPECT_FALSE(marks(*scene, *goblin).visible.value_or(false));
    EXPECT_FALSE(marks(*scene, *goblin).stoppedMoving);
    EXPECT_TRUE(fight.launches.empty());

    dungeon->openDoor(*door);
    nextSecond();
    EXPECT_TRUE(marks(*scene, *goblin).visible.value_or(false));
    EXPECT_TRUE(scene->boardView().icon(*goblin)->getVisible());
    EXPECT_EQ(secondsUntilFight(10) > 0, true);
    EXPECT_NE(goblin->tile_id, "2x5");
    EXPECT_EQ(fight.last().monster, goblin);
}

TEST_F(MonsterClockTest, AMonsterFartherThanOneAndAHalfTimesItsSightGivesUpUntilSeenAgain) {
    makeBoard(2, 8, {}, "2x1");
    auto goblin = placeMonster("goblin", {"2x8"});  // field of view 2: gives up beyond 3
    auto scene = openAndSettle();
    discover(*scene, "2x8");
    runSeconds(3);
    EXPECT_TRUE(marks(*scene, *goblin).stoppedMoving);
    EXPECT_EQ(goblin->tile_id, "2x8");
    // Seen from 3 tiles away: the chase resumes.
    scene->fog().teleportHero("2x5");
    runFrames(2);
    nextSecond();
    EXPECT_FALSE(marks(*scene, *goblin).stoppedMoving);
    EXPECT_TRUE(marks(*scene, *goblin).visible.value_or(false));
    runSeconds(2);
    EXPECT_NE(goblin->tile_id, "2x8");
}

TEST_F(MonsterClockTest, AMonsterRevealedNextToTheHeroAttacksAtTheThirdWholeSecondAfterItIsSeen) {
    makeBoard(4, 4, {}, "2x2");
    auto goblin = placeMonster("goblin", {"2x3"});
    auto scene = openAndSettle();
    ASSERT_TRUE(scene->state().rezzedEntities["Monster"].count(goblin));
    nextSecond();
    ASSERT_TRUE(marks(*scene, *goblin).visible.value_or(false));
    const double seenAt = std::floor(clock.seconds);
    EXPECT_DOUBLE_EQ(marks(*scene, *goblin).canAttackTime, seenAt + 2.5);
    nextSecond();
    nextSecond();
    EXPECT_TRUE(fight.launches.empty());
    EXPECT_EQ(goblin->tile_id, "2x3");  // next to the hero: no step onto him
    nextSecond();
    ASSERT_EQ(fight.launches.size(), 1u);
    EXPECT_EQ(std::floor(clock.seconds), seenAt + 3);
}

TEST_F(MonsterClockTest, AMonsterNeverStepsOntoTheEntranceOrAnOccupiedTile) {
    // The hero stands in a dead end behind the entrance tile 1x2.
    makeBoard(1, 5, {}, "1x2");
    auto goblin = placeMonster("goblin", {"1x4"});
    auto scene = openAndSettle();
    scene->fog().teleportHero("1x1");
    runFrames(2);
    discover(*scene, "1x4");
    runSeconds(6);
    // 1x3 is free; 1x2, the entrance, is never entered.
    EXPECT_EQ(goblin->tile_id, "1x3");
    EXPECT_TRUE(fight.launches.empty());
}

// A giant of sight 1 covering 3x3, 3x4, 4x3 and 4x4; its anchor 3x3 is two
// tiles from the hero on 2x5, its tile 3x4 next to him.
TEST_F(MonsterClockTest, AMonsterOnSeveralTilesNeverWalksButFightsFromItsTileNearestTheHero) {
    makeBoard(6, 8, {}, "2x5");
    auto giant = placeMonster("giant", {"3x3", "3x4", "4x3", "4x4"}, Json{{"fov", 1}});
    ASSERT_EQ(giant->fov, 1);
    auto scene = openAndSettle();
    ASSERT_TRUE(scene->state().rezzedEntities["Monster"].count(giant));
    EXPECT_FALSE(marks(*scene, *giant).canMove);
    // From its anchor it could not reach the hero at a sight of 1.
    EXPECT_FALSE(dungeon->traceRay("3x3", "2x5", 1));
    EXPECT_EQ(getHeroDistanceWithEntity(scene->state(), *giant), 1);
    EXPECT_TRUE(canMonsterAttack(scene->state(), *giant));
    EXPECT_GT(secondsUntilFight(6), 0);
    EXPECT_EQ(fight.last().monster, giant);
    EXPECT_EQ(giant->tile_id, "3x3");
    for (const char* id : {"3x3", "3x4", "4x3", "4x4"})
        EXPECT_EQ(dungeon->board()->tileById(id)->entityInfo->object, giant) << id;
}

TEST_F(MonsterClockTest, NothingMovesWhileTheGameIsPausedOrTheHeroIsInvisible) {
    makeBoard(2, 6, {}, "1x1");
    auto goblin = placeMonster("goblin", {"1x4"});
    auto scene = openAndSettle();
    ASSERT_TRUE(scene->state().rezzedEntities["Monster"].count(goblin));
    auto pause = session().takePause();
    runSeconds(4);
    EXPECT_EQ(goblin->tile_id, "1x4");
    EXPECT_FALSE(marks(*scene, *goblin).visible);  // no tick decided anything
    pause.release();
    dungeon->hero_magic_status.invisibility = true;
    runSeconds(3);
    EXPECT_EQ(goblin->tile_id, "1x4");
    EXPECT_TRUE(marks(*scene, *goblin).visible.value_or(false));  // seen all the same
    dungeon->hero_magic_status.invisibility = false;
    runSeconds(2);
    EXPECT_NE(goblin->tile_id, "1x4");
}

TEST_F(MonsterClockTest, AMonsterSeenAndLostHidesItsIconAndItsAttackDelayStartsAnew) {
    makeBoard(1, 8, {}, "1x1");
    auto goblin = placeMonster("goblin", {"1x4"});
    auto scene = openAndSettle();
    nextSecond();
    ASSERT_TRUE(marks(*scene, *goblin).visible.value_or(false));
    // The hero steps out of its sight (field of view 1 now).
    hero->fov = 1;
    scene->fog().teleportHero("1x1");
    nextSecond();
    EXPECT_FALSE(marks(*scene, *goblin).visible.value_or(true));
    EXPECT_FALSE(scene->boardView().icon(*goblin)->getVisible());
    EXPECT_EQ(marks(*scene, *goblin).canAttackTime, 0);
}

TEST_F(MonsterClockTest, TheTimerStopsForGoodOnceTheSceneCloses) {
    makeBoard(2, 6, {}, "1x1");
    auto goblin = placeMonster("goblin", {"1x4"});
    auto scene = openAndSettle();
    scene->clearScene();
    runSeconds(0.3);
    EXPECT_FALSE(scene->monsterClock().tick());
    runSeconds(3);
    EXPECT_EQ(goblin->tile_id, "1x4");
    EXPECT_TRUE(fight.launches.empty());
}

}  // namespace
}  // namespace cragholm

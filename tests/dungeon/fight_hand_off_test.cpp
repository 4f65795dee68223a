// Fights handed to a stand-in of the fight scene: the gang, the delays, the
// result handling (kill, loot, removal, stain), leaving through the fight's
// menu, the hero's death and resurrection.
#include <cmath>

#include "dungeon/dungeon_play_fixture.hpp"
#include "entities/characters/loot.hpp"
#include "entities/magic/magic.hpp"
#include "fight/scene/fight_scene.hpp"

namespace cragholm {
namespace {

class FightHandOffTest : public test::DungeonPlayFixture {
  protected:
    // The kill test expects a stain on the board, so the setting is on before the test body runs;
    // the test without stains turns it off itself.
    FightHandOffTest() { settingsSET(setting_keys::bloodsplat, 1, true); }
    // Settings and config() are reached through free functions and not held by the fixture, so the
    // values changed here are put back for whichever test runs next.
    ~FightHandOffTest() override {
        settingsSET(setting_keys::fight_no_monstergang, 0, true);
        settingsSET(setting_keys::no_combine_fights, 0, true);
        settingsSET(setting_keys::bloodsplat, 1, true);
        config().isSteam = true;
    }
    // The hero on 3x3 of a 5 by 5 board; the goblin (tagged "boss") north of him.
    std::shared_ptr<DungeonScene> openWithGoblin(const std::vector<std::string>& walls = {}) {
        // Walls are written as a pair of tile ids, such as "3x2|3x3" for the edge between those
        // two tiles. The goblin has to stand on the board before the scene opens, or opening would
        // not find it beside the hero.
        makeBoard(5, 5, walls, "3x3");
        goblin = placeMonster("goblin", {"2x3"}, Json{{"tag", "boss"}});
        // Stands in for the real save and counts calls, so a test can compare the number before
        // and after a step.
        dungeon->quicksaveWriter = [this](Dungeon&) { ++quicksaves; };
        return openAndSettle();
    }
    // Reads the list the scene registered under "Dungeon". Tests compare it as a whole vector, so
    // the order of the layers counts as well as their names.
    std::vector<std::string> renderTable() const {
        return ScenesManager::registry().scenes.at("Dungeon").renderTable;
    }
    // Built by hand and pushed straight into dungeon->activeMagic, so that a death finds the
    // effect already running and no item has to be used first.
    static Magic resurrection() {
        Magic m;
        m.subject = "Hero";
        m.effect = "resurrect";
        m.duration = 30;
        return m.rez();
    }

    // Null until openWithGoblin() or the test itself places it; startFight(*goblin) needs it set.
    std::shared_ptr<Monster> goblin;
    int quicksaves = 0;
};

// A monster joins once for each of its tiles that touches the hero's. The giant's 4x2 and 4x3
// touch 3x3 and give two entries, while 5x2 and 5x3 are two rows away and give none. The goblin is
// the one being fought, so it is not part of its own gang.
TEST_F(FightHandOffTest, TheGangIsEveryOtherMonsterAroundTheHeroHisTileSeesOncePerTile) {
    // A kobold east, a giant covering 4x2 and 4x3 south-west and south, a
    // mite west behind a wall.
    makeBoard(5, 5, {"3x2|3x3"}, "3x3");
    goblin = placeMonster("goblin", {"2x3"});
    auto kobold = placeMonster("kobold", {"3x4"});
    auto giant = placeMonster("giant", {"4x2", "4x3", "5x2", "5x3"});
    auto mite = placeMonster("mite", {"3x2"});
    auto scene = openAndSettle();
    // Discovered by hand so that the mite is rezzed too. The count of four below proves it, and so
    // it is the wall that keeps the mite out of the gang, not the fog.
    for (const char* id : {"3x2", "4x2"})
        discover(*scene, id);
    ASSERT_EQ(scene->state().rezzedEntities["Monster"].size(), 4u);
    scene->startFight(*goblin, false);
    ASSERT_EQ(fight.launches.size(), 1u);  // the desktop store build: at once
    const auto& gang = fight.last().monsters_gang;
    // Compares pointers, in order: these very monsters, the kobold first and then the giant twice.
    EXPECT_EQ(gang, (std::vector<std::shared_ptr<Monster>>{kobold, giant, giant}));
    EXPECT_FALSE(fight.last().startWithMonster);
    for (const auto& m : {goblin, kobold, giant})
        EXPECT_TRUE(marks(*scene, *m).fighting) << m->rezId;
    EXPECT_FALSE(marks(*scene, *mite).fighting);
    // Gang members keep their mark after the fight; the monster timer leaves them be.
    fight.load();
    fight.end(FightResult::exit);
    EXPECT_TRUE(marks(*scene, *kobold).fighting);
}

// The kobold on 3x4 would join, as it does in the test above; here the setting alone keeps it out.
TEST_F(FightHandOffTest, WithTheGangSettingOffTheGangIsEmpty) {
    settingsSET(setting_keys::fight_no_monstergang, 1, true);
    makeBoard(5, 5, {}, "3x3");
    goblin = placeMonster("goblin", {"2x3"});
    placeMonster("kobold", {"3x4"});
    auto scene = openAndSettle();
    scene->startFight(*goblin, true);
    ASSERT_EQ(fight.launches.size(), 1u);
    EXPECT_TRUE(fight.last().monsters_gang.empty());
    // The second argument of startFight arrives here unchanged: true in this test, false in the
    // one above.
    EXPECT_TRUE(fight.last().startWithMonster);
}

TEST_F(FightHandOffTest, TheFightLoadsBehindTheVeilAfterADelayAndASecondRequestIsIgnored) {
    // Turns off the build that launches at once, so the delay and the veil can be observed between
    // the request and the launch.
    config().isSteam = false;
    auto scene = openWithGoblin();
    scene->startFight(*goblin, false);
    // The hero is marked and touch is locked at the request itself, before any launch, so the
    // waiting time leaves no gap for another action.
    EXPECT_TRUE(hero->fighting);
    EXPECT_TRUE(scene->state().disableTouchEvent);
    EXPECT_EQ(renderTable(), (std::vector<std::string>{"Dungeon", "DungeonDungeon",
                                                       "Dungeonloading", "DungeonHUD"}));
    // The board icon turns red.
    const auto& colour = scene->boardView().icon(*goblin)->getProp()->getColor();
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.r, 1);
    EXPECT_TRUE(fight.launches.empty());
    // Nothing after 0.1 s and one launch after 0.2 s: the delay lies between the two steps.
    runSeconds(0.1);
    EXPECT_TRUE(fight.launches.empty());
    runSeconds(0.1);
    ASSERT_EQ(fight.launches.size(), 1u);
    // Stand-alone: no panels, no scene id, no area.
    EXPECT_FALSE(fight.last().dungeonSceneId);
    EXPECT_FALSE(fight.last().sceneParams);
    EXPECT_FALSE(scene->state().heroFight);
    // Asks again while the first fight is still under way. The wait of 0.3 s is longer than the
    // delay measured above, so a second launch would have shown up by then.
    scene->startFight(*goblin, true);
    runSeconds(0.3);
    EXPECT_EQ(fight.launches.size(), 1u);
    fight.load();
    EXPECT_EQ(fight.starts, 1);
    EXPECT_EQ(renderTable(), (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD"}));
    // The turn number reported by the fight is copied into the scene's state as it is, negative
    // values included.
    fight.turn(-1);
    EXPECT_EQ(scene->state().currentFightTurn, -1);
}

TEST_F(FightHandOffTest, AMenuOpenedWhileTheFightLoadsHoldsTheFightUntilItCloses) {
    config().isSteam = false;
    auto scene = openWithGoblin();
    scene->startFight(*goblin, false);
    scene->showMenu();
    ASSERT_TRUE(session().gamePaused());
    // Well past the delay of at most 0.2 s seen in the test above, so it is the open menu that
    // holds the launch back.
    runSeconds(0.5);
    // No fight screen goes up over the open menu.
    EXPECT_TRUE(fight.launches.empty());
    key(SDLK_ESCAPE);  // back closes the menu
    ASSERT_FALSE(session().gamePaused());
    // The held request is not lost: it goes through after the menu closes, without a new
    // startFight.
    runSeconds(0.3);
    EXPECT_EQ(fight.launches.size(), 1u);
}

// Unlike a menu opened during loading, a pause that is already there makes startFight refuse. It
// must do so before it marks the hero or locks touch, since no fight would follow to undo either.
TEST_F(FightHandOffTest, NoFightStartsWhileTheGameIsPaused) {
    auto scene = openWithGoblin();
    auto pause = session().takePause();
    scene->startFight(*goblin, false);
    EXPECT_TRUE(fight.launches.empty());
    EXPECT_FALSE(hero->fighting);
    EXPECT_FALSE(scene->state().disableTouchEvent);
}

TEST_F(FightHandOffTest, OnTheCombinedScreenTheFightRunsInsideTheDungeonScreen) {
    config().combinedDungeonScreen = true;
    auto scene = openWithGoblin();
    scene->startFight(*goblin, false);
    // While the fight is built the veil covers the board, the panels stay.
    EXPECT_EQ(renderTable(),
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonInventory",
                                        "DungeonArmors", "Dungeonloading", "DungeonHUD"}));
    ASSERT_EQ(fight.launches.size(), 1u);
    EXPECT_EQ(fight.last().dungeonSceneId, "Dungeon");
    ASSERT_TRUE(fight.last().sceneParams);
    // The fight gets a strip 640 wide at full height. Its left edge is kWidth - 640, so it ends
    // flush with the right edge of the screen.
    EXPECT_DOUBLE_EQ(fight.last().sceneParams->left, kWidth - 640);
    EXPECT_DOUBLE_EQ(fight.last().sceneParams->width, 640);
    EXPECT_DOUBLE_EQ(fight.last().sceneParams->height, kHeight);
    ASSERT_TRUE(scene->state().heroFight);
    fight.load();
    // Once loaded, the fight's own layer takes the place of the veil and of the armour panel; the
    // inventory panel stays.
    EXPECT_EQ(renderTable(),
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonInventory",
                                        "Dungeonfight#1", "DungeonHUD"}));
    fight.end(FightResult::monsterDead);
    EXPECT_FALSE(scene->state().heroFight);
    // The turn goes back to -1000, which differs from the -1 a running fight can report.
    EXPECT_EQ(scene->state().currentFightTurn, -1000);

    // With the setting against combined fights, a screen of its own.
    settingsSET(setting_keys::no_combine_fights, 1, true);
    auto other = placeMonster("kobold", {"3x4"});
    // The kobold was placed after the scene opened, so its tile is discovered by hand before it is
    // fought.
    discover(*scene, "3x4");
    scene->startFight(*other, false);
    ASSERT_EQ(fight.launches.size(), 2u);
    EXPECT_FALSE(fight.last().dungeonSceneId);
    EXPECT_FALSE(scene->state().heroFight);
}

TEST_F(FightHandOffTest, AKilledTaggedMonsterIsCountedRecordedAndSavedBeforeItsLootThenRemoved) {
    auto scene = openWithGoblin();
    // It drops a key, whose popup is the loot.
    LootCarrier* carrier = lootCarrierOf(*goblin);
    ASSERT_TRUE(carrier);
    // Replaces whatever loot the goblin came with by a single key, so that exactly one popup is
    // expected.
    carrier->always_loot = true;
    carrier->loot = Loot{};
    carrier->loot->key = "gold";
    scene->startFight(*goblin, false);
    fight.load();
    // Read after the fight has loaded, so saves made while opening or starting do not count
    // towards the one expected for the kill.
    const int savesBefore = quicksaves;
    fight.end(FightResult::monsterDead);
    EXPECT_TRUE(log.contains("Fight Result=monster.dead"));
    EXPECT_EQ(dungeon->stats.count("Monster", "common", "goblin"), 1);
    // The loot shows, paused, once the kill was recorded and saved.
    ASSERT_NE(topScene(), scene->id());
    EXPECT_TRUE(session().gamePaused());
    EXPECT_EQ(dungeon->killedTaggedMonsters.count("boss"), 1u);
    EXPECT_EQ(quicksaves, savesBefore + 1);
    ASSERT_FALSE(dungeon->actions.empty());
    EXPECT_EQ(dungeon->actions.back().action, "kill");
    EXPECT_EQ(dungeon->actions.back().paramText(), "boss");
    // Still on the board while the loot shows.
    EXPECT_TRUE(dungeon->board()->tileById("2x3")->entityInfo);
    // The answer lets the rest of the hand-off run: the goblin leaves its tile, the rezzed set and
    // the board view, the stain appears, and the marks and the touch lock are cleared.
    ASSERT_TRUE(tapNamed("btn1"));  // the key kept
    runFrames(3);
    EXPECT_EQ(topScene(), scene->id());
    EXPECT_TRUE(dungeon->collectedKeys.count("gold"));
    EXPECT_FALSE(session().gamePaused());
    EXPECT_FALSE(dungeon->board()->tileById("2x3")->entityInfo);
    EXPECT_FALSE(scene->state().rezzedEntities["Monster"].count(goblin));
    EXPECT_FALSE(scene->boardView().icon(*goblin));
    EXPECT_TRUE(scene->boardView().hasOverlay("2x3", "monster_stain/blood_red"));
    EXPECT_FALSE(hero->fighting);
    EXPECT_FALSE(scene->state().disableTouchEvent);
    EXPECT_EQ(scene->state().blockMonsterMovementUntil, std::floor(clock.seconds) + 1);
}

TEST_F(FightHandOffTest, WithoutBloodStainsOrTagAKilledMonsterLeavesNoStainAndNoLogEntry) {
    settingsSET(setting_keys::bloodsplat, 0, true);
    makeBoard(5, 5, {}, "3x3");
    // Placed without a tag, which is why openWithGoblin() is not used. The kill still counts in
    // the statistics, but nothing goes into the actions or the tagged kills.
    goblin = placeMonster("goblin", {"2x3"});
    auto scene = openAndSettle();
    scene->startFight(*goblin, false);
    fight.load();
    fight.end(FightResult::monsterDead);  // no loot: removed at once
    EXPECT_FALSE(dungeon->board()->tileById("2x3")->entityInfo);
    EXPECT_FALSE(scene->boardView().hasOverlay("2x3", "monster_stain/blood_red"));
    EXPECT_TRUE(dungeon->actions.empty());
    EXPECT_TRUE(dungeon->killedTaggedMonsters.empty());
    EXPECT_EQ(dungeon->stats.count("Monster", "common", "goblin"), 1);
}

TEST_F(FightHandOffTest, AfterAFightNoMonsterActsUntilTheNextWholeSecond) {
    makeBoard(5, 5, {}, "3x3");
    goblin = placeMonster("goblin", {"2x3"});
    // Two tiles from the hero, so it is outside the gang, gets no fighting mark and is free to
    // walk once the hold ends.
    auto kobold = placeMonster("kobold", {"3x5"});
    auto scene = openAndSettle();
    ASSERT_TRUE(scene->state().rezzedEntities["Monster"].count(kobold));
    scene->startFight(*goblin, false);
    fight.load();
    runSeconds(4);
    EXPECT_EQ(kobold->tile_id, "3x5");  // nobody moves during a fight
    fight.end(FightResult::monsterDead);
    // The hold ends on a whole second: a fight that ends at 12.4 blocks movement until 13, so it
    // lasts up to one second.
    const double until = std::floor(clock.seconds) + 1;
    EXPECT_EQ(scene->state().blockMonsterMovementUntil, until);
    // Stops just short of the end of the hold, the latest moment at which the kobold must still be
    // on its tile.
    runUntil([&] { return clock.seconds >= until - 0.02; }, 200);
    EXPECT_EQ(kobold->tile_id, "3x5");
    runSeconds(1.5);
    EXPECT_EQ(kobold->tile_id, "3x4");
}

// Leaving the fight leaves the quest as well, with the result that flight by the dungeon's exit
// gives.
TEST_F(FightHandOffTest, LeavingThroughTheFightsMenuReportsAFlight) {
    auto scene = openWithGoblin();
    scene->startFight(*goblin, false);
    fight.load();
    fight.end(FightResult::exit);
    runSeconds(0.3);
    EXPECT_EQ(results, std::vector<std::string>{"hero.flee"});
}

TEST_F(FightHandOffTest, AResultOtherThanTheThreeOnlyEndsTheFight) {
    auto scene = openWithGoblin();
    scene->startFight(*goblin, false);
    fight.load();
    // A value outside the three (one a later fight may add).
    fight.end(static_cast<FightResult>(99));
    runSeconds(0.3);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(scene->state().disableTouchEvent);
    EXPECT_TRUE(dungeon->board()->tileById("2x3")->entityInfo);
}

TEST_F(FightHandOffTest, ALostFightWithoutResurrectionEndsTheQuestWithDeath) {
    auto scene = openWithGoblin();
    // Set beforehand to show that a death overrides a result the quest had already earned.
    scene->state().dungeonResult = "dungeon.completed";
    scene->startFight(*goblin, false);
    fight.load();
    hero->body = 0;
    fight.end(FightResult::heroDead);
    EXPECT_FALSE(hero->fighting);
    EXPECT_FALSE(marks(*scene, *goblin).fighting);
    runSeconds(0.3);
    EXPECT_EQ(results, std::vector<std::string>{"hero.dead"});
}

TEST_F(FightHandOffTest, AResurrectionPutsTheHeroAtTheEntranceAndHoldsTheMonstersTenSeconds) {
    auto scene = openWithGoblin();
    dungeon->activeMagic.push_back(resurrection());
    // Moves the hero off the entrance, so that finding him on 3x3 later proves he was brought
    // back.
    scene->fog().teleportHero("4x4");
    runFrames(2);
    scene->startFight(*goblin, false);
    fight.load();
    hero->body = 0;
    fight.end(FightResult::heroDead);
    EXPECT_TRUE(session().gamePaused());
    EXPECT_EQ(dungeon->activeMagic.front().ttl, 0);  // used up
    ASSERT_TRUE(findNamed("btn2"));
    tapNamed("btn2");
    runFrames(2);
    EXPECT_FALSE(session().gamePaused());
    EXPECT_EQ(hero->tile_id, "3x3");
    EXPECT_EQ(hero->body, 8);
    EXPECT_EQ(dungeon->stats.actionCount("resurrect"), 1);
    // Counted from the whole second: a return at 12.4 holds the monsters until 22. The hold is
    // thus always longer than nine seconds, and the 8 s run below stays inside it.
    EXPECT_EQ(scene->state().blockMonsterMovementUntil, std::floor(clock.seconds) + 10);
    EXPECT_TRUE(results.empty());
    // The goblin, next to the hero again, waits out the hold.
    runSeconds(8);
    EXPECT_EQ(fight.launches.size(), 1u);
    // The effect is gone: a second death ends the quest.
    scene->death().onHeroDead();
    runSeconds(0.3);
    EXPECT_EQ(results, std::vector<std::string>{"hero.dead"});
}

// The same dialog with the other button. No result was set beforehand and the quest reports a
// flight, not "hero.dead" as it does when there is no resurrection.
TEST_F(FightHandOffTest, ChoosingTheVillageAfterDeathLeavesWithTheResultAsItWas) {
    auto scene = openWithGoblin();
    dungeon->activeMagic.push_back(resurrection());
    scene->death().onHeroDead();
    ASSERT_TRUE(findNamed("btn1"));
    tapNamed("btn1");
    runSeconds(0.4);
    EXPECT_EQ(results, std::vector<std::string>{"hero.flee"});
}

TEST_F(FightHandOffTest, WithoutAFightSceneTheHandOffIsTakenBack) {
    auto scene = openWithGoblin();
    // An empty launcher. With the build that launches at once, the failure and its undoing happen
    // inside startFight, so the checks need no time to pass.
    scene->setFightLauncher({});
    scene->startFight(*goblin, false);
    EXPECT_TRUE(log.contains("[WARN] Dungeon> No fight scene to hand the fight to"));
    EXPECT_FALSE(hero->fighting);
    EXPECT_FALSE(marks(*scene, *goblin).fighting);
    EXPECT_FALSE(scene->state().disableTouchEvent);
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

// The same hand-off with the real fight scene behind it.
TEST_F(FightHandOffTest, TheRealFightSceneIsOpenedStartedAndItsResultHandled) {
    auto scene = openWithGoblin();
    scene->setFightLauncher(launchFightScene);
    scene->startFight(*goblin, true);
    runSeconds(0.3);
    auto& scenes = ScenesManager::registry().scenes;
    ASSERT_TRUE(scenes.count("Fight"));
    // The registry holds the owner by a more general type; the cast gives null if another kind of
    // scene is registered under "Fight".
    auto fightScene = std::dynamic_pointer_cast<FightScene>(scenes.at("Fight").owner);
    ASSERT_TRUE(fightScene);
    EXPECT_EQ(topScene(), "Fight");
    EXPECT_EQ(renderTable(), (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD"}));
    fightScene->clearScene(FightResult::monsterDead);
    runSeconds(0.3);
    EXPECT_TRUE(log.contains("Fight Result=monster.dead"));
    EXPECT_FALSE(dungeon->board()->tileById("2x3")->entityInfo);
    EXPECT_EQ(dungeon->killedTaggedMonsters.count("boss"), 1u);
    EXPECT_FALSE(hero->fighting);
    EXPECT_FALSE(scenes.count("Fight"));
}

}  // namespace
}  // namespace cragholm

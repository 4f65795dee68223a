// The dungeon scene on a small hand-built quest: the start, the fog of war
// behind walls, doors and solid tiles, walks by taps, and the close.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/ui/scene_fixture.hpp"
#include "support/world/layout_builder.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

// A 6 by 8 board of cobbles (real art), the hero entering at 2x2 with a
// field of view of 3:
//
//   column 5 is cut off from columns 1-4 by a wall on every row but row 5
//   (an open doorway); row 2 has a closed door in that wall instead;
//   3x3 is a solid pillar; a goblin stands on 5x2.
class DungeonSceneTest : public ::testing::Test, public test::SceneFixture {
  protected:
    DungeonSceneTest() {
        config().resourcesPath = "tests/fixtures/world/quest/resources/";
        config().commonResourcesPath = "resources/common/Common/";
        config().GodMode = false;
        registerHeroClass();
        registerMonsterClass();
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
        EXPECT_TRUE(hero);
        hero->ent.baseClassId = "barbarian";  // the shipped board picture
        hero->fov = 3;
        build();
    }

    void build() {
        std::vector<std::string> walls;
        for (int r = 1; r <= 6; ++r)
            if (r != 5)
                walls.push_back(DungeonBoardTile::makeId(r, 4) + "|" +
                                DungeonBoardTile::makeId(r, 5));
        dungeon = Dungeon::create("q", "common");
        dungeon->setLayout(test::makeLayout(6, 8, walls));
        DungeonBoard& board = *dungeon->board();
        for (int i = 0; i < board.tileCount(); ++i)
            board.tileAt(i).imageInfo = ImageInfo{"floor_cobble_1", "DungeonBoard", "common", {}};
        DungeonBoardTile& pillar = *board.tileById("3x3");
        pillar.kind = DungeonBoardTile::Kind::BLOCKED;
        pillar.imageInfo->id = "pillar";
        door = DungeonDoor::create(board.tileById("2x4"), board.tileById("2x5"), "gate");
        door->imageInfo = ImageInfo{"door_dark", "DungeonBoard", "common", {}};
        dungeon->layout()->addDoor(door);
        goblin = std::make_shared<PlacedEntity>();
        goblin->cls = GameEntityMgr::rez("Monster", "goblin", "common");
        goblin->entityClass = "Monster";
        board.tileById("5x2")->entityInfo = goblin;
        dungeon->entrance = board.tileById("2x2");
    }

    std::shared_ptr<DungeonScene> open() {
        auto scene = loadDungeonScene(
            *dungeon, *hero, [this](const std::string& r) { results.push_back(r); },
            [this] { ++loaded; });
        return scene;
    }
    // Opens the scene, closes the menu it opens with (back) and lets the
    // start and the first reveal run.
    std::shared_ptr<DungeonScene> openAndSettle() {
        auto scene = open();
        runSeconds(0.2);
        if (topScene() != scene->id()) key(SDLK_ESCAPE);
        runUntil([&] { return !scene->fog().revealRunning() && !scene->fog().isWalking(*hero); });
        runFrames(2);
        return scene;
    }
    bool drawn(const char* id) const { return dungeon->board()->tileById(id)->visible; }
    std::shared_ptr<host::Camera> camera() const {
        return ScenesManager::getLayerCamera("Dungeon", "DungeonDungeon");
    }
    // Taps the centre of a tile where the camera shows it.
    void tapTile(int row, int col) {
        auto cam = camera();
        ASSERT_TRUE(cam);
        const auto loc = cam->getLoc();
        const double s = cameraScale();
        drive.tap(((col - 1) * 64 + 32 - loc.x) / s, ((row - 1) * 64 + 32 - loc.y) / s);
    }
    double cameraScale() const {
        auto scene = std::dynamic_pointer_cast<DungeonScene>(
            ScenesManager::registry().scenes.at("Dungeon").owner);
        return scene ? scene->camera().scale() : 0;
    }
    void walkSettles(DungeonScene& scene) {
        runUntil([&] { return !scene.fog().isWalking(*hero) && !scene.fog().revealRunning(); });
        runFrames(5);
        runUntil([&] { return !scene.fog().revealRunning(); });
    }

    std::shared_ptr<Hero> hero;
    std::unique_ptr<Dungeon> dungeon;
    std::shared_ptr<DungeonDoor> door;
    std::shared_ptr<PlacedEntity> goblin;
    std::vector<std::string> results;
    int loaded = 0;
};

TEST_F(DungeonSceneTest, LoadsBehindAVeilThenPutsTheHeroOnTheEntranceAndLiftsTheFog) {
    auto scene = open();
    EXPECT_EQ(scene->id(), "Dungeon");
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(drawn("2x2"));
    EXPECT_EQ(ScenesManager::registry().scenes.at(scene->id()).renderTable,
              std::vector<std::string>{"Dungeonloading"});
    runSeconds(0.2);
    EXPECT_EQ(loaded, 1);
    // Paused under the menu it opens with, until back closes it.
    EXPECT_EQ(
        ScenesManager::registry().scenes.at(scene->id()).renderTable,
        (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD", "Dungeonpaused"}));
    key(SDLK_ESCAPE);
    EXPECT_EQ(ScenesManager::registry().scenes.at(scene->id()).renderTable,
              (std::vector<std::string>{"Dungeon", "DungeonDungeon", "DungeonHUD"}));
    runUntil([&] { return !scene->fog().revealRunning() && !scene->fog().isWalking(*hero); });
    runFrames(2);
    EXPECT_EQ(hero->tile_id, "2x2");
    EXPECT_EQ(dungeon->board()->tileById("2x2")->entityInfo->object.get(), hero.get());
    EXPECT_TRUE(scene->boardView().icon(*hero));
    EXPECT_TRUE(scene->fog().isVisited("2x2"));
    EXPECT_TRUE(results.empty());
}

TEST_F(DungeonSceneTest, TheFogStopsAtWallsClosedDoorsAndSolidTiles) {
    auto scene = openAndSettle();
    // The room around the hero, within his field of view.
    for (const char* id : {"1x1", "1x4", "2x1", "2x3", "2x4", "4x1", "4x2", "5x2"})
        EXPECT_TRUE(drawn(id)) << id;
    // The solid pillar on the edge of what is seen is drawn; what it hides is not.
    EXPECT_TRUE(drawn("3x3"));
    EXPECT_FALSE(drawn("4x4"));
    // The wall and the closed door keep the far side dark.
    for (const char* id : {"1x5", "2x5", "3x5"})
        EXPECT_FALSE(drawn(id)) << id;
    // The door is drawn as a picture with its overlay on its undiscovered side.
    const auto& view = scene->boardView();
    EXPECT_TRUE(view.doors().count("2x4|2x5"));
    EXPECT_FALSE(view.walls().count("2x4|2x5"));
    EXPECT_TRUE(view.hasOverlay("2x5", "en/open_door_overlay"));
    EXPECT_TRUE(view.walls().count("1x4|1x5"));
    // Board edges along the first row and column.
    EXPECT_TRUE(view.walls().count("edge-top-1x1"));
    EXPECT_TRUE(view.walls().count("edge-left-1x1"));
    // The goblin seen is revealed with its board picture.
    EXPECT_EQ(goblin->object, goblin->cls);
    EXPECT_TRUE(scene->state().rezzedEntities["Monster"].count(goblin->cls));
    EXPECT_TRUE(view.icon(*goblin->cls));
}

TEST_F(DungeonSceneTest, AnOpenedDoorLetsTheRevealThrough) {
    auto scene = openAndSettle();
    ASSERT_FALSE(drawn("2x5"));
    dungeon->openDoor(*door);
    scene->fog().removeFogOfWarFromHero(true);
    runUntil([&] { return !scene->fog().revealRunning(); });
    runFrames(4);
    runUntil([&] { return !scene->fog().revealRunning(); });
    EXPECT_TRUE(drawn("2x5"));
}

TEST_F(DungeonSceneTest, ATapOnADrawnTileWalksTheHeroStepByStepRevealingAsHeGoes) {
    auto scene = openAndSettle();
    ASSERT_TRUE(drawn("4x1"));
    ASSERT_FALSE(drawn("6x1"));
    tapTile(4, 1);
    runFrames(2);
    EXPECT_TRUE(scene->fog().isWalking(*hero));
    walkSettles(*scene);
    EXPECT_EQ(hero->tile_id, "4x1");
    EXPECT_FALSE(dungeon->board()->tileById("2x2")->entityInfo);
    EXPECT_EQ(dungeon->board()->tileById("4x1")->entityInfo->object.get(), hero.get());
    // Revealed on the way and at the end.
    EXPECT_TRUE(drawn("6x1"));
    EXPECT_TRUE(scene->fog().isVisited("4x1"));
    // The icon stands exactly on the tile.
    auto icon = scene->boardView().icon(*hero);
    ASSERT_TRUE(icon);
    const auto [x, y] = icon->getLocation();
    EXPECT_DOUBLE_EQ(x, 32);
    EXPECT_DOUBLE_EQ(y, 3 * 64 + 32);
}

TEST_F(DungeonSceneTest, TapsOnSolidOrMonsterHeldTilesLeaveTheHeroWhereHeIs) {
    auto scene = openAndSettle();
    ASSERT_TRUE(drawn("3x3"));
    tapTile(3, 3);
    runFrames(10);
    EXPECT_EQ(hero->tile_id, "2x2");
    // A walk onto the goblin ends on the tile before it.
    tapTile(6, 2);  // not drawn yet: nothing to tap
    runFrames(5);
    EXPECT_EQ(hero->tile_id, "2x2");
    scene->fog().moveHeroToTile(*dungeon->board()->tileById("5x2"), true);
    walkSettles(*scene);
    EXPECT_EQ(hero->tile_id, "4x2");
    EXPECT_EQ(dungeon->board()->tileById("5x2")->entityInfo, goblin);
}

TEST_F(DungeonSceneTest, ClosingTwiceReportsOneResultAfterEverythingIsReleased) {
    auto scene = openAndSettle();
    scene->clearScene();
    scene->clearScene();
    EXPECT_TRUE(results.empty());
    runSeconds(0.3);
    EXPECT_EQ(results, std::vector<std::string>{"hero.flee"});
    EXPECT_FALSE(scene->isOpen());
    EXPECT_TRUE(scene->boardView().tiles().empty());
    EXPECT_TRUE(scene->boardView().walls().empty());
    EXPECT_TRUE(scene->state().rezzedEntities.empty());
    EXPECT_TRUE(scenesOnScreen().empty());
    runSeconds(0.5);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DungeonSceneTest, TheCameraCentresOnTheHeroZoomsWithinLimitsAndPansByKeys) {
    auto scene = openAndSettle();
    auto cam = camera();
    ASSERT_TRUE(cam);
    // The hero's tile 2x2 in the middle of the 1820 by 1024 screen.
    EXPECT_DOUBLE_EQ(cam->getLoc().x, 96 - 910);
    EXPECT_DOUBLE_EQ(cam->getLoc().y, 96 - 512);
    struct Step {
        double delta, scale;
    };
    for (const Step& s : {Step{0.25, 1.25}, Step{0.25, 1.5}, Step{0.25, 1.75}, Step{0.25, 2},
                          Step{1, 3}, Step{0.25, 3}, Step{-5, 0.5}, Step{-0.25, 0.5}}) {
        EXPECT_DOUBLE_EQ(scene->camera().userIncrementCameraZoom(s.delta), s.scale);
        EXPECT_DOUBLE_EQ(cameraScale(), s.scale);
        EXPECT_EQ(settingsGET("dungeon_zoom"), Json(s.scale));
        // Recentred on the hero at every step.
        EXPECT_DOUBLE_EQ(cam->getLoc().x, 96 - 910 * s.scale);
    }
    scene->camera().setCameraScl(1);
    const auto before = cam->getLoc();
    key(SDLK_UP);
    EXPECT_DOUBLE_EQ(cam->getLoc().y, before.y - 128);
    key(SDLK_RIGHT);
    EXPECT_DOUBLE_EQ(cam->getLoc().x, before.x + 128);
    settingsSET("inverted_scroll", 1, true);
    key(SDLK_UP);
    EXPECT_DOUBLE_EQ(cam->getLoc().y, before.y);
    settingsSET("inverted_scroll", 0, true);
    // The board still takes taps where the camera shows it.
    tapTile(4, 1);
    walkSettles(*scene);
    EXPECT_EQ(hero->tile_id, "4x1");
}

TEST_F(DungeonSceneTest, ADragPansTheBoardAndIsNoTapWhileASmallOneIsATap) {
    auto scene = openAndSettle();
    auto cam = camera();
    ASSERT_TRUE(cam);
    const auto before = cam->getLoc();
    // Tile 4x1's centre on the screen.
    const double x = 32 - before.x, y = 3 * 64 + 32 - before.y;
    drive.drag(x - 10, y - 10, x + 10, y + 10);
    runFrames(5);
    EXPECT_DOUBLE_EQ(cam->getLoc().x, before.x - 20);
    EXPECT_DOUBLE_EQ(cam->getLoc().y, before.y - 20);
    EXPECT_EQ(hero->tile_id, "2x2");
    EXPECT_FALSE(scene->fog().isWalking(*hero));
    // Within the dead zone: nothing pans, and the release walks there.
    const auto now = cam->getLoc();
    const double x2 = 32 - now.x, y2 = 3 * 64 + 32 - now.y;
    drive.drag(x2 - 4, y2 - 4, x2 + 4, y2 + 4);
    walkSettles(*scene);
    EXPECT_DOUBLE_EQ(cam->getLoc().x, now.x);
    EXPECT_EQ(hero->tile_id, "4x1");
}

TEST_F(DungeonSceneTest, TheStoredZoomIsRestoredOnStart) {
    settingsSET("dungeon_zoom", 2, true);
    auto scene = openAndSettle();
    runSeconds(0.2);
    EXPECT_DOUBLE_EQ(cameraScale(), 2);
    settingsSET("dungeon_zoom", 1, true);
}

TEST_F(DungeonSceneTest, InGodModeTheWholeBoardIsDrawnAndPlainDoorsOpen) {
    config().GodMode = true;
    auto plain = DungeonDoor::create(dungeon->board()->tileById("6x4"),
                                     dungeon->board()->tileById("6x5"), "");
    plain->imageInfo = door->imageInfo;
    dungeon->layout()->addDoor(plain);
    auto scene = openAndSettle();
    for (int i = 0; i < dungeon->board()->tileCount(); ++i)
        EXPECT_TRUE(dungeon->board()->tileAt(i).visible) << dungeon->board()->tileAt(i).id;
    EXPECT_TRUE(plain->opened());
    EXPECT_FALSE(door->opened());  // a tagged door stays closed
    EXPECT_TRUE(scene->state().monstersMoveTimerStop);
    config().GodMode = false;
}

TEST_F(DungeonSceneTest, AWalkCutShortByTheCloseNeverMovesAgain) {
    config().GodMode = true;
    auto scene = openAndSettle();
    config().GodMode = false;
    scene->state().dungeonResult = "exit";
    tapTile(6, 8);
    runFrames(2);
    ASSERT_TRUE(scene->fog().isWalking(*hero));
    scene->clearScene();
    runSeconds(0.3);
    ASSERT_FALSE(scene->isOpen());
    const auto where = hero->tile_id;
    EXPECT_NE(where, "6x8");
    runSeconds(1);
    EXPECT_EQ(hero->tile_id, where);
    EXPECT_EQ(results, std::vector<std::string>{"exit"});
}

}  // namespace
}  // namespace cragholm

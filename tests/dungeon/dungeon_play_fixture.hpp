#pragma once
// A dungeon scene on a small hand-built board for the tests of play: the
// monster and magic timers, fights and the hero's death. The board has
// `rows` by `cols` cobble tiles and the walls given; the hero enters at the
// entrance tile. Monsters are placed by hand and revealed by drawing their
// tiles. Fights go to a stand-in that records what it was handed and plays
// the fight's side of the contract when the test says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "dungeon/monster_sight.hpp"
#include "entities/characters/loot.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/ui/scene_fixture.hpp"
#include "support/world/layout_builder.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::test {

// The fight's side: records each hand-off; `load` calls the loaded action
// with a start function, `end` the result action.
struct StandInFight {
    std::vector<FightLaunch> launches;
    int starts = 0;
    std::vector<bool> pauses;
    std::string layer = "Dungeonfight#1";

    FightLauncher launcher() {
        return [this](FightLaunch launch) {
            launches.push_back(std::move(launch));
            EmbeddedFight fight;
            fight.layer = layer;
            fight.pauseGame = [this](bool paused) { pauses.push_back(paused); };
            if (launches.back().dungeonSceneId)
                ScenesManager::registerLayerForScene(*launches.back().dungeonSceneId, layer);
            return fight;
        };
    }
    const FightLaunch& last() const { return launches.back(); }
    void load() {
        ASSERT_FALSE(launches.empty());
        launches.back().onSceneLoadedCallback([this] { ++starts; });
    }
    void turn(int side) { launches.back().onFightTurnChangedCallback(side); }
    void end(const std::string& result) { launches.back().onFightResultCallback(result); }
};

class DungeonPlayFixture : public ::testing::Test, public SceneFixture {
  protected:
    DungeonPlayFixture() {
        config().resourcesPath = "tests/fixtures/world/quest/resources/";
        config().commonResourcesPath = "resources/common/Common/";
        config().GodMode = false;
        config().combinedDungeonScreen = false;
        registerHeroClass();
        registerMonsterClass();
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
        EXPECT_TRUE(hero);
        hero->ent.baseClassId = "barbarian";  // the shipped board picture
        hero->fov = 3;
        hero->body = 8;
    }
    ~DungeonPlayFixture() override { config().combinedDungeonScreen = false; }

    // The board, with walls given by wall id ("2x3|2x4"), the entrance tile.
    void makeBoard(int rows, int cols, const std::vector<std::string>& walls,
                   const std::string& entrance) {
        dungeon = Dungeon::create("q", "common");
        dungeon->setLayout(makeLayout(rows, cols, walls));
        DungeonBoard& board = *dungeon->board();
        for (int i = 0; i < board.tileCount(); ++i)
            board.tileAt(i).imageInfo = ImageInfo{"floor_cobble_1", "DungeonBoard", "common", {}};
        dungeon->entrance = board.tileById(entrance);
        // A mission that stays open: the quest is never completed by what
        // these tests do (no completion popup after a kill).
        DungeonMission open;
        open.action = DungeonMission::Action::find_key;
        open.param = "dragon";
        dungeon->missions.push_back(open);
    }
    std::shared_ptr<DungeonDoor> addDoor(const std::string& a, const std::string& b) {
        DungeonBoard& board = *dungeon->board();
        auto door = DungeonDoor::create(board.tileById(a), board.tileById(b), "");
        door->imageInfo = ImageInfo{"door_dark", "DungeonBoard", "common", {}};
        dungeon->layout()->addDoor(door);
        return door;
    }
    // A monster standing on the tiles (the anchor first), not shown yet.
    std::shared_ptr<Monster> placeMonster(const std::string& classId,
                                          const std::vector<std::string>& tiles,
                                          const Json& overrides = Json()) {
        auto placed = std::make_shared<PlacedEntity>();
        placed->cls = GameEntityMgr::rez("Monster", classId, "common", overrides);
        EXPECT_TRUE(placed->cls) << classId;
        // No loot: a kill here shows no loot popups (the loot has tests of
        // its own).
        if (LootCarrier* carrier = placed->cls ? lootCarrierOf(*placed->cls) : nullptr)
            carrier->loot.reset();
        placed->entityClass = "Monster";
        if (overrides.is_object() && overrides.contains("tag"))
            placed->tag = overrides["tag"].get<std::string>();
        if (tiles.size() > 1) placed->multiTiles = tiles;
        for (const auto& id : tiles)
            dungeon->board()->tileById(id)->entityInfo = placed;
        return std::dynamic_pointer_cast<Monster>(placed->cls);
    }

    // Opens the scene with the stand-in fight, closes the menu it opens with
    // and lets the start and the first reveal run.
    std::shared_ptr<DungeonScene> openAndSettle() {
        auto opened = loadDungeonScene(*dungeon, *hero,
                                       [this](const std::string& r) { results.push_back(r); }, {});
        opened->setFightLauncher(fight.launcher());
        runSeconds(0.2);
        // The menu it opens with is closed (back).
        if (topScene() != opened->id()) key(SDLK_ESCAPE);
        runUntil([&] { return !opened->fog().revealRunning() && !opened->fog().isWalking(*hero); });
        runFrames(2);
        return opened;
    }
    // Draws a tile the hero discovered earlier, revealing what stands there.
    void discover(DungeonScene& scene, const std::string& tileId) {
        scene.boardView().addTileToScreen(tileId);
    }
    MonsterMarks& marks(DungeonScene& scene, const Monster& monster) {
        return scene.state().monsterMarks[monster.rezId];
    }
    // Runs until the next tick of the monster timer has passed.
    void nextSecond() { runSeconds(1); }

    std::shared_ptr<Hero> hero;
    std::unique_ptr<Dungeon> dungeon;
    StandInFight fight;
    std::vector<std::string> results;
};

}  // namespace cragholm::test

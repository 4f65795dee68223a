#pragma once
// A dungeon scene on a small hand-built board for the tests of play: the
// monster and magic timers, fights and the hero's death. The board has
// `rows` by `cols` cobble tiles and the walls given; the hero enters at the
// entrance tile. Monsters are placed by hand and revealed by drawing their
// tiles. Fights go to a stand-in that records what it was handed and plays
// the fight's side of the contract when the test says so.
#include <memory>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "dungeon/dungeon_scene_fixture.hpp"
#include "dungeon/monster_sight.hpp"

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
    void end(FightResult result) { launches.back().onFightResultCallback(result); }
};

class DungeonPlayFixture : public DungeonSceneFixture {
  protected:
    DungeonPlayFixture() {
        if (hero) hero->body = 8;
    }

    // A monster standing on the tiles (the anchor first), not shown yet.
    std::shared_ptr<Monster> placeMonster(const std::string& classId,
                                          const std::vector<std::string>& tiles,
                                          const Json& overrides = Json()) {
        return std::dynamic_pointer_cast<Monster>(
            placeEntity("Monster", classId, tiles, overrides)->cls);
    }

    // Opens the scene with the stand-in fight, closes the menu it opens with
    // and lets the start and the first reveal run.
    std::shared_ptr<DungeonScene> openAndSettle() {
        makeScene(fight.launcher());
        startScene(2);
        return scene;
    }
    // Draws a tile the hero discovered earlier, revealing what stands there.
    void discover(DungeonScene& opened, const std::string& tileId) {
        opened.boardView().addTileToScreen(tileId);
    }
    MonsterMarks& marks(DungeonScene& opened, const Monster& monster) {
        return opened.state().monsterMarks[monster.rezId];
    }
    // Runs until the next tick of the monster timer has passed.
    void nextSecond() { runSeconds(1); }

    StandInFight fight;
};

}  // namespace cragholm::test

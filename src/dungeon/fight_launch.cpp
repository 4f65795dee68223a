#include "dungeon/fight_launch.hpp"

#include <utility>

#include "fight/scene/fight_scene.hpp"

namespace cragholm {

EmbeddedFight launchFightScene(FightLaunch launch) {
    HeroFight fight = loadFightScene(
        *launch.dungeon, std::move(launch.hero), std::move(launch.monster),
        std::move(launch.monsters_gang), std::move(launch.onSceneLoadedCallback),
        std::move(launch.onFightResultCallback), std::move(launch.onFightTurnChangedCallback),
        launch.disableSave, launch.startWithMonster, std::move(launch.HeroInventory),
        std::move(launch.HeroInfo), std::move(launch.dungeonSceneId), std::move(launch.sceneParams),
        false);
    return EmbeddedFight{fight.HeroInventoryCallbacks, fight.layer, fight.pauseGame};
}

}  // namespace cragholm

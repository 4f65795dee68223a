/*
 * Moves the launch into the fight scene's loader and keeps three members of the fight returned.
 */
#include "dungeon/fight_launch.hpp"

#include <utility>

#include "fight/scene/fight_scene.hpp"

namespace cragholm {

EmbeddedFight launchFightScene(FightLaunch launch) {
    HeroFight fight = loadFightScene(std::move(launch));
    return EmbeddedFight{fight.HeroInventoryCallbacks, fight.layer, fight.pauseGame};
}

}  // namespace cragholm

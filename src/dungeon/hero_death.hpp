#pragma once
// The hero's death in the dungeon, whatever killed him: an active
// resurrection effect is used up and the player chooses between the village
// and trying again from the entrance with the body points he entered with;
// without one the quest ends with "hero.dead". Back from the dead, the hero
// is no longer fighting, whatever the death interrupted.
#include <functional>
#include <memory>

#include "dungeon/dungeon_state.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm {

class HeroDeath {
  public:
    struct Hooks {
        std::function<void(bool paused)> pauseGame;
        std::function<void()> clearScene;
        std::function<void(bool animated)> updateHeroInfo;
        // Ends what the death cut short of the last fight (the fight
        // hand-off's endAfterResurrection).
        std::function<void()> endInterruptedFight;
    };
    HeroDeath(DungeonState& state, FogAndWalks& walks, Hooks hooks);

    // The hero has no body points left.
    void onHeroDead();

  private:
    void resurrect();

    DungeonState& state_;
    FogAndWalks& walks_;
    Hooks hooks_;
    host::Lifetime alive_;
};

}  // namespace cragholm

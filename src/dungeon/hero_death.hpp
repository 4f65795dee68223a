#pragma once
// The hero's death in the dungeon, whatever killed him: an active
// resurrection effect is used up and the player chooses between the village
// and trying again from the entrance with the body points he entered with;
// without one the quest ends with "hero.dead". Back from the dead, the hero
// is no longer fighting, whatever the death interrupted.
#include <functional>
#include <memory>

#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm {

class FightHandOff;

class HeroDeath {
  public:
    // Back from the dead, `fights` ends what the death cut short of the
    // last fight.
    HeroDeath(DungeonState& state, FogAndWalks& walks, DungeonHooks& hooks, FightHandOff& fights);

    // The hero has no body points left.
    void onHeroDead();

  private:
    void resurrect();

    DungeonState& state_;
    FogAndWalks& walks_;
    DungeonHooks& hooks_;
    FightHandOff& fights_;
    host::Lifetime alive_;
};

}  // namespace cragholm

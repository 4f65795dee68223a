#pragma once
// The globals of the game's entities, put back as a fresh start has them:
// the entity registry emptied (classes, definitions, mods), no loot
// generator and no achievement reader. HostFixture starts the host's ports,
// the configuration and the session clean; every fixture over the entities
// (RegistryFixture, SceneFixture and the fixtures built on them) holds a
// CleanModelGlobals, which resets these when the fixture starts and again
// when it ends, so no fixture resets them by hand.
#include "entities/characters/loot_generator.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"

namespace cragholm::test {

inline void resetModelGlobals() {
    GameEntityMgr::reset();
    setLootGenerator(nullptr);
    MiscValues::setAchievementReader(nullptr);
}

class CleanModelGlobals {
  public:
    CleanModelGlobals() { resetModelGlobals(); }
    ~CleanModelGlobals() { resetModelGlobals(); }
    CleanModelGlobals(const CleanModelGlobals&) = delete;
    CleanModelGlobals& operator=(const CleanModelGlobals&) = delete;
};

}  // namespace cragholm::test

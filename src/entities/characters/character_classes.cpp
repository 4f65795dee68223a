/*
 * Hands the entity registry one newly made class object each for furniture, non-playing characters
 * and traps, in that order.
 */
#include "entities/characters/character_classes.hpp"

#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

void registerCharacterClasses() {
    GameEntityMgr::registerClass(std::make_shared<FurnitureClass>());
    GameEntityMgr::registerClass(std::make_shared<NonPlayingCharacterClass>());
    GameEntityMgr::registerClass(std::make_shared<TrapClass>());
}

}  // namespace cragholm

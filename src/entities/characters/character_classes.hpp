#pragma once
// The classes of what stands on a board besides the hero and the monsters:
// Furniture, NonPlayingCharacter and Trap.
#include "entities/characters/furniture.hpp"
#include "entities/characters/non_playing_character.hpp"
#include "entities/characters/trap.hpp"

namespace cragholm {

// Installs the three classes in the entity registry (start-up, tests).
void registerCharacterClasses();

}  // namespace cragholm

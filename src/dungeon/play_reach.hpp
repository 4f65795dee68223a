#pragma once
// How far the hero stands from what he taps on the board.
#include <string>

#include "dungeon/dungeon_state.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm::play {

// The smallest distance in tiles between the hero's tile and a tile the
// entity covers; -1 when its `tile_id` names no tile or that tile records
// no entity (or the hero stands on no tile).
int heroDistanceWithEntity(DungeonState& state, const Entity& entity);

// The hero's tile, or null.
DungeonBoardTile* heroTile(DungeonState& state);

}  // namespace cragholm::play

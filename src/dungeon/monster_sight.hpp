#pragma once
// Where a monster stands in relation to the hero: the tiles it covers, its
// distance from him, whether a clear line joins them, whether it can attack
// him, and which monsters stand around him.
//
// A monster covering several tiles looks and attacks from its covered tile
// nearest the hero (any of them at that least distance), so that it fights
// a hero next to any of its tiles.
#include <memory>
#include <vector>

#include "dungeon/dungeon_state.hpp"

namespace cragholm {

class Monster;
struct DungeonBoardTile;

// The tiles the monster covers (its footprint, anchor first), or its one
// tile; empty when it stands on no tile of the board.
std::vector<DungeonBoardTile*> coveredTiles(DungeonState& state, const Monster& monster);

// Tiles (king moves) from the hero's tile to the nearest tile the monster
// covers; -1 when either has no tile.
int getHeroDistanceWithEntity(DungeonState& state, const Monster& monster);

// A clear line, within `range` tiles, from one of the monster's covered tiles
// nearest the hero to the hero's tile.
bool clearLineToHero(DungeonState& state, const Monster& monster, double range);

// The monster stands next to the hero (distance 0 or 1, diagonals count) and
// has a clear line to him within its own `fov`.
bool canMonsterAttack(DungeonState& state, const Monster& monster);

// The monsters on the eight tiles around the hero that his tile sees at
// range 1, rows from the top and columns from the left, leaving out `skip`;
// a monster is listed once for each of those tiles it covers.
std::vector<std::shared_ptr<Monster>> getMonstersAroundHero(DungeonState& state,
                                                            const Monster* skip);

}  // namespace cragholm

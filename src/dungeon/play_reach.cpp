/*
 * Finds the hero's tile and measures from it to the nearest tile of an entity, using the footprint
 * recorded on the entity's anchor tile.
 */
#include "dungeon/play_reach.hpp"

#include <algorithm>

#include "dungeon/board_view.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm::play {

DungeonBoardTile* heroTile(DungeonState& state) {
    DungeonBoard* board = state.dungeon.board();
    if (!board || !state.hero.tile_id) return nullptr;
    return board->tileById(*state.hero.tile_id);
}

int heroDistanceWithEntity(DungeonState& state, const Entity& entity) {
    DungeonBoard* board = state.dungeon.board();
    DungeonBoardTile* from = heroTile(state);
    const auto tileId = entityTileId(entity);
    if (!board || !from || !tileId) return -1;
    DungeonBoardTile* anchor = board->tileById(*tileId);
    if (!anchor || !anchor->entityInfo) return -1;
    // Starts from the anchor, which alone counts when the footprint list is empty. A negative
    // start is replaced by the first valid distance: -1, then 4, then 2 ends as 2.
    int best = board->distanceInTiles(*from, *anchor);
    for (const auto& id : anchor->entityInfo->multiTiles) {
        const int d = board->distanceInTiles(*from, id);
        if (d >= 0) best = best < 0 ? d : std::min(best, d);
    }
    return best;
}

}  // namespace cragholm::play

/*
 * Reads the clock in whole seconds and sets a newly revealed monster's walking marks from its
 * board record.
 */
#include "dungeon/monster_marks.hpp"

#include <cmath>

#include "core/config.hpp"
#include "dungeon/dungeon_state.hpp"
#include "host/base/clock.hpp"
#include "world/board/placed_entity.hpp"

namespace cragholm {

double wholeSecondsNow() {
    return std::floor(host::clock().now());
}

void markMonsterRevealed(DungeonState& state, const PlacedEntity& record) {
    if (!record.object) return;
    MonsterMarks& marks = state.monsterMarks[record.object->rezId];
    // An empty `multiTiles` list counts as one tile, so such a monster walks.
    marks.canMove = record.multiTiles.size() <= 1;
    marks.canMoveTime = wholeSecondsNow() + config().monsterCanMoveDelay;
}

}  // namespace cragholm

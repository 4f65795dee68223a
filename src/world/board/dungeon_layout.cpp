/*
 * Keeps the doors of a board and condenses its walls, doors and BLOCKED tiles into one byte a tile
 * for sight to read. Adding or opening a door marks those bytes stale, and currentShape has them
 * rebuilt in one pass when they are next needed. Opening also empties both search caches, since
 * answers kept there may have counted the door as closed.
 */
#include "world/board/dungeon_layout.hpp"

#include <algorithm>
#include <cstdlib>

namespace cragholm {

DungeonLayout::DungeonLayout(std::unique_ptr<DungeonBoard> board) : board_(std::move(board)) {
    const auto tiles = static_cast<std::size_t>(board_->tileCount());
    // Two slots a tile: with 5 columns, tile 2x3 has index 7, so its right edge is slot 14 and its
    // bottom edge slot 15.
    edgeDoors_.assign(2 * tiles, nullptr);
    cleared_.assign(tiles, 0);
}

void DungeonLayout::addDoor(std::shared_ptr<DungeonDoor> door) {
    if (!door) return;
    // Taken before the move empties `door`; doors_ keeps the object alive for the raw pointers in
    // doorsById_ and edgeDoors_.
    DungeonDoor* d = door.get();
    doors_.push_back(std::move(door));
    doorsById_[d->id] = d;
    // Sight and paths find a door by the id of the wall it stands in; only
    // a door between two edge neighbours of this board can share an id with
    // a wall.
    const DungeonBoardTile* t1 = board_->resolve(d->tile1);
    const DungeonBoardTile* t2 = board_->resolve(d->tile2);
    if (t1 && t2) {
        const int edge = edgeBetween(*t1, *t2);
        if (edge >= 0) edgeDoors_[static_cast<std::size_t>(edge)] = d;
    }
    shapeStale_ = true;
}

DungeonDoor* DungeonLayout::doorById(std::string_view id) const {
    auto it = doorsById_.find(std::string(id));
    return it == doorsById_.end() ? nullptr : it->second;
}

bool DungeonLayout::openDoor(DungeonDoor& door) {
    if (door.opened_) return false;
    door.opened_ = true;
    shapeStale_ = true;
    clearCaches();
    return true;
}

void DungeonLayout::takeShape() {
    const int tiles = board_->tileCount();
    shape_.assign(static_cast<std::size_t>(tiles) + 1, 0);
    for (int t = 0; t < tiles; ++t) {
        const DungeonBoardTile& tile = board_->tileAt(t);
        std::uint8_t bits = tile.isBlocked() ? kBlockedBit : 0;
        // A BLOCKED tile with a closed door in its right wall and no wall below gets 1 + 2 + 8 =
        // 11, and 9 once that door is open.
        if (!edgeOpen(tile.walls.right, 2 * t)) bits |= kRightStopsBit;
        if (!edgeOpen(tile.walls.bottom, 2 * t + 1)) bits |= kBottomStopsBit;
        if (edgeDoors_[2 * static_cast<std::size_t>(t)]) bits |= kRightDoorBit;
        if (edgeDoors_[2 * static_cast<std::size_t>(t) + 1]) bits |= kBottomDoorBit;
        shape_[static_cast<std::size_t>(t)] = bits;
    }
    shapeRevision_ = BoardShape::revision();
    shapeStale_ = false;
    takeSteps();
}

void DungeonLayout::clearCaches() {
    cache_.traceRay.clear();
    cache_.findPath.clear();
}

}  // namespace cragholm

/*
 * Keeps the doors of a board and answers which wall or door stands between two neighbouring tiles.
 * Each tile has two edge slots, right and bottom, so an edge has one number whichever of its tiles
 * is named first. doors_ owns the doors, while the id map and the edge slots only point to them.
 * Opening a door drops the cached rays and paths, which may rest on its having been closed.
 */
#include "world/dungeon_layout.hpp"

#include <algorithm>
#include <cstdlib>

namespace cragholm {

DungeonLayout::DungeonLayout(std::unique_ptr<DungeonBoard> board) : board_(std::move(board)) {
    // `board` is already moved from here, so the count is read through board_, which must not be
    // null.
    const auto tiles = static_cast<std::size_t>(board_->tileCount());
    edgeDoors_.assign(2 * tiles, nullptr);
    cleared_.assign(tiles, 0);
}

// The upper or left tile is put first, so the order of the arguments does not matter: for the tile
// with index 5, the right edge is 10 and the bottom edge 11. Tiles that share no edge give -1.
int DungeonLayout::edgeBetween(const DungeonBoardTile& a, const DungeonBoardTile& b) const {
    const DungeonBoardTile* first = &a;
    const DungeonBoardTile* second = &b;
    if (second->row < first->row || second->col < first->col) std::swap(first, second);
    if (first->row == second->row && second->col == first->col + 1) {
        return 2 * board_->indexOf(*first);
    }
    if (first->col == second->col && second->row == first->row + 1) {
        return 2 * board_->indexOf(*first) + 1;
    }
    return -1;
}

const DungeonWall* DungeonLayout::wallBetween(const DungeonBoardTile& a,
                                              const DungeonBoardTile& b) const {
    if (a.row == b.row) {
        if (b.col == a.col + 1) return a.walls.right;
        if (b.col == a.col - 1) return a.walls.left;
    } else if (a.col == b.col) {
        if (b.row == a.row + 1) return a.walls.bottom;
        if (b.row == a.row - 1) return a.walls.top;
    }
    return nullptr;  // walls stand only between edge neighbours
}

const DungeonDoor* DungeonLayout::doorOnEdge(int edge) const {
    return edge < 0 ? nullptr : edgeDoors_[static_cast<std::size_t>(edge)];
}

void DungeonLayout::addDoor(std::shared_ptr<DungeonDoor> door) {
    if (!door) return;
    DungeonDoor* d = door.get();
    doors_.push_back(std::move(door));
    // A later door with the same id replaces the earlier one here, though doors_ keeps both.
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
}

DungeonDoor* DungeonLayout::doorById(std::string_view id) const {
    auto it = doorsById_.find(std::string(id));
    return it == doorsById_.end() ? nullptr : it->second;
}

bool DungeonLayout::openDoor(DungeonDoor& door) {
    // An already open door changes nothing, so the caches are kept.
    if (door.opened_) return false;
    door.opened_ = true;
    clearCaches();
    return true;
}

void DungeonLayout::clearCaches() {
    cache_.traceRay.clear();
    cache_.findPath.clear();
}

}  // namespace cragholm

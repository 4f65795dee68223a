#pragma once
// One ring of a reveal: the tiles at distance f around the centre, walked in
// eight runs from the row and column through the centre outward (the top
// and bottom rows, then the left and right columns, each first towards the
// higher numbers, then towards the lower). A run stops at its first cell
// that is off the board, a solid tile, or a tile the centre does not see
// within f; a tile already drawn lets it go on. `draw` is called for every
// tile the centre sees, solid ones included (their tile, not what is behind
// them). True when some cell let its run go on: the reveal then expands to
// the next ring.
#include <utility>

#include "world/board/dungeon_board.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

template <class Draw>
bool scanFogRing(Dungeon& dungeon, const DungeonBoardTile& centre, int f, Draw&& draw) {
    DungeonBoard& board = *dungeon.board();
    const int r = centre.row, c = centre.col;
    auto goesOnPast = [&](int row, int col) {
        DungeonBoardTile* tile = board.tile(row, col);
        if (!tile) return false;
        if (tile->visible) return true;
        if (tile->isBlocked()) {
            if (dungeon.traceRay(centre, *tile, f, true)) draw(*tile);
            return false;
        }
        if (!dungeon.traceRay(centre, *tile, f, false)) return false;
        draw(*tile);
        return true;
    };
    bool goesOn = false;
    auto run = [&](bool alongRow, int fixed, int from, int to, int step) {
        for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
            if (!(alongRow ? goesOnPast(fixed, i) : goesOnPast(i, fixed))) return;
            goesOn = true;
        }
    };
    if (r - f >= 1) {
        run(true, r - f, c, c + f, 1);
        run(true, r - f, c - 1, c - f, -1);
    }
    if (r + f <= board.rows) {
        run(true, r + f, c, c + f, 1);
        run(true, r + f, c - 1, c - f, -1);
    }
    if (c - f >= 1) {
        run(false, c - f, r, r + f, 1);
        run(false, c - f, r - 1, r - f, -1);
    }
    run(false, c + f, r, r + f, 1);
    run(false, c + f, r - 1, r - f, -1);
    return goesOn;
}

}  // namespace cragholm

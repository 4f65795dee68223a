#pragma once
// A board as libtcod's cell grid of (2R+1) x (2C+1) cells: tile (r, c) is
// cell (2c-1, 2r-1), the edge between two tiles is the cell between theirs
// (blocking when it holds a wall or a closed door), and the corner cells
// never let a walker through (they let light through unless two or more
// blocking edges meet there). A path of k tile steps is a path of 2k cell
// steps.
#include <libtcod/fov.h>

#include "world/board/dungeon_layout.hpp"

namespace cragholm::bench {

inline int cellX(const DungeonBoardTile& t) {
    return 2 * t.col - 1;
}
inline int cellY(const DungeonBoardTile& t) {
    return 2 * t.row - 1;
}

inline bool passable(const DungeonLayout& layout, const DungeonBoardTile& a,
                     const DungeonBoardTile& b) {
    const DungeonWall* wall = a.row == b.row ? a.walls.right : a.walls.bottom;
    if (!wall) return true;
    const DungeonDoor* door = layout.doorById(wall->id);
    return door && door->opened();
}

// The caller frees the map (TCOD_map_delete).
inline TCOD_Map* makeTcodCells(const DungeonLayout& layout) {
    const DungeonBoard& b = layout.board();
    const int w = 2 * b.cols + 1, h = 2 * b.rows + 1;
    TCOD_Map* cells = TCOD_map_new(w, h);
    TCOD_map_clear(cells, false, false);
    for (int i = 0; i < b.tileCount(); ++i) {
        const auto& t = b.tileAt(i);
        const bool open = !t.isBlocked();
        TCOD_map_set_properties(cells, cellX(t), cellY(t), open, open);
        if (const DungeonBoardTile* right = b.tile(t.row, t.col + 1)) {
            const bool p = passable(layout, t, *right);
            TCOD_map_set_properties(cells, cellX(t) + 1, cellY(t), p, p);
        }
        if (const DungeonBoardTile* down = b.tile(t.row + 1, t.col)) {
            const bool p = passable(layout, t, *down);
            TCOD_map_set_properties(cells, cellX(t), cellY(t) + 1, p, p);
        }
    }
    // A corner lets light through unless walls meet there: at most one of
    // the four edges around it blocks (a single wall ending at a corner does
    // not stop a line passing it, as on the board).
    for (int y = 2; y < h - 1; y += 2) {
        for (int x = 2; x < w - 1; x += 2) {
            const int blocking = !TCOD_map_is_transparent(cells, x - 1, y) +
                                 !TCOD_map_is_transparent(cells, x + 1, y) +
                                 !TCOD_map_is_transparent(cells, x, y - 1) +
                                 !TCOD_map_is_transparent(cells, x, y + 1);
            TCOD_map_set_properties(cells, x, y, blocking <= 1, false);
        }
    }
    return cells;
}

}  // namespace cragholm::bench

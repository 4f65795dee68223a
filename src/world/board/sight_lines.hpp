#pragma once
// The steps a line of sight takes between two tile centres, by the offset of
// the second tile from the first: pure geometry, the same on every board, so
// that a trace only reads the walls along them.
//
// A slanted line is sampled every 3 units in x (see dungeon_layout_sight.cpp);
// each step goes from the tile of one sample to that of the next one on
// another tile: to the next column, to the next row, or to both at once (a
// corner). Where a sample falls exactly on a row boundary, the real-number
// formula of the trace decides its row; unless the formula is exact for the
// offset, its rounding depends on where the line lies on the board, and an
// offset whose steps change with that decision has no steps here: its lines
// are traced in full.
#include <cstdint>

namespace cragholm::sight_lines {

// Offsets of up to this many rows and columns have their steps here.
inline constexpr int kReach = 16;

enum Step : unsigned { kColumnStep = 1, kRowStep = 2, kCornerStep = 3 };

struct Line {
    std::uint64_t steps = 0;  // two bits a step (a Step), the first step lowest
    std::uint8_t count = 0;
    bool known = false;  // false: the steps depend on where the line lies
};

// The line from a tile to the one `dr` rows below it (above when negative)
// and `dc` columns right of it; 0 <= dc <= kReach and |dr| <= kReach. A
// column (dc = 0) is known going down only; the line to the same tile is
// empty.
inline constexpr int kLineRowWidth = kReach + 1;
const Line* lineTable();  // lineTo(dr, dc) is lineTable()[(dr + kReach) * kLineRowWidth + dc]
inline const Line& lineTo(int dr, int dc) {
    return lineTable()[(dr + kReach) * kLineRowWidth + dc];
}

}  // namespace cragholm::sight_lines

/*
 * Decides whether one tile sees another by walking the line between their centres and testing the
 * tile edges it crosses. run() takes rows and columns tile by tile and samples other lines at
 * small intervals; both go through step(), which asks lets() about edges. cleared_ starts afresh
 * with each run, while lets_ carries edge answers over to the next.
 */
#pragma once
// Line of sight by the rules written out in full, to compare traceRay with.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "world/board/dungeon_layout.hpp"

namespace cragholm::test {

// traceRay written out the long way, for comparison: every sample of a
// slanted line evaluated as a real number, walls and doors looked up by id,
// cleared tiles kept in a set. One instance may run many traces on a board whose
// walls and doors do not change meanwhile (what each edge lets through is
// remembered).
class ReferenceTrace {
  public:
    // The layout must outlive this object, which keeps references to it and its board. Allowed
    // doors are matched by address, so they must be the layout's own door objects.
    ReferenceTrace(DungeonLayout& layout, bool allowBlocked,
                   std::vector<const DungeonDoor*> allowed)
        : layout_(layout),
          board_(layout.board()),
          allowBlocked_(allowBlocked),
          allowed_(std::move(allowed)) {}

    bool run(const DungeonBoardTile* a, const DungeonBoardTile* b, double fov) {
        cleared_.assign(static_cast<std::size_t>(board_.tileCount()), 0);
        if (!allowBlocked_ && (a->isBlocked() || b->isBlocked())) return false;
        if (a == b) return true;
        // A range of zero or less means no limit. Distance is the larger of the row and column
        // gaps, so a diagonal step costs 1.
        if (fov > 0 && std::max(std::abs(a->row - b->row), std::abs(a->col - b->col)) > fov)
            return false;
        // Keeps x rising from a to b, as the sampling loop below only counts upwards.
        if (b->col < a->col) std::swap(a, b);
        if (a->row == b->row) {
            for (int c = a->col + 1; c <= b->col; ++c) {
                if (!step(*board_.tile(a->row, c - 1), *board_.tile(a->row, c), true)) return false;
            }
            return true;
        }
        if (a->col == b->col) {
            const int top = std::min(a->row, b->row);
            for (int r = top + 1; r <= std::max(a->row, b->row); ++r) {
                if (!step(*board_.tile(r - 1, a->col), *board_.tile(r, a->col), true)) return false;
            }
            return true;
        }
        const double x1 = (a->col - 1) * 64.0 + 32, y1 = (a->row - 1) * 64.0 + 32;
        const double x2 = (b->col - 1) * 64.0 + 32, y2 = (b->row - 1) * 64.0 + 32;
        const double slope = (y2 - y1) / (x2 - x1);
        const double intercept = y1 - slope * x1;
        // A step of 3 in x changes y by at most 63 at slope 21, less than a 64-unit tile, so
        // samples never skip a row. Steeper lines step 3 in y instead.
        const double stepX = std::fabs(slope) <= 21 ? 3 : 3 / std::fabs(slope);
        const DungeonBoardTile* previous = a;
        for (long k = 1;; ++k) {
            const double x = x1 + static_cast<double>(k) * stepX;
            if (x > x2) break;
            const double y = slope * x + intercept;
            // From tile (1,1) to (2,3) the slope is 0.5 and the intercept 16: x 65 gives y 48.5,
            // tile (1,2), and x 98 gives y 65, tile (2,2).
            const DungeonBoardTile* t = board_.tile(1 + static_cast<int>(std::floor(y / 64)),
                                                    1 + static_cast<int>(std::floor(x / 64)));
            if (!(t && cleared_[idx(*t)])) {
                if (!t) return false;
                if (!allowBlocked_ && t->isBlocked()) return false;
                // Closed doors in the allowed list help only on rows and columns; a slanted line
                // passes false here.
                if (t != previous && !step(*previous, *t, false)) return false;
            }
            previous = t;
        }
        return true;
    }

  private:
    std::size_t idx(const DungeonBoardTile& t) const {
        return static_cast<std::size_t>(board_.indexOf(t));
    }
    bool lets(const DungeonBoardTile& s, const DungeonBoardTile& d, bool useAllowed) {
        // By the source tile, the neighbour's direction (3 x 3) and the flag.
        const std::size_t key =
            (static_cast<std::size_t>(board_.indexOf(s)) * 9 +
             static_cast<std::size_t>(3 * (d.row - s.row + 1) + d.col - s.col + 1)) *
                2 +
            (useAllowed ? 1 : 0);
        // Nine directions times two flags make 18 slots a tile. Tile index 2, its right-hand
        // neighbour and the flag set give (2 * 9 + 5) * 2 + 1 = 47.
        if (lets_.empty()) lets_.assign(static_cast<std::size_t>(board_.tileCount()) * 18, -1);
        if (lets_[key] < 0) lets_[key] = letsById(s, d, useAllowed) ? 1 : 0;
        return lets_[key] == 1;
    }
    bool letsById(const DungeonBoardTile& s, const DungeonBoardTile& d, bool useAllowed) const {
        const std::string id = DungeonWall::makeId(s, d);
        if (!board_.wallById(id)) return true;
        const DungeonDoor* door = layout_.doorById(id);
        if (!door) return false;
        if (door->opened()) return true;
        return useAllowed && std::find(allowed_.begin(), allowed_.end(), door) != allowed_.end();
    }
    bool step(const DungeonBoardTile& s, const DungeonBoardTile& d, bool useAllowed) {
        if (cleared_[idx(d)]) return true;
        if (!allowBlocked_ && d.isBlocked()) return false;
        if (s.row == d.row || s.col == d.col) {
            if (!lets(s, d, useAllowed)) return false;
        } else {
            const DungeonBoardTile& sideA = *board_.tile(s.row, d.col);
            const DungeonBoardTile& sideB = *board_.tile(d.row, s.col);
            const bool hd = !lets(d, sideA, false), vd = !lets(d, sideB, false);
            const bool vs = !lets(s, sideA, false), hs = !lets(s, sideB, false);
            // Two ways lead round the corner, s-sideA-d (vs, hd) and s-sideB-d (hs, vd), and one
            // must be fully open. Two blocked edges therefore pass only if both lie on the same
            // way, and three always close both.
            const int count = hd + vd + vs + hs;
            if (count >= 3) return false;
            if (count == 2 && !((vs && hd) || (hs && vd))) return false;
        }
        cleared_[idx(d)] = 1;
        return true;
    }

    DungeonLayout& layout_;
    const DungeonBoard& board_;
    bool allowBlocked_;
    std::vector<const DungeonDoor*> allowed_;
    std::vector<char> cleared_;      // by tile index
    std::vector<signed char> lets_;  // -1 not asked yet, else 0 or 1
};

}  // namespace cragholm::test

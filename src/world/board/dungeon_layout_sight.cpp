// Line of sight on the board: DungeonLayout::traceRay and its cache keys.
//
// A trace runs from the left tile to the right one. On a row or a column it
// steps tile by tile; on a slanted line it samples the line between the two
// tile centres every 3 board units in x and tests each step from one
// sampled tile to the next: a step to an edge neighbour crosses one wall, a
// step to a diagonal neighbour passes a corner where up to four walls meet.
// Each tile reached is cleared for the rest of the trace and not tested
// again.
//
// Without allowed doors, a line of up to 16 rows and columns takes the
// steps the line table holds for its offset (sight_lines.hpp), each checked
// against one byte a tile of the steps its walls let through (takeSteps);
// the sampling itself (quickTrace) is left for longer lines, lines whose
// steps depend on where they lie, allowed doors and the log.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/log.hpp"
#include "world/board/dungeon_layout.hpp"
#include "world/board/sight_lines.hpp"
#include "world/board/tiles.hpp"

namespace cragholm {

namespace {

// Lines steeper than this many rows per column are sampled more finely, so
// that no sample jumps over a whole row.
constexpr double kMaxSlopeAtFullStep = 21;
constexpr double kSampleStep = 3;

constexpr std::uint64_t kMask21 = (std::uint64_t{1} << 21) - 1;

// The four walls around a corner step, as bits of a mask (see quickTrace).
constexpr unsigned kHd = 1, kVd = 2, kVs = 4, kHs = 8;

// Whether a step stops at a mask of walls, by step: [1] to the next column
// (its wall is Vs), [2] to the next row (Hs), [3] to a corner: three or four
// walls stop it, and two unless they wall in one side tile (Vs and Hd, or
// Hs and Vd).
constexpr std::uint16_t cornerStops() {
    std::uint16_t table = 0;
    for (unsigned m = 0; m < 16; ++m) {
        const int count = static_cast<int>((m & 1) + ((m >> 1) & 1) + ((m >> 2) & 1) + (m >> 3));
        const bool sideWalledIn = m == (kVs | kHd) || m == (kHs | kVd);
        if (count >= 3 || (count == 2 && !sideWalledIn)) table |= std::uint16_t(1u << m);
    }
    return table;
}
constexpr std::uint16_t wallStops(unsigned wall) {
    std::uint16_t table = 0;
    for (unsigned m = 0; m < 16; ++m) {
        if (m & wall) table |= std::uint16_t(1u << m);
    }
    return table;
}
constexpr std::uint16_t kStepStops[4] = {0, wallStops(kVs), wallStops(kHs), cornerStops()};

}  // namespace

struct DungeonLayout::Trace {
    bool allowBlockedTiles = false;
    bool debug = false;
};

std::string DungeonLayout::traceRayKeyText(const DungeonBoardTile& first,
                                           const DungeonBoardTile& second, bool allowBlockedTiles,
                                           AllowedDoors allowedDoors) {
    std::string key = first.id + "|" + second.id;
    if (allowBlockedTiles) key += "-B";
    key += "-D";
    for (const DungeonDoor* door : allowedDoors)
        key += ":" + (door ? door->id : std::string());
    return key;
}

// Tile indices take 21 bits each, then the blocked flag, then the edge of
// the one allowed door plus 1 (0 for none) in the low 21 bits. Boards are at
// most kMaxTiles tiles, so every index and edge fits.
std::optional<std::uint64_t> DungeonLayout::packTraceKey(int first, int second,
                                                         bool allowBlockedTiles,
                                                         AllowedDoors allowedDoors) const {
    std::uint64_t door = 0;
    if (allowedDoors.size() > 1) return std::nullopt;
    if (allowedDoors.size() == 1) {
        const DungeonDoor* d = *allowedDoors.begin();
        if (!d || !d->tile1 || !d->tile2) return std::nullopt;
        const DungeonBoardTile* t1 = board_->resolve(d->tile1);
        const DungeonBoardTile* t2 = board_->resolve(d->tile2);
        if (!t1 || !t2 || t1 != d->tile1 || t2 != d->tile2) return std::nullopt;
        const int edge = edgeBetween(*t1, *t2);
        if (edge < 0) return std::nullopt;
        door = static_cast<std::uint64_t>(edge) + 1;
    }
    return (static_cast<std::uint64_t>(first) << 43) | (static_cast<std::uint64_t>(second) << 22) |
           (static_cast<std::uint64_t>(allowBlockedTiles) << 21) | door;
}

std::vector<std::string> DungeonLayout::traceRayCacheKeys() const {
    std::vector<std::string> keys;
    cache_.traceRay.forEachPacked([&](std::uint64_t packed, bool) {
        const auto& first = board_->tileAt(static_cast<int>(packed >> 43));
        const auto& second = board_->tileAt(static_cast<int>((packed >> 22) & kMask21));
        std::string key = first.id + "|" + second.id;
        if ((packed >> 21) & 1) key += "-B";
        key += "-D";
        if (const std::uint64_t door = packed & kMask21) {
            const int edge = static_cast<int>(door - 1);
            const auto& a = board_->tileAt(edge / 2);
            const auto& b = board_->tileAt(edge % 2 == 0 ? edge / 2 + 1 : edge / 2 + board_->cols);
            key += ":" + DungeonWall::makeId(a, b);
        }
        keys.push_back(std::move(key));
    });
    for (const auto& [text, visible] : cache_.traceRay.textEntries())
        keys.push_back(text);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---------------------------------------------------------------- trace

bool DungeonLayout::traceRay(TileRef ref1, TileRef ref2, double fov, bool allowBlockedTiles,
                             AllowedDoors allowedDoors, bool debug) {
    // The common question, kept short: two records of the board, no log,
    // no allowed door, so the key is the two tile indices and the flag.
    // Everything else, and a question not in the cache, goes on elsewhere.
    const DungeonBoardTile* tile1 = board_->recordOf(ref1);
    const DungeonBoardTile* tile2 = board_->recordOf(ref2);
    if (debug || !allowedDoors.empty() || !tile1 || !tile2) [[unlikely]]
        return traceRayInFull(ref1, ref2, fov, allowBlockedTiles, allowedDoors, debug);
    if (!allowBlockedTiles && (tile1->isBlocked() || tile2->isBlocked())) return false;
    if (tile1 == tile2) return true;
    if (fov > 0 &&
        std::max(std::abs(tile1->row - tile2->row), std::abs(tile1->col - tile2->col)) > fov) {
        return false;
    }
    // Left to right, ordered without a branch: either order is as likely.
    const bool swapped = tile2->col < tile1->col;
    const std::uint64_t index1 = static_cast<std::uint64_t>(board_->indexOf(*tile1));
    const std::uint64_t index2 = static_cast<std::uint64_t>(board_->indexOf(*tile2));
    const std::uint64_t swap = (index1 ^ index2) & (0 - std::uint64_t{swapped});
    const std::uint64_t packed = ((index1 ^ swap) << 43) | ((index2 ^ swap) << 22) |
                                 (static_cast<std::uint64_t>(allowBlockedTiles) << 21);
    // One probe finds the answer or the place to keep it.
    TraceRayCache& cache = cache_.traceRay;
    const std::size_t slot = cache.slotFor(packed);
    if (cache.holds(slot)) [[likely]]
        return cache.valueAt(slot);
    return traceAndKeep(slot, packed, swapped ? *tile2 : *tile1, swapped ? *tile1 : *tile2,
                        allowBlockedTiles);
}

bool DungeonLayout::traceRayInFull(TileRef ref1, TileRef ref2, double fov, bool allowBlockedTiles,
                                   AllowedDoors allowedDoors, bool debug) {
    const DungeonBoardTile* tile1 = board_->resolve(ref1);
    const DungeonBoardTile* tile2 = board_->resolve(ref2);
    if (!tile1 || !tile2) {
        if (debug) print("TraceRay NOK: Invalid args ");
        return false;
    }
    if (!allowBlockedTiles && (tile1->isBlocked() || tile2->isBlocked())) {
        if (debug) {
            print("TraceRay NOK: Source/Destination tiles are blocked " + tile1->id + " , " +
                  tile2->id);
        }
        return false;
    }
    if (tile1 == tile2) return true;
    if (fov > 0 &&
        std::max(std::abs(tile1->row - tile2->row), std::abs(tile1->col - tile2->col)) > fov) {
        if (debug) print("TraceRay NOK: Too far");
        return false;
    }
    // Lines are traced left to right.
    if (tile2->col < tile1->col) std::swap(tile1, tile2);

    const int first = board_->indexOf(*tile1);
    const int second = board_->indexOf(*tile2);
    std::optional<std::uint64_t> packed;
    if (allowedDoors.empty()) {
        packed = (static_cast<std::uint64_t>(first) << 43) |
                 (static_cast<std::uint64_t>(second) << 22) |
                 (static_cast<std::uint64_t>(allowBlockedTiles) << 21);
    } else {
        packed = packTraceKey(first, second, allowBlockedTiles, allowedDoors);
    }
    if (packed && !debug) {
        // The common case: one probe finds the answer or the place to keep it.
        TraceRayCache& cache = cache_.traceRay;
        const std::size_t slot = cache.slotFor(*packed);
        if (cache.holds(slot)) return cache.valueAt(slot);
        if (allowedDoors.empty())
            return traceAndKeep(slot, *packed, *tile1, *tile2, allowBlockedTiles);
        const bool visible = quickTrace(*tile1, *tile2, allowBlockedTiles, allowedDoors);
        cache.fill(slot, *packed, visible);
        return visible;
    }

    TraceRayCache::Key key;
    if (packed) {
        key.packed = *packed;
    } else {
        key.isPacked = false;
        key.text = traceRayKeyText(*tile1, *tile2, allowBlockedTiles, allowedDoors);
    }
    if (debug) print("=== TraceRay Between " + tile1->id + " --> " + tile2->id);
    if (auto cached = cache_.traceRay.find(key)) return *cached;
    const bool visible =
        debug ? everySampleTrace(*tile1, *tile2, allowBlockedTiles, allowedDoors, true)
              : quickTrace(*tile1, *tile2, allowBlockedTiles, allowedDoors);
    cache_.traceRay.store(key, visible);
    return visible;
}

bool DungeonLayout::everySampleTrace(const DungeonBoardTile& first, const DungeonBoardTile& second,
                                     bool allowBlockedTiles, AllowedDoors allowedDoors,
                                     bool debug) {
    Trace trace{allowBlockedTiles, debug};
    // A new stamp empties the cleared set.
    if (++stamp_ == 0) {
        std::fill(cleared_.begin(), cleared_.end(), 0);
        stamp_ = 1;
    }
    return runTrace(trace, first, second, allowedDoors);
}

// The trace without its log. The tiles of a line come one after another,
// each an edge or a corner neighbour of the one before and none twice, so
// no tile is ever found cleared and the cleared set is not kept.
//
// On a slanted line, sample k lies at x = x1 + 3k and, exactly, at
// y = y1 + 3k * dr / dc; its tile changes only where x or y crosses a
// multiple of 64, and those samples are found by integer division. The
// real-number formula of the trace can only disagree with the exact value
// when the exact y lies on a row boundary itself (every other sample lies at
// least 1 / dc from one); there the formula is evaluated to decide. Lines
// steeper than the full step allows, and lines too long for the bound on
// rounding, take the sample-by-sample trace.
bool DungeonLayout::quickTrace(const DungeonBoardTile& first, const DungeonBoardTile& second,
                               bool allowBlockedTiles, AllowedDoors allowedDoors) {
    const std::uint8_t* shape = currentShape();
    const std::uint8_t blockedMask = allowBlockedTiles ? 0 : kBlockedBit;
    const int cols = board_->cols;
    const int firstIndex = board_->indexOf(first);
    // A wall stops sight unless its door is open or, on rows and columns,
    // allowed.
    const auto stops = [&](int t, int edge, std::uint8_t stopsBit, std::uint8_t doorBit) {
        if (!(shape[t] & stopsBit)) return false;
        return allowedDoors.empty() || !(shape[t] & doorBit) ||
               !allowedDoors.contains(edgeDoors_[static_cast<std::size_t>(edge)]);
    };
    if (first.row == second.row) {
        for (int t = firstIndex, end = board_->indexOf(second); t < end; ++t) {
            if ((shape[t + 1] & blockedMask) || stops(t, 2 * t, kRightStopsBit, kRightDoorBit))
                return false;
        }
        return true;
    }
    if (first.col == second.col) {
        const int top = std::min(firstIndex, board_->indexOf(second));
        const int bottom = std::max(firstIndex, board_->indexOf(second));
        for (int t = top; t < bottom; t += cols) {
            if ((shape[t + cols] & blockedMask) ||
                stops(t, 2 * t + 1, kBottomStopsBit, kBottomDoorBit)) {
                return false;
            }
        }
        return true;
    }

    const int dc = second.col - first.col;  // > 0
    const int dr = second.row - first.row;  // not 0
    const int rise = dr > 0 ? dr : -dr;
    // |slope| <= 21 exactly when |dr| <= 21 dc (for spans this short no
    // rounding of the slope reaches across 21).
    constexpr int kMaxExactSpan = 65536;
    if (rise > static_cast<int>(kMaxSlopeAtFullStep) * dc || dc > kMaxExactSpan) {
        return everySampleTrace(first, second, allowBlockedTiles, {}, false);
    }
    // The row of sample k by the real-number formula of the sample-by-sample
    // trace, needed only for a sample on a row boundary.
    double slope = 0;
    double intercept = 0;
    double x1 = 0;
    bool lineKnown = false;
    const auto formulaRow = [&](int k) {
        if (!lineKnown) {
            const TopLeft topLeft1 = tilePositionToTopLeft(first.row, first.col);
            const TopLeft topLeft2 = tilePositionToTopLeft(second.row, second.col);
            x1 = topLeft1.left + UIUtils::tileSizeDiv2;
            const double y1 = topLeft1.top + UIUtils::tileSizeDiv2;
            const double x2 = topLeft2.left + UIUtils::tileSizeDiv2;
            const double y2 = topLeft2.top + UIUtils::tileSizeDiv2;
            slope = (y2 - y1) / (x2 - x1);
            intercept = y1 - slope * x1;
            lineKnown = true;
        }
        const double x = x1 + static_cast<double>(k) * kSampleStep;
        const double y = slope * x + intercept;
        if (y < 0) return topLeftToTilePosition(y, x).row;
        return 1 + static_cast<int>(y * (1.0 / UIUtils::tileSize));
    };

    constexpr int tile = UIUtils::tileSize;
    constexpr int half = UIUtils::tileSizeDiv2;
    const int last = tile * dc / 3;  // the last sample: x1 + 3 * last <= x2
    const int down = dr > 0 ? 1 : -1;
    const int rowDelta = down * cols;
    // Measured from the first centre and scaled by dc, the row boundary the
    // line meets next lies `half * dc` away, then one every `tile * dc`;
    // sample k has come 3k|dr| of that way. The distance to the next
    // boundary is kept as quotient and remainder by 3|dr|.
    const int perSample = 3 * rise;
    int quotient = half * dc / perSample;
    int remainder = half * dc % perSample;
    // tile = 2 * half, so the quotient of a whole row follows from that of
    // the half row.
    int spanQuotient = 2 * quotient;
    int spanRemainder = 2 * remainder;
    if (spanRemainder >= perSample) {
        spanRemainder -= perSample;
        ++spanQuotient;
    }
    int row = first.row;
    // The first sample on the next row: on the boundary itself only when
    // the formula puts it there.
    const auto nextRowSample = [&]() {
        if (remainder != 0) [[likely]]
            return quotient + 1;
        return formulaRow(quotient) != row ? quotient : quotient + 1;
    };
    // Column boundaries lie 32, 96, ... units right of the first centre.
    int columnDistance = half;
    int rowSample = nextRowSample();
    int columnSample = (columnDistance + 2) / 3;

    // Each step goes to the next row, the next column or both; which one
    // follows no pattern, so the step is taken without branching on it:
    // the walls around the step are read whatever the step, and a table by
    // the kind of step says which of them stop the line.
    int index = firstIndex;
    for (;;) {
        const int k = std::min(rowSample, columnSample);
        if (k > last) return true;
        const int rowStep = rowSample == k ? 1 : 0;
        const int columnStep = columnSample == k ? 1 : 0;
        // A corner step from S to D; the side tiles are A (S's row, D's
        // column) and B (D's row, S's column). A step along a row or a
        // column goes to B or A.
        const int sideA = index + 1;
        const int sideB = index + (rowStep ? rowDelta : 0);
        const int next = sideB + columnStep;
        if (shape[next] & blockedMask) return false;
        const int upperRight = down > 0 ? sideA : next;
        const int upperLeft = down > 0 ? index : sideB;
        const unsigned walls = ((shape[upperRight] & kBottomStopsBit) ? kHd : 0u) |
                               ((shape[sideB] & kRightStopsBit) ? kVd : 0u) |
                               ((shape[index] & kRightStopsBit) ? kVs : 0u) |
                               ((shape[upperLeft] & kBottomStopsBit) ? kHs : 0u);
        if ((kStepStops[2 * rowStep + columnStep] >> walls) & 1) return false;
        index = next;
        row += rowStep ? down : 0;
        quotient += rowStep ? spanQuotient : 0;
        remainder += rowStep ? spanRemainder : 0;
        const int carry = remainder >= perSample ? 1 : 0;
        remainder -= carry ? perSample : 0;
        quotient += carry;
        rowSample = nextRowSample();
        columnDistance += columnStep ? tile : 0;
        columnSample = (columnDistance + 2) / 3;
    }
}

void DungeonLayout::takeSteps() {
    const std::uint8_t* shape = shape_.data();
    const int tiles = board_->tileCount();
    const int cols = board_->cols;
    stepsAny_.assign(static_cast<std::size_t>(tiles), 0);
    stepsOpen_.assign(static_cast<std::size_t>(tiles), 0);
    // The walls around a corner step and whether they stop it, as quickTrace
    // reads them; the side tiles are A (the row of t, the next column) and B
    // (the next row, the column of t).
    const auto corner = [&](int t, int sideB, int upperRight, int upperLeft) {
        const unsigned walls = ((shape[upperRight] & kBottomStopsBit) ? kHd : 0u) |
                               ((shape[sideB] & kRightStopsBit) ? kVd : 0u) |
                               ((shape[t] & kRightStopsBit) ? kVs : 0u) |
                               ((shape[upperLeft] & kBottomStopsBit) ? kHs : 0u);
        return !((kStepStops[3] >> walls) & 1);
    };
    for (int t = 0; t < tiles; ++t) {
        const int col = t % cols;
        const bool right = col + 1 < cols;
        const bool down = t + cols < tiles;
        const bool up = t >= cols;
        std::uint8_t any = 0;
        std::uint8_t open = 0;
        const auto add = [&](bool passes, std::uint8_t bit, int to) {
            if (!passes) return;
            any |= bit;
            if (!(shape[to] & kBlockedBit)) open |= bit;
        };
        add(right && !(shape[t] & kRightStopsBit), kStepRight, t + 1);
        add(down && !(shape[t] & kBottomStopsBit), kStepDown, t + cols);
        add(up && !(shape[t - cols] & kBottomStopsBit), kStepUp, t - cols);
        add(right && down && corner(t, t + cols, t + 1, t), kStepDownRight, t + cols + 1);
        add(right && up && corner(t, t - cols, t - cols + 1, t - cols), kStepUpRight, t - cols + 1);
        stepsAny_[static_cast<std::size_t>(t)] = any;
        stepsOpen_[static_cast<std::size_t>(t)] = open;
    }
}

// The steps of the line's offset, each a look at one bit of the tile it
// leaves. A column is traced from its top tile down, as quickTrace does.
[[gnu::always_inline]] inline int DungeonLayout::stepTrace(const DungeonBoardTile& first,
                                                           const DungeonBoardTile& second,
                                                           bool allowBlockedTiles) {
    currentShape();
    int dr = second.row - first.row;
    const int dc = second.col - first.col;
    int index = board_->indexOf(first);
    if (dc == 0 && dr < 0) {
        index = board_->indexOf(second);
        dr = -dr;
    }
    if (dc > sight_lines::kReach || dr > sight_lines::kReach || dr < -sight_lines::kReach)
        return -1;
    const sight_lines::Line& line =
        lines_[(dr + sight_lines::kReach) * sight_lines::kLineRowWidth + dc];
    if (!line.known) return -1;
    const std::uint8_t* steps = allowBlockedTiles ? stepsAny_.data() : stepsOpen_.data();
    const int rowDelta = dr < 0 ? -board_->cols : board_->cols;
    // By the kind of step: the bit it needs and how far the index moves.
    const std::uint8_t need[4] = {0, kStepRight, dr < 0 ? kStepUp : kStepDown,
                                  dr < 0 ? kStepUpRight : kStepDownRight};
    const int move[4] = {0, 1, rowDelta, rowDelta + 1};
    std::uint64_t left = line.steps;
    for (int n = line.count; n > 0; --n) {
        const unsigned step = static_cast<unsigned>(left & 3);
        left >>= 2;
        if (!(steps[index] & need[step])) return 0;
        index += move[step];
    }
    return 1;
}

bool DungeonLayout::traceAndKeep(std::size_t slot, std::uint64_t packed,
                                 const DungeonBoardTile& first, const DungeonBoardTile& second,
                                 bool allowBlockedTiles) {
    const int stepped = stepTrace(first, second, allowBlockedTiles);
    const bool visible =
        stepped >= 0 ? stepped != 0 : quickTrace(first, second, allowBlockedTiles, {});
    cache_.traceRay.fill(slot, packed, visible);
    return visible;
}

bool DungeonLayout::runTrace(Trace& trace, const DungeonBoardTile& first,
                             const DungeonBoardTile& second, AllowedDoors allowedDoors) {
    if (first.row == second.row) {
        if (trace.debug) print("TraceRay Check: Horizontal Line");
        for (int c = first.col + 1; c <= second.col; ++c) {
            if (!traceRayStep(trace, *board_->tile(first.row, c - 1), *board_->tile(first.row, c),
                              allowedDoors)) {
                return false;
            }
        }
        return true;
    }
    if (first.col == second.col) {
        if (trace.debug) print("TraceRay Check: Vertical Line");
        const int top = std::min(first.row, second.row);
        const int bottom = std::max(first.row, second.row);
        for (int r = top + 1; r <= bottom; ++r) {
            if (!traceRayStep(trace, *board_->tile(r - 1, first.col), *board_->tile(r, first.col),
                              allowedDoors)) {
                return false;
            }
        }
        return true;
    }

    // A slanted line between the two tile centres, x1 < x2.
    const auto centre = [](const DungeonBoardTile& t) {
        const TopLeft tl = tilePositionToTopLeft(t.row, t.col);
        return std::pair<double, double>{tl.left + UIUtils::tileSizeDiv2,
                                         tl.top + UIUtils::tileSizeDiv2};
    };
    // Plain variables, not structured bindings: the lambdas below capture them.
    const auto [firstX, firstY] = centre(first);
    const auto [secondX, secondY] = centre(second);
    const double x1 = firstX, y1 = firstY, x2 = secondX, y2 = secondY;
    const double slope = (y2 - y1) / (x2 - x1);
    const double intercept = y1 - slope * x1;
    // Samples x(k) = x1 + k * step for k = 1 .. last, while x(k) <= x2. The
    // step is 3 units; lines steeper than kMaxSlopeAtFullStep take a step
    // that lets y advance at most 3 units.
    const bool fullStep = std::fabs(slope) <= kMaxSlopeAtFullStep;
    const double step = fullStep ? kSampleStep : kSampleStep / std::fabs(slope);
    const auto xAt = [&](long k) { return x1 + static_cast<double>(k) * step; };
    long last = static_cast<long>(std::floor((x2 - x1) / step));
    while (xAt(last + 1) <= x2)
        ++last;
    while (last > 0 && xAt(last) > x2)
        --last;
    // Points between two tile centres lie at positive coordinates, where
    // truncation is the floor of the tile conversion.
    const auto tileAt = [&](long k) {
        const double x = xAt(k);
        const double y = slope * x + intercept;
        if (x < 0 || y < 0) return topLeftToTilePosition(y, x);
        return TileRowCol{1 + static_cast<int>(y * (1.0 / UIUtils::tileSize)),
                          1 + static_cast<int>(x * (1.0 / UIUtils::tileSize))};
    };

    const DungeonBoardTile* previous = &first;
    if (trace.debug) {
        // Every sample, so that the log shows each one.
        for (long k = 1; k <= last; ++k) {
            const TileRowCol at = tileAt(k);
            if (!checkWallsAroundTile(trace, at.row, at.col, *previous)) return false;
            previous = board_->tile(at.row, at.col);
        }
        return true;
    }

    // A sample on the tile of the one before it changes nothing, and the
    // tiles of the samples move monotonically along the line, so only the
    // first sample on each new tile is tested. The next such sample is
    // estimated from where the line leaves the current tile, then found
    // exactly by evaluating the samples themselves.
    long k = 0;
    TileRowCol current{first.row, first.col};
    const double tile = UIUtils::tileSize;
    const double inverseSlope = 1 / slope;
    const double inverseStep = 1 / step;
    while (k < last) {
        // The estimate needs no exactness: the samples decide.
        const double rowEdge = slope > 0 ? current.row * tile : (current.row - 1) * tile;
        const double leave = std::min(current.col * tile, (rowEdge - intercept) * inverseSlope);
        const double exitAt = (leave - x1) * inverseStep;
        long next = static_cast<long>(exitAt);
        if (static_cast<double>(next) < exitAt) ++next;
        next = std::clamp(next, k + 1, last + 1);
        while (next - 1 > k && !(tileAt(next - 1) == current))
            --next;
        TileRowCol at{};
        for (; next <= last; ++next) {
            at = tileAt(next);
            if (!(at == current)) break;
        }
        if (next > last) break;
        if (!checkWallsAroundTile(trace, at.row, at.col, *previous)) return false;
        previous = board_->tile(at.row, at.col);
        current = at;
        k = next;
    }
    return true;
}

[[gnu::always_inline]] inline bool DungeonLayout::checkWallsAroundTile(
    Trace& trace, int row, int col, const DungeonBoardTile& previous) {
    const DungeonBoardTile* tile = board_->tile(row, col);
    if (tile && isCleared(board_->indexOf(*tile))) {
        if (trace.debug) print("TraceRay OK (Check Wall): Already Cleared");
        return true;
    }
    if (!tile) {
        if (trace.debug) print("TraceRay NOK: No Tile there " + DungeonBoardTile::makeId(row, col));
        return false;
    }
    if (!trace.allowBlockedTiles && tile->isBlocked()) {
        if (trace.debug) print("TraceRay NOK: Tile is blocked " + tile->id);
        return false;
    }
    if (tile != &previous && !traceRayStep(trace, previous, *tile, {})) return false;
    return true;
}

[[gnu::always_inline]] inline bool DungeonLayout::traceRayStep(Trace& trace,
                                                               const DungeonBoardTile& source,
                                                               const DungeonBoardTile& destination,
                                                               AllowedDoors allowedDoors) {
    if (trace.debug) print("TraceRay Between " + source.id + " --> " + destination.id);
    const int destinationIndex = board_->indexOf(destination);
    if (isCleared(destinationIndex)) {
        if (trace.debug) print("TraceRay OK: Already Cleared");
        return true;
    }
    if (!trace.allowBlockedTiles && destination.isBlocked()) {
        if (trace.debug) print("TraceRay NOK: Destination tile blocked");
        return false;
    }
    if (source.row == destination.row || source.col == destination.col) {
        if (!traceRayCheckWall(trace, wallBetween(source, destination), allowedDoors)) {
            if (trace.debug) print("TraceRay NOK: Vertical/Horizontal Wall");
            return false;
        }
    } else {
        // A corner step from S to its diagonal neighbour D. The two side
        // tiles are A (S's row, D's column) and B (D's row, S's column).
        const DungeonBoardTile& sideA = *board_->tile(source.row, destination.col);
        const DungeonBoardTile& sideB = *board_->tile(destination.row, source.col);
        enum Corner { Hd, Vd, Vs, Hs };
        static constexpr const char* kNames[] = {"Hd", "Vd", "Vs", "Hs"};
        const DungeonWall* corner[] = {wallBetween(destination, sideA),
                                       wallBetween(destination, sideB), wallBetween(source, sideA),
                                       wallBetween(source, sideB)};
        bool blocking[4] = {false, false, false, false};
        int count = 0;
        for (int w = Hd; w <= Hs; ++w) {
            if (traceRayCheckWall(trace, corner[w], allowedDoors)) continue;
            if (trace.debug) print("Found Wall " + corner[w]->id + " -> " + kNames[w]);
            blocking[w] = true;
            if (++count == 3) {
                if (trace.debug) print("TraceRay NOK: Too many blocking walls");
                return false;
            }
        }
        if (count == 2 && !((blocking[Vs] && blocking[Hd]) || (blocking[Hs] && blocking[Vd]))) {
            if (trace.debug) print("TraceRay NOK: Blocking angular walls");
            return false;
        }
    }
    markCleared(destinationIndex);
    return true;
}

[[gnu::always_inline]] inline bool DungeonLayout::traceRayCheckWall(Trace& trace,
                                                                    const DungeonWall* wall,
                                                                    AllowedDoors allowedDoors) {
    if (!wall) return true;
    const DungeonDoor* door = doorOnEdge(edgeBetween(*wall->tile1, *wall->tile2));
    if (!door) {
        if (trace.debug) print("TraceRay: Wall Found " + wall->id);
        return false;
    }
    if (door->opened()) return true;
    if (allowedDoors.contains(door)) {
        if (trace.debug) print("TraceRay: Closed ALLOWED door found " + wall->id);
        return true;
    }
    if (trace.debug) print("TraceRay: Closed door found " + wall->id);
    return false;
}

}  // namespace cragholm

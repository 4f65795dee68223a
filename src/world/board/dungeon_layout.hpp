#pragma once
// The part of a quest that line of sight and path finding work on: the
// board, the doors set into its walls, and the caches of both searches.
// A Dungeon record owns one and forwards traceRay and findPath to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "world/board/dungeon_board.hpp"
#include "world/board/line_of_sight.hpp"
#include "world/board/path_finding.hpp"
#include "world/board/sight_lines.hpp"

namespace cragholm {

class DungeonLayout {
  public:
    // `board` must not be null.
    explicit DungeonLayout(std::unique_ptr<DungeonBoard> board);
    DungeonLayout(const DungeonLayout&) = delete;
    DungeonLayout& operator=(const DungeonLayout&) = delete;

    DungeonBoard& board() { return *board_; }
    const DungeonBoard& board() const { return *board_; }

    // Appends a door to `doors` and enters it in `doorsById` under its id,
    // replacing an earlier door of that id there (both stay in `doors`).
    // A null door is ignored.
    void addDoor(std::shared_ptr<DungeonDoor> door);
    const std::vector<std::shared_ptr<DungeonDoor>>& doors() const { return doors_; }
    DungeonDoor* doorById(std::string_view id) const;

    // Opens a door. Opening is the one change of the board that alters
    // sight and paths, so both caches are emptied. False when the door was
    // already open (nothing changes then).
    bool openDoor(DungeonDoor& door);

    // Whether tile2 can be seen from tile1: a straight line between the two
    // tile centres crosses no wall, no closed door (except the allowed ones,
    // on rows and columns) and, unless allowBlockedTiles, no BLOCKED tile,
    // within `fov` tiles (0 or below: no limit). With `debug` every decision
    // is logged.
    bool traceRay(TileRef tile1, TileRef tile2, double fov = 0, bool allowBlockedTiles = false,
                  AllowedDoors allowedDoors = {}, bool debug = false);

    // A shortest four-way walk from tile1 to tile2, or nothing.
    std::optional<FoundPath> findPath(TileRef tile1, TileRef tile2,
                                      const FindPathOptions& options = {});

    // The two caches (`cache.traceRay`, `cache.findPath`).
    struct Cache {
        TraceRayCache traceRay;
        FindPathCache findPath;
    };
    Cache& cache() { return cache_; }
    const Cache& cache() const { return cache_; }
    void clearCaches();

    // The cache keys in their text form (for the log and for tests).
    std::vector<std::string> traceRayCacheKeys() const;
    std::vector<std::string> findPathCacheKeys() const;
    // The text key of a trace between two tiles as traceRay orders them.
    static std::string traceRayKeyText(const DungeonBoardTile& first,
                                       const DungeonBoardTile& second, bool allowBlockedTiles,
                                       AllowedDoors allowedDoors);

  private:
    // Edges: the right edge of tile index t is 2t, its bottom edge 2t + 1.
    int edgeBetween(const DungeonBoardTile& a, const DungeonBoardTile& b) const {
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
    // The wall between two edge neighbours, or null (walls stand only there).
    static const DungeonWall* wallBetween(const DungeonBoardTile& a, const DungeonBoardTile& b) {
        if (a.row == b.row) {
            if (b.col == a.col + 1) return a.walls.right;
            if (b.col == a.col - 1) return a.walls.left;
        } else if (a.col == b.col) {
            if (b.row == a.row + 1) return a.walls.bottom;
            if (b.row == a.row - 1) return a.walls.top;
        }
        return nullptr;
    }
    const DungeonDoor* doorOnEdge(int edge) const {
        return edge < 0 ? nullptr : edgeDoors_[static_cast<std::size_t>(edge)];
    }
    // Whether an edge holding `wall` (may be null) lets sight and walkers through
    // without an allowed door: no wall, or a wall whose door is open.
    bool edgeOpen(const DungeonWall* wall, int edge) const {
        if (!wall) return true;
        const DungeonDoor* door = edgeDoors_[static_cast<std::size_t>(edge)];
        return door && door->opened_;
    }

    // Line of sight steps.
    struct Trace;
    bool traceRayStep(Trace& trace, const DungeonBoardTile& source,
                      const DungeonBoardTile& destination, AllowedDoors allowedDoors);
    bool traceRayCheckWall(Trace& trace, const DungeonWall* wall, AllowedDoors allowedDoors);
    bool checkWallsAroundTile(Trace& trace, int row, int col, const DungeonBoardTile& previous);
    bool runTrace(Trace& trace, const DungeonBoardTile& first, const DungeonBoardTile& second,
                  AllowedDoors allowedDoors);
    // traceRay with its log or with allowed doors.
    [[gnu::noinline]] bool traceRayInFull(TileRef tile1, TileRef tile2, double fov,
                                          bool allowBlockedTiles, AllowedDoors allowedDoors,
                                          bool debug);
    // The trace of a question without allowed doors that is not in the
    // cache (`first` left of or above `second`), kept in `slot`.
    [[gnu::noinline]] bool traceAndKeep(std::size_t slot, std::uint64_t packed,
                                        const DungeonBoardTile& first,
                                        const DungeonBoardTile& second, bool allowBlockedTiles);
    // The trace along the steps of the line's offset (no allowed doors):
    // 1 visible, 0 not, -1 when the offset has no known steps.
    int stepTrace(const DungeonBoardTile& first, const DungeonBoardTile& second,
                  bool allowBlockedTiles);
    bool quickTrace(const DungeonBoardTile& first, const DungeonBoardTile& second,
                    bool allowBlockedTiles, AllowedDoors allowedDoors);
    bool everySampleTrace(const DungeonBoardTile& first, const DungeonBoardTile& second,
                          bool allowBlockedTiles, AllowedDoors allowedDoors, bool debug);
    // Whether `wall` (may be null), standing on `edge`, stops sight.
    bool edgeStopsSight(const DungeonWall* wall, int edge, AllowedDoors allowedDoors) const {
        if (!wall) return false;
        const DungeonDoor* door = edgeDoors_[static_cast<std::size_t>(edge)];
        if (!door) return true;
        return !door->opened_ && !allowedDoors.contains(door);
    }
    // What sight reads of each tile, one byte a tile, and one more byte so
    // that a look one tile past the last is harmless. Taken again when the
    // shape of a board has changed (BoardShape) or a door was added or
    // opened.
    enum ShapeBit : std::uint8_t {
        kBlockedBit = 1,      // the tile is BLOCKED
        kRightStopsBit = 2,   // a wall on its right edge, without an opened door
        kBottomStopsBit = 4,  // the same on its bottom edge
        kRightDoorBit = 8,    // a door stands on its right edge
        kBottomDoorBit = 16,  // the same on its bottom edge
    };
    const std::uint8_t* currentShape() {
        if (shapeStale_ || shapeRevision_ != BoardShape::revision()) takeShape();
        return shape_.data();
    }
    void takeShape();
    // Which steps out of each tile sight may take, taken with the shape: a
    // bit for each way a line may step (lines run left to right), set when
    // no wall stops the step; in `stepsOpen_` the tile stepped to must not
    // be BLOCKED either.
    enum StepBit : std::uint8_t {
        kStepRight = 1,
        kStepDown = 2,
        kStepUp = 4,
        kStepDownRight = 8,
        kStepUpRight = 16,
    };
    void takeSteps();
    std::vector<std::uint8_t> stepsAny_;
    std::vector<std::uint8_t> stepsOpen_;
    const sight_lines::Line* lines_ = sight_lines::lineTable();
    bool isCleared(int index) const { return cleared_[static_cast<std::size_t>(index)] == stamp_; }
    void markCleared(int index) { cleared_[static_cast<std::size_t>(index)] = stamp_; }
    std::optional<std::uint64_t> packTraceKey(int first, int second, bool allowBlockedTiles,
                                              AllowedDoors allowedDoors) const;

    // Path finding.
    struct PathHandler;
    struct SearchResult {
        std::vector<DungeonBoardTile*> tiles;
        int cost = 0;
    };
    template <bool Logged>
    std::optional<SearchResult> aStar(const PathHandler& handler, DungeonBoardTile& from,
                                      DungeonBoardTile& to, double maxCost, bool returnPartialPath);
    std::string findPathKeyText(const FindPathCache::Key& key) const;

    std::unique_ptr<DungeonBoard> board_;
    std::vector<std::shared_ptr<DungeonDoor>> doors_;
    std::unordered_map<std::string, DungeonDoor*> doorsById_;
    std::vector<DungeonDoor*> edgeDoors_;  // the door of doorsById standing on each edge
    Cache cache_;
    std::vector<std::uint8_t> shape_;
    std::uint64_t shapeRevision_ = 0;
    bool shapeStale_ = true;

    // Scratch of the searches, reused so a search allocates nothing of its
    // own once the board has been searched before.
    std::vector<std::uint32_t> cleared_;
    std::uint32_t stamp_ = 0;
    struct Scratch {
        struct Node {
            std::uint32_t seen = 0;  // the stamp of the search that reached it
            std::int32_t cost = 0;
            std::int32_t parent = -1;
            std::uint32_t closed = 0;
        };
        std::vector<Node> nodes;
        // An open entry: score (22 bits), then 2^21 - 1 - cost (21 bits),
        // then the tile index (21 bits). Entries are ordered by the bits
        // above the tile only: the lower score first, then the higher cost.
        std::vector<std::uint64_t> open;
        std::uint32_t stamp = 0;
    } search_;
};

}  // namespace cragholm

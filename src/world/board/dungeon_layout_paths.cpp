// Path finding on the board (DungeonLayout::findPath): an A* search over the board's
// tiles, moving to edge neighbours only (right, left, down, up), with the
// Manhattan distance to the goal as the estimate. The start tile costs 1
// and every step 1 more, so a path of k steps costs k + 1.
//
// The open set is a binary heap; among nodes of equal score the one with
// the higher cost (the one nearer the goal) is taken first. Entering the
// goal ends the search as soon as it is reached from an expanded node.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "core/json.hpp"
#include "core/log.hpp"
#include "world/board/dungeon_layout.hpp"

namespace cragholm {

namespace {

std::vector<std::string> nameSet(const std::vector<std::string>& names) {
    std::vector<std::string> set;
    for (const auto& n : names) {
        if (!n.empty()) set.push_back(n);
    }
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

bool contains(const std::vector<std::string>& set, const std::string& name) {
    return std::binary_search(set.begin(), set.end(), name);
}

}  // namespace

std::string DungeonLayout::findPathKeyText(const FindPathCache::Key& key) const {
    std::string text = board_->tileAt(key.start).id + "|" + board_->tileAt(key.goal).id + "|" +
                       numberText(key.maxCost) + key.ignored;
    if (key.allowInvisibleTiles) text += "-V";
    return text;
}

std::vector<std::string> DungeonLayout::findPathCacheKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : cache_.findPath.entries())
        keys.push_back(findPathKeyText(key));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---------------------------------------------------------------- map handler

// What one search may enter.
struct DungeonLayout::PathHandler {
    const std::vector<std::string>* classesToIgnore = nullptr;  // null: none
    const std::vector<std::string>* idsToIgnore = nullptr;      // null: none
    bool allowInvisibleTiles = false;
    bool debug = false;

    // Whether the entity on the tile, if any, lets the walker through.
    bool canIgnoreLocationEntity(const DungeonBoardTile& tile) const {
        const PlacedEntity* info = tile.entityInfo.get();
        if (!info) return true;
        // Nothing to ignore: every entity blocks, and no line tells so.
        if (!classesToIgnore && !idsToIgnore) return false;
        if (classesToIgnore && contains(*classesToIgnore, info->entityClass)) {
            if (debug) {
                print("location " + tile.id + " is occupied by (ignored) entity Class " +
                      info->entityClass);
            }
            return true;
        }
        if (!info->object) {
            if (debug) {
                print("location " + tile.id + " is occupied by unrezzed entity " +
                      info->entityClass);
            }
            return false;
        }
        if (idsToIgnore && contains(*idsToIgnore, info->object->rezId)) {
            if (debug) {
                print("location " + tile.id + " is occupied by (ignored) rezzed object " +
                      info->object->rezId);
            }
            return true;
        }
        if (debug)
            print("location " + tile.id + " is occupied by rezzed object " + info->object->rezId);
        return false;
    }

    // getNode of a tile on the board, without its log.
    bool enterable(const DungeonBoardTile& tile) const {
        if (!tile.visible && !allowInvisibleTiles) return false;
        if (tile.isBlocked()) return false;
        return !tile.entityInfo || canIgnoreLocationEntity(tile);
    }

    // Whether the tile may be entered (the map handler's getNode).
    bool getNode(const DungeonBoardTile* tile) const {
        if (!tile) {
            if (debug) print("location is outside of map");
            return false;
        }
        if (!tile->visible && !allowInvisibleTiles) {
            if (debug) print("location hasnt been discovered yet: " + tile->id);
            return false;
        }
        if (tile->isBlocked()) {
            if (debug) print("location " + tile->id + " is solid");
            return false;
        }
        return canIgnoreLocationEntity(*tile);
    }
};

// ---------------------------------------------------------------- search

namespace {

// Open entries (see DungeonLayout::Scratch::open). Boards hold at most
// kMaxTiles tiles, so a tile index and a cost (never more than the number
// of tiles) take 21 bits each and a score 22.
constexpr int kFieldBits = 21;
constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;

std::uint64_t openEntry(int score, int cost, int tile) {
    return (static_cast<std::uint64_t>(score) << (2 * kFieldBits)) |
           ((kFieldMask - static_cast<std::uint64_t>(cost)) << kFieldBits) |
           static_cast<std::uint64_t>(tile);
}
int entryTile(std::uint64_t entry) {
    return static_cast<int>(entry & kFieldMask);
}
int entryCost(std::uint64_t entry) {
    return static_cast<int>(kFieldMask - ((entry >> kFieldBits) & kFieldMask));
}

// The open set as a binary heap, kept step for step as std::push_heap and
// std::pop_heap keep it, so that entries of equal priority come out in the
// same order and a search expands the same tiles; the larger child is
// picked without a branch.
class OpenHeap {
  public:
    explicit OpenHeap(std::vector<std::uint64_t>& entries) : entries_(entries) {}
    bool empty() const { return entries_.empty(); }
    void push(std::uint64_t entry) {
        entries_.push_back(entry);
        siftUp(entries_.data(), entries_.size() - 1, 0, entry);
    }
    std::uint64_t pop() {
        std::uint64_t* h = entries_.data();
        const std::size_t len = entries_.size() - 1;
        const std::uint64_t top = h[0];
        if (len > 0) {
            const std::uint64_t value = h[len];
            std::size_t hole = 0;
            std::size_t child = 0;
            while (child < (len - 1) / 2) {
                child = 2 * (child + 1);
                child -= lower(h[child], h[child - 1]) ? 1 : 0;
                h[hole] = h[child];
                hole = child;
            }
            if ((len & 1) == 0 && child == (len - 2) / 2) {
                child = 2 * (child + 1);
                h[hole] = h[child - 1];
                hole = child - 1;
            }
            siftUp(h, hole, 0, value);
        }
        entries_.pop_back();
        return top;
    }

  private:
    // Lower priority: the greater score, then the lower cost.
    static bool lower(std::uint64_t a, std::uint64_t b) {
        return (a >> kFieldBits) > (b >> kFieldBits);
    }
    static void siftUp(std::uint64_t* h, std::size_t hole, std::size_t top, std::uint64_t value) {
        while (hole > top) {
            const std::size_t parent = (hole - 1) / 2;
            if (!lower(h[parent], value)) break;
            h[hole] = h[parent];
            hole = parent;
        }
        h[hole] = value;
    }

    std::vector<std::uint64_t>& entries_;
};

}  // namespace

// With `Logged`, every decision is logged, in the order the checks are made:
// the four neighbours' tests first, then each neighbour's cost. Without it,
// the same search takes its shortcuts: a neighbour already closed or reached
// as cheaply is passed over before its tile is looked at, and a tile that
// may not be entered is remembered as closed.
template <bool Logged>
std::optional<DungeonLayout::SearchResult> DungeonLayout::aStar(const PathHandler& handler,
                                                                DungeonBoardTile& from,
                                                                DungeonBoardTile& to,
                                                                double maxCost,
                                                                bool returnPartialPath) {
    if (!handler.getNode(&from)) return std::nullopt;
    const int start = board_->indexOf(from);
    const int goal = board_->indexOf(to);
    // A path from a tile to itself is that one tile.
    if (start == goal) return SearchResult{{&from}, 1};

    auto& s = search_;
    const auto tiles = static_cast<std::size_t>(board_->tileCount());
    if (s.nodes.size() != tiles) {
        s.nodes.assign(tiles, {});
        s.stamp = 0;
    }
    if (++s.stamp == 0) {
        std::fill(s.nodes.begin(), s.nodes.end(), Scratch::Node{});
        s.stamp = 1;
    }
    const std::uint32_t stamp = s.stamp;
    s.open.clear();
    OpenHeap open(s.open);
    auto node = [&s](int i) -> Scratch::Node& { return s.nodes[static_cast<std::size_t>(i)]; };
    const auto pathTo = [&](int last) {
        SearchResult result;
        result.cost = node(last).cost;
        for (int t = last; t >= 0 && (t == last || node(t).parent >= 0); t = node(t).parent) {
            result.tiles.push_back(&board_->tileAt(t));
        }
        std::reverse(result.tiles.begin(), result.tiles.end());
        return result;
    };

    node(start) = {stamp, 1, -1, 0};
    open.push(openEntry(0, 1, start));
    int last = start;
    const int cols = board_->cols;
    const int rows = board_->rows;
    const int goalRow = to.row;
    const int goalCol = to.col;

    while (!open.empty()) {
        const std::uint64_t best = open.pop();
        const int index = entryTile(best);
        Scratch::Node& current = node(index);
        // An entry left behind when its tile was reached more cheaply.
        if (current.closed == stamp || entryCost(best) != current.cost) continue;

        last = index;
        current.closed = stamp;
        const DungeonBoardTile& tile = board_->tileAt(index);
        const int cost = current.cost + 1;
        // Every neighbour would be too far.
        if (!Logged && cost > maxCost) continue;

        // The enterable neighbours: right, left, down, up, each with its
        // distance to the goal.
        int neighbours[4];
        int estimates[4];
        int found = 0;
        auto consider = [&](bool onBoard, int n, int row, int col, const DungeonWall* wall,
                            int edge) {
            if (!onBoard) return;
            if constexpr (Logged) {
                if (!edgeOpen(wall, edge) || !handler.getNode(&board_->tileAt(n))) return;
            } else {
                Scratch::Node& next = node(n);
                const bool known = next.seen == stamp;
                if (known && (next.closed == stamp || cost >= next.cost)) return;
                if (!edgeOpen(wall, edge)) return;
                if (!known && !handler.enterable(board_->tileAt(n))) {
                    next = {stamp, 0, -1, stamp};
                    return;
                }
            }
            neighbours[found] = n;
            estimates[found++] = std::abs(col - goalCol) + std::abs(row - goalRow);
        };
        const int row = tile.row;
        const int col = tile.col;
        consider(col < cols, index + 1, row, col + 1, tile.walls.right, 2 * index);
        consider(col > 1, index - 1, row, col - 1, tile.walls.left, 2 * (index - 1));
        consider(row < rows, index + cols, row + 1, col, tile.walls.bottom, 2 * index + 1);
        consider(row > 1, index - cols, row - 1, col, tile.walls.top, 2 * (index - cols) + 1);

        for (int k = 0; k < found; ++k) {
            const int n = neighbours[k];
            if (cost > maxCost) {
                if (Logged) print("Ignore node too far:", cost);
                continue;
            }
            Scratch::Node& next = node(n);
            if (n == goal) {
                if (Logged) print("Reached Destination");
                next = {stamp, cost, index, 0};
                return pathTo(n);
            }
            const bool known = next.seen == stamp;
            if (known && next.closed == stamp) continue;
            if (Logged) print("Inspecting node:", board_->tileAt(n).id, cost);
            if (known) {
                if (cost >= next.cost) continue;
                if (Logged) print("Lower Scores wins:", cost, next.cost);
            }
            next = {stamp, cost, index, 0};
            open.push(openEntry(cost + estimates[k], cost, n));
        }
    }
    if (!returnPartialPath) return std::nullopt;
    return pathTo(last);
}

std::optional<FoundPath> DungeonLayout::findPath(TileRef ref1, TileRef ref2,
                                                 const FindPathOptions& options) {
    DungeonBoardTile* tile1 = board_->resolve(ref1);
    DungeonBoardTile* tile2 = board_->resolve(ref2);
    const bool debug = options.debug;
    if (!tile1 || !tile2) {
        if (debug) print("location is outside of map");
        return std::nullopt;
    }
    double maxCost = options.maxCost;
    if (!(maxCost > 0)) maxCost = static_cast<double>(board_->cols) * board_->rows;
    if (debug) {
        print("Find Path from " + tile1->id + " to " + tile2->id +
              " maxCost=" + numberText(maxCost));
    }
    if (!options.returnPartialPath && board_->distanceInTiles(*tile1, *tile2) > maxCost) {
        if (debug) print("Too Far");
        return std::nullopt;
    }

    const auto classes = nameSet(options.entityClassesToIgnore);
    const auto ids = nameSet(options.entityIdsToIgnore);
    FindPathCache::Key key;
    key.start = board_->indexOf(*tile1);
    key.goal = board_->indexOf(*tile2);
    key.maxCost = maxCost;
    key.allowInvisibleTiles = options.allowInvisibleTiles;
    if (!ids.empty()) {
        key.ignored += "-I";
        for (const auto& id : ids)
            key.ignored += ":" + id;
    }
    if (!classes.empty()) {
        key.ignored += "-C";
        for (const auto& c : classes)
            key.ignored += ":" + c;
    }
    // A partial answer is no answer to a question for a full path.
    if (options.returnPartialPath) key.ignored += "-P";
    if (const FindPathCache::Entry* cached = cache_.findPath.find(key)) {
        if (debug) print("Path found in cache " + findPathKeyText(key));
        return *cached;
    }

    const PathHandler handler{classes.empty() ? nullptr : &classes, ids.empty() ? nullptr : &ids,
                              options.allowInvisibleTiles, debug};
    auto result = debug ? aStar<true>(handler, *tile1, *tile2, maxCost, options.returnPartialPath)
                        : aStar<false>(handler, *tile1, *tile2, maxCost, options.returnPartialPath);
    if (!result) {
        if (debug) print("No Path Found");
        cache_.findPath.store(key, std::nullopt);
        return std::nullopt;
    }
    if (result->cost > maxCost) {
        if (debug) print("Path found but too long");
        cache_.findPath.store(key, std::nullopt);
        return std::nullopt;
    }
    if (debug) {
        print("Path Found: Cost=" + std::to_string(result->cost));
        // One line holding every tile id, as separate values.
        std::string idsText;
        for (const DungeonBoardTile* t : result->tiles)
            idsText += (idsText.empty() ? "" : "\t") + t->id;
        print(idsText);
    }
    FoundPath path{std::make_shared<const std::vector<DungeonBoardTile*>>(std::move(result->tiles)),
                   result->cost};
    cache_.findPath.store(key, path);
    return path;
}

}  // namespace cragholm

#pragma once
// Path finding over the board: the types of DungeonLayout::findPath.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cragholm {

struct DungeonBoardTile;

struct FindPathOptions {
    // The largest path cost accepted; 0 or below means cols x rows.
    double maxCost = 0;
    // When the goal cannot be reached, a path to the last tile the search
    // expanded instead of nothing.
    bool returnPartialPath = false;
    // Entity class names ("Hero", "Monster") whose entities do not block.
    std::vector<std::string> entityClassesToIgnore = {};
    // Instance ids (`rezId`) whose entities do not block once shown.
    std::vector<std::string> entityIdsToIgnore = {};
    bool debug = false;
    // Tiles not shown yet may be walked.
    bool allowInvisibleTiles = false;
};

// A path found: its tiles in walking order, without the start and ending
// with the goal (or with the end of a partial path), and its cost, the
// number of tiles plus 1. The list is the cached one, shared by every
// caller that asks the same question.
struct FoundPath {
    std::shared_ptr<const std::vector<DungeonBoardTile*>> tiles;
    int cost = 0;

    const std::vector<DungeonBoardTile*>& list() const { return *tiles; }
};

// Results of findPath by cache key: "<start>|<goal>|<maxCost>", then "-I"
// and ":<rezId>" per ignored id, "-C" and ":<class>" per ignored class, and
// "-V" when tiles not shown were allowed (names in sorted order). The tiles
// and the limit are kept as numbers, the ignored names as their text.
class FindPathCache {
  public:
    struct Key {
        std::int32_t start = 0;
        std::int32_t goal = 0;
        double maxCost = 0;
        bool allowInvisibleTiles = false;
        std::string ignored;  // "-I:<id>..." and "-C:<class>..." text, empty when none
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // No entry: not asked yet. An entry holding nothing: no path.
    using Entry = std::optional<FoundPath>;

    const Entry* find(const Key& key) const;
    void store(const Key& key, Entry entry);
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    const std::unordered_map<Key, Entry, KeyHash>& entries() const { return entries_; }

  private:
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace cragholm

// The cache of found paths.
#include "world/board/path_finding.hpp"

#include <functional>

namespace cragholm {

std::size_t FindPathCache::KeyHash::operator()(const Key& key) const {
    // Going through unsigned keeps a negative goal from sign-extending over the start's half;
    // start 1 and goal 2 give 0x100000002.
    std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.start)) << 32) |
                      static_cast<std::uint32_t>(key.goal);
    h ^= std::hash<double>{}(key.maxCost) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    if (key.allowInvisibleTiles) h ^= 0x5bd1e995ULL;
    if (!key.ignored.empty()) h ^= std::hash<std::string>{}(key.ignored) + (h << 6) + (h >> 2);
    return std::hash<std::uint64_t>{}(h);
}

// The pointer outlives later stores, even when the map rehashes, but not clear().
const FindPathCache::Entry* FindPathCache::find(const Key& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void FindPathCache::store(const Key& key, Entry entry) {
    // A key already present keeps its first entry, so a result handed out by find is not replaced.
    entries_.try_emplace(key, std::move(entry));
}

}  // namespace cragholm

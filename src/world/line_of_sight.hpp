#pragma once
// Line of sight between two tiles: the types of DungeonLayout::traceRay.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace cragholm {

struct DungeonDoor;

// The closed doors a trace may see through (on rows and columns only). A
// view for the duration of one call: it does not own the list.
class AllowedDoors {
  public:
    AllowedDoors() = default;
    AllowedDoors(std::initializer_list<const DungeonDoor*> doors)
        : doors_(doors.begin(), doors.size()) {}
    AllowedDoors(const std::vector<const DungeonDoor*>& doors) : doors_(doors) {}
    AllowedDoors(std::span<const DungeonDoor* const> doors) : doors_(doors) {}

    bool empty() const { return doors_.empty(); }
    std::size_t size() const { return doors_.size(); }
    auto begin() const { return doors_.begin(); }
    auto end() const { return doors_.end(); }
    bool contains(const DungeonDoor* door) const {
        for (const DungeonDoor* d : doors_) {
            if (d == door) return true;
        }
        return false;
    }

  private:
    std::span<const DungeonDoor* const> doors_;
};

// Results of traceRay by cache key. A key is the two tile ids after
// ordering, "-B" when blocked tiles were allowed, "-D" and one ":<door id>"
// per allowed door. Keys with at most one allowed door are packed into a
// number and kept in an open-addressing table, so that a warm lookup builds
// no text and a cold store rarely allocates; the rest are kept as text.
class TraceRayCache {
  public:
    struct Key {
        std::uint64_t packed = 0;
        std::string text;  // used only when the key could not be packed
        bool isPacked = true;
    };

    std::optional<bool> find(const Key& key) const;
    void store(const Key& key, bool visible);

    // One probe for a packed key that is looked up and, when absent, stored
    // after the trace: the slot holding the key or the empty slot where it
    // goes. The table grows first, so that filling the slot keeps it at most
    // half full; nothing else may touch the table between the two calls.
    std::size_t slotFor(std::uint64_t key) {
        if (2 * (packedCount_ + 1) > keys_.size()) grow();
        return slotOf(key);
    }
    bool holds(std::size_t slot) const { return keys_[slot] != kEmpty; }
    bool valueAt(std::size_t slot) const { return values_[slot] != 0; }
    void fill(std::size_t slot, std::uint64_t key, bool visible) {
        keys_[slot] = key;
        values_[slot] = visible ? 1 : 0;
        ++packedCount_;
    }
    void clear();
    std::size_t size() const { return packedCount_ + text_.size(); }

    // Every packed entry, in no fixed order.
    template <class F>
    void forEachPacked(F&& visit) const {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] != kEmpty) visit(keys_[i], values_[i] != 0);
        }
    }
    const std::unordered_map<std::string, bool>& textEntries() const { return text_; }

  private:
    // No packed key has every bit set (tile indices stay below 2^21 - 1).
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    std::size_t slotOf(std::uint64_t key) const {
        // splitmix64's finaliser spreads the packed fields over the table.
        std::uint64_t h = key;
        h ^= h >> 30;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 27;
        h *= 0x94d049bb133111ebULL;
        h ^= h >> 31;
        const std::size_t mask = keys_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(h) & mask;
        while (keys_[slot] != kEmpty && keys_[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    void grow();

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint8_t> values_;
    std::size_t packedCount_ = 0;
    std::unordered_map<std::string, bool> text_;
};

}  // namespace cragholm

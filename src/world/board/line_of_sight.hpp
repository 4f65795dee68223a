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
        if (2 * (packedCount_ + 1) > slots_.size()) grow();
        return slotOf(key);
    }
    bool holds(std::size_t slot) const { return live(slots_[slot]); }
    bool valueAt(std::size_t slot) const { return (slots_[slot].stamp & 1) != 0; }
    void fill(std::size_t slot, std::uint64_t key, bool visible) {
        slots_[slot] = Slot{key, (generation_ << 1) | (visible ? 1u : 0u)};
        ++packedCount_;
    }
    // Empties the cache. The table keeps its size and is not swept: a slot
    // written before the clear no longer counts (see Slot).
    void clear();
    std::size_t size() const { return packedCount_ + text_.size(); }

    // Every packed entry, in no fixed order.
    template <class F>
    void forEachPacked(F&& visit) const {
        for (const Slot& slot : slots_) {
            if (live(slot)) visit(slot.key, (slot.stamp & 1) != 0);
        }
    }
    const std::unordered_map<std::string, bool>& textEntries() const { return text_; }

  private:
    // A slot holds an entry when its stamp carries the current generation
    // (the stamp is the generation shifted left by one, with the result in
    // the lowest bit). Generations start at 1, so a zeroed slot is empty.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t stamp = 0;
    };
    bool live(const Slot& slot) const { return (slot.stamp >> 1) == generation_; }
    std::size_t slotOf(std::uint64_t key) const {
        // Multiplying by 2^64 / phi spreads the packed fields over the high
        // bits of the product, which pick the slot.
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift_);
        while (live(slots_[slot]) && slots_[slot].key != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    void grow();

    std::vector<Slot> slots_;
    int shift_ = 64;  // 64 - log2 of the table size
    std::uint32_t generation_ = 1;
    std::size_t packedCount_ = 0;
    std::unordered_map<std::string, bool> text_;
};

}  // namespace cragholm

// The cache of line-of-sight answers.
#include "world/board/line_of_sight.hpp"

#include <algorithm>
#include <bit>

namespace cragholm {

void TraceRayCache::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    shift_ = 64 - std::countr_zero(slots_.size());
    for (const Slot& slot : old) {
        if (live(slot)) slots_[slotOf(slot.key)] = slot;
    }
}

std::optional<bool> TraceRayCache::find(const Key& key) const {
    if (key.isPacked) {
        if (slots_.empty()) return std::nullopt;
        const std::size_t slot = slotOf(key.packed);
        if (!holds(slot)) return std::nullopt;
        return valueAt(slot);
    }
    auto it = text_.find(key.text);
    if (it != text_.end()) return it->second;
    return std::nullopt;
}

void TraceRayCache::store(const Key& key, bool visible) {
    if (!key.isPacked) {
        text_.try_emplace(key.text, visible);
        return;
    }
    const std::size_t slot = slotFor(key.packed);
    if (holds(slot)) return;  // entries are written once
    fill(slot, key.packed, visible);
}

void TraceRayCache::clear() {
    packedCount_ = 0;
    text_.clear();
    // A new generation empties every slot at once; only when the
    // generations run out is the table swept.
    if (++generation_ == (std::uint32_t{1} << 31)) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        generation_ = 1;
    }
}

}  // namespace cragholm

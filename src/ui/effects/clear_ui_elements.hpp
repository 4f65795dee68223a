#pragma once
// Deferred clearing: how every screen, panel and popup releases its display
// objects. Handed over without the sync flag, a table joins a queue served
// by a clearing coroutine that starts 0.25 s after the hand-over that found
// the queue empty and removes one element a frame, so closing a big screen
// never stalls a frame. With the sync flag everything goes at once.
//
// The table is the caller's no more: whatever is in it when its job runs is
// removed, elements added after the hand-over included.
#include <deque>
#include <memory>
#include <vector>

#include "host/base/port.hpp"
#include "tiralon/tl_node.hpp"

namespace cragholm::UIUtils {

// A table of display elements: images, texts, buttons, groups, particle
// objects. A null entry is skipped (and, queued, still costs its frame).
using UIElements = std::vector<std::shared_ptr<TLNode>>;

// The state the effects of this module share: the clearing queue (first in,
// first out) and the number of magic particle effects running.
struct EffectsState {
    std::deque<std::shared_ptr<UIElements>> clear_routines;
    int activeMagicParticles = 0;
};
// The program's state (a port: each scene test gets a fresh one).
inline EffectsState& effects() {
    return host::port<EffectsState>();
}

// No table: nothing. Sync: every element removed now. Otherwise queued.
void clearUIElements(std::shared_ptr<UIElements> table, bool sync = false);

}  // namespace cragholm::UIUtils

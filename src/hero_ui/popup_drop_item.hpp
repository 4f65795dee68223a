#pragma once
// The quantity popup: how many units of a stacked item to sell or to move
// into or out of the chest: one unit, all units, or a typed count (through
// the keyboard dialog). It only asks; the caller carries the choice out.
//
//   showPopupDropItem(potion, "sell", [](std::optional<int> result,
//                                        std::optional<double> quantity) {
//       // 1 with 1, 2 with the whole quantity, 3 with the typed count (0 when
//       // nothing was typed); none when closed
//   });
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cragholm {

class Entity;

using DropItemCallback =
    std::function<void(std::optional<int> result, std::optional<double> quantity)>;

// `mode`: "sell", "chest_in" or "chest_out" (picks the texts; "sell" also
// shows prices and totals). Callers open it for an item whose quantity is
// above 1.
void showPopupDropItem(const std::shared_ptr<Entity>& item, const std::string& mode,
                       DropItemCallback onPopupClosed);

}  // namespace cragholm

#pragma once
// The buy quantity popup: how many of an item to buy: one, ten, or a typed
// amount (through the keyboard dialog, up to 999999). It only asks; the
// caller prices the quantity and refuses what the hero cannot pay. Given the
// gold the hero holds, it offers ten only when he can pay for ten.
//
//   showPopupBuyItem(potion, [](long quantity) {
//       // 1, 10 or the typed amount; 0 when closed or nothing was typed
//   });
#include <functional>
#include <memory>
#include <optional>

namespace cragholm {

class Entity;

void showPopupBuyItem(const std::shared_ptr<Entity>& item,
                      std::function<void(long quantity)> onPopupClosed,
                      std::optional<double> heroGold = std::nullopt);

}  // namespace cragholm

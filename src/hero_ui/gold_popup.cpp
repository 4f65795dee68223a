/*
 * Asks for a gold amount through the shared keyboard popup and hands the number on, so the caller
 * sees nothing but positive whole amounts.
 */
#include "hero_ui/gold_popup.hpp"

#include <utility>

#include "core/lang.hpp"
#include "ui/popups/popup_keyboard_input.hpp"

namespace cragholm {

void askGoldAmount(long long available, std::function<void(long long amount)> onAmount) {
    KeyboardInputOptions ask;
    ask.title = Lang::format({"Inventory", "select_gold_amound"}, {available});
    // Six digits cap one answer at 999999, even with 2500000 available.
    ask.maxLength = 6;
    ask.mode = KeyboardMode::numbers;
    ask.maxValue = static_cast<double>(available);
    showPopupKeyboardInput(std::move(ask),
                           [onAmount = std::move(onAmount)](const KeyboardResult& r) {
                               if (r.number <= 0 || !onAmount) return;
                               onAmount(static_cast<long long>(r.number));
                           });
}

}  // namespace cragholm

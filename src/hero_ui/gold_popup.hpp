#pragma once
// The popup that asks how much gold to move between the hero and the chest.
#include <functional>

namespace cragholm {

// Asks for an amount of at most `available` gold (six digits, numbers
// only, its title saying what there is); `onAmount` gets an amount above 0.
void askGoldAmount(long long available, std::function<void(long long amount)> onAmount);

}  // namespace cragholm

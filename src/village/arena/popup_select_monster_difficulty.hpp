#pragma once
// The first step of choosing the training arena's opponent: a popup of up
// to eight difficulty slots in two rows of four (see arena_difficulties.hpp
// for what each slot stands for). Touching a slot closes the popup with the
// monster classes of that difficulty; the close button and back close it
// with none.
#include <functional>
#include <memory>
#include <vector>

namespace cragholm {

class Monster;

// Opens the popup over the current screen and returns at once.
// `onPopupClosed` runs once: with the class definitions of the chosen
// difficulty in load order, or an empty list (closed, or a difficulty that
// no monster carries).
void showPopupSelectMonsterDifficulty(
    std::function<void(std::vector<std::shared_ptr<Monster>>)> onPopupClosed);

}  // namespace cragholm

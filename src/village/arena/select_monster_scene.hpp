#pragma once
// The second step of choosing the training arena's opponent: a full screen
// that lists monster classes weakest first (by `body`), each entry with the
// monster's picture, its name and its body, attack, defense and mind.
// Touching an entry selects it and shows its Fight button, which closes the
// screen with a new monster of that class. The list scrolls by drag and
// mouse wheel until its last entry is in view; the close button, back and
// Esc close it with no monster.
#include <functional>
#include <memory>
#include <vector>

namespace cragholm {

class Monster;

// Sorts `monstersList` in place by body, then opens the screen for it and
// returns at once. `onPopupClosed` runs once: with a new instance of the
// chosen class, or null (closed). An empty list opens nothing and answers
// null at once.
void showSelectMonsterScene(std::vector<std::shared_ptr<Monster>>& monstersList,
                            std::function<void(std::shared_ptr<Monster>)> onPopupClosed);

}  // namespace cragholm

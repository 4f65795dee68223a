#pragma once
// What the dungeon scene's keys, wheel and start ask of its other parts: the
// on-screen buttons, the hero's inventory panel, the zoom buttons and the
// mission check. The scene fills them with its own answers; a test or
// another part may replace one. An empty hook does nothing.
#include <functional>
#include <string>

namespace cragholm {

struct DungeonHooks {
    // The keys M and I press the menu and the inventory button; the button
    // runs its action when it exists and is shown and enabled.
    std::function<void()> pressMenuButton;
    std::function<void()> pressInventoryButton;
    // Combined screen, keys 1 to 5: the inventory panel shows that tab
    // ("potions", "spells", "weapons", "articles", "armors") at its first
    // page with the slot at row 1, column 1 selected.
    std::function<void(const std::string& tab)> selectInventoryTab;
    // After every zoom change, with the scale that resulted.
    std::function<void(double scale)> zoomChanged;
    // The missions checked (after a quick-save was restored).
    std::function<void()> checkDungeonCompleted;
};

}  // namespace cragholm

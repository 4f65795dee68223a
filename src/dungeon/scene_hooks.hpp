#pragma once
// What the dungeon scene asks of the collaborators that plug into it: the
// on-screen controls, the hero's panels and the mission check (a fight shown
// inside the screen is `DungeonState::heroFight`). Every hook is optional; an empty one does
// nothing.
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
    // The exit button put at (top, left) on the board and shown, or hidden.
    std::function<void(double top, double left)> showExitButton;
    std::function<void()> hideExitButton;
    // After every zoom change: whether zooming in and out can go further.
    std::function<void(bool canZoomIn, bool canZoomOut)> zoomLimitsChanged;
    // The missions checked (after a quick-save was restored).
    std::function<void()> checkDungeonCompleted;
};

}  // namespace cragholm

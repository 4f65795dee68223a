#pragma once
// The keyboard help of the desktop build: the general keys, the village,
// the shop, the inventory and the dungeon, in five titled sections on a
// page the player scrolls. The general and dungeon sections have a Mac
// wording; every other desktop (Windows, Linux) shows the Windows one.
#include <functional>

namespace cragholm {

// Builds and shows the screen; `onSceneCompleted` (optional) runs once
// when it closes.
void loadKeyboardControlsScene(std::function<void()> onSceneCompleted = {});

}  // namespace cragholm

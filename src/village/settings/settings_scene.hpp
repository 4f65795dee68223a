#pragma once
// The settings screen, opened from the village hub: music and sound, the
// code keyboard, changing the hero, the hero's achievements, a column of
// ON/OFF options, the keyboard help (desktop), the tutorial and social
// links (phones), the credits, the release notes, the language used from
// the next start and, in the Windows desktop build, the window size used
// from the next start. Every choice is stored in the settings at once.
#include <functional>

namespace cragholm {

// Opens the screen; `onSceneCompleted` runs when it closes (before its
// objects are released).
void loadSettingsScene(std::function<void()> onSceneCompleted = {});

}  // namespace cragholm

#pragma once
// The settings screen, opened from the village hub: music and sound, the
// code keyboard, changing the hero, the hero's achievements, a column of
// ON/OFF options, the keyboard help (desktop), the tutorial and social
// links (phones), the credits, the release notes, the language used from
// the next start and, in the Windows desktop build, the window size used
// from the next start. Every choice is stored in the settings at once.
#include <functional>
#include <memory>
#include <string>

namespace cragholm {

class Hero;

// Opens the screen; `onSceneCompleted` runs when it closes (before its
// objects are released).
void loadSettingsScene(std::function<void()> onSceneCompleted = {});

// How the settings open the hero's achievements screen on a tab ("achievements")
// and learn when it closes (true when the hero was changed there). The
// achievements screens install it; until they do, the settings show no
// achievements row.
using HeroAchievementsOpener = std::function<void(
    const std::shared_ptr<Hero>& hero, const std::string& tab, std::function<void(bool)> done)>;
HeroAchievementsOpener& heroAchievementsScreen();

}  // namespace cragholm

#pragma once
// The credits: who made the game, section by section, on one long page the
// player scrolls, with the logos of the crowdfunding partner, of the
// engine and of the maker (and, in the iOS app, a block for the publisher
// with a button to its games page). Every text is of the `Credits` group
// of the current language.
#include <functional>

namespace cragholm {

// Builds and shows the screen; `onSceneCompleted` (optional) runs once
// when it closes.
void loadCreditsScene(std::function<void()> onSceneCompleted = {});

}  // namespace cragholm

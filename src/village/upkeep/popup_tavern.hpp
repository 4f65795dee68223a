#pragma once
// The tavern: a popup that sells the current hero one meal, which brings
// its body points back to their maximum. The price follows the wounds
// (HeroUpkeep::tavernMealPrice). Too little gold shows a toast and keeps
// the popup open. The hero changes in memory only: saving it is the
// caller's business.
#include <functional>

namespace cragholm {

// Opens the tavern for the session's hero over the current screen and
// returns at once. `onPopupClosed(heroUpdated)` runs once when it closes;
// true only after a meal was bought. Without a current hero it logs and
// answers false at once.
void showPopupTavern(std::function<void(bool heroUpdated)> onPopupClosed);

}  // namespace cragholm

#pragma once
// The village hub, from which the whole game runs (village/hub/): the
// current hero with its status bar, the quests, the shop, the inventory,
// the shared chest, the tavern, the settings and the exit, and the hero's
// whole life cycle (resuming a quick-saved quest, reloading, choosing and
// creating heroes, saving, quest results, death).
#include <functional>
#include <string>

namespace cragholm {

// Opens the hub (clearing the one open before, whose completion runs),
// then carries out `loadAction`: "" (with no current hero the same as
// "hero.restore"), "hero.save" (after a completed quest), "hero.select"
// (the saved-hero list over the hub) or "hero.restore" (the quick-save
// when there is no hero, else the hero as last saved, else the hero
// selection). `onSceneCompleted` runs each time this hub, or one it opens
// in its place, clears.
void loadVillageScene(const std::string& loadAction = "",
                      std::function<void()> onSceneCompleted = {});

}  // namespace cragholm

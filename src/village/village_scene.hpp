#pragma once
// The village hub, from which the whole game runs.
//
// The hub itself is not built yet: until it is, loadVillageScene shows a
// plain screen that says so (village_stand_in.cpp), with the settings one
// tap (or the E key) away, so that the start-up sequence and the settings
// can be played end to end. The real hub replaces that file.
#include <functional>
#include <string>

namespace cragholm {

// Opens the hub; `loadAction` is what it does once built ("hero.select":
// the saved-hero list first; "" nothing). `onSceneCompleted` runs when it
// closes.
void loadVillageScene(const std::string& loadAction = "",
                      std::function<void()> onSceneCompleted = {});

}  // namespace cragholm

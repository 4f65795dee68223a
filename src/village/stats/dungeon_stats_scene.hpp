#pragma once
// The two statistics screens: full screens that show a set of counters as
// the statistics page (gold, doors, and a grid of pictures with counts per
// kind of entity), scrolled by dragging or with the mouse wheel.
//   - The package screen: the hero's totals for one campaign package,
//     titled with the package's name (package selection opens it).
//   - The quest screen: the counters of one quest, titled with the quest's
//     name, with how many times the hero completed it (the quest popup opens
//     it with the hero's totals for the quest, the village after a
//     completed quest with that run's counters).
// Back or the close button closes a screen; its display objects are
// released at once, then the completion runs.
#include <functional>
#include <memory>
#include <string>

namespace cragholm {

class EntitiesStats;
class Hero;

// Both open the screen over the current one and return at once;
// `onSceneCompleted()` runs once, after the screen has closed and released
// what it showed. The counters are copied.
void loadDungeonPackageStatsScene(std::shared_ptr<Hero> hero, const std::string& dungeonPackage,
                                  const EntitiesStats& stats,
                                  std::function<void()> onSceneCompleted);
void loadDungeonStatsScene(std::shared_ptr<Hero> hero, const std::string& dungeonPackage,
                           const std::string& dungeonClassId, const EntitiesStats& stats,
                           std::function<void()> onSceneCompleted);

}  // namespace cragholm

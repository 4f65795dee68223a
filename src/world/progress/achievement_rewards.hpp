#pragma once
// Recording achievements: after a quest (and whenever the village checks),
// each achievement the hero has just completed is recorded in the hero and
// pays its upgrade points, once.
#include <memory>
#include <vector>

#include "world/progress/hero_achievement.hpp"

namespace cragholm {

class Hero;

// Tests every achievement of the tuning values in list order; each one the
// hero completes now and did not hold before is recorded in
// `achievements_completed`, adds its `upgrade_points` to the hero's, and on
// the desktop store build is reported to the store (when it has a store id
// and the store is there). The newly completed ones, in list order.
std::vector<std::shared_ptr<HeroAchievement>> recordNewAchievements(Hero& hero);

}  // namespace cragholm

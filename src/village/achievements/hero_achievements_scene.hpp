#pragma once
// The achievements scene: a full screen with four tabs.
//   - Achievements: every achievement the hero can earn, with its reward in
//     upgrade points and a trophy on those it completed.
//   - Upgrades: the hero's picture and unspent upgrade points, and a row per
//     stat (body, attack, defense, mind, attack speed, stamina) with its
//     value, its cost and raise, and a buy button enabled while the points
//     cover the cost (HeroUpgrades).
//   - Hero statistics and player statistics: the statistics page of the
//     hero's lifetime counters and of all the player's heroes.
// The tab bar's upgrades button carries a badge with the unspent points.
// The settings open it on its achievements tab, the village on its upgrade
// tab after new achievements, the hero panel's upgrade button likewise.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cragholm {

class Hero;

// Opens the scene for `hero` on `startTab` ("achievements" when absent,
// "upgrade", "hero_stats" or "player_stats"; any other value shows no tab
// until one is tapped) and returns at once. `onSceneCompleted(heroUpdated)`
// runs once after it has closed; true when at least one upgrade was bought.
// Saving the hero is the caller's business.
void loadHeroAchievementsScene(std::shared_ptr<Hero> hero,
                               const std::optional<std::string>& startTab,
                               std::function<void(bool heroUpdated)> onSceneCompleted);

}  // namespace cragholm

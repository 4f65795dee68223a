/*
 * Goes once through the achievement list, updating the hero for each one newly completed and
 * collecting it for the caller.
 */
#include "world/progress/achievement_rewards.hpp"

#include "core/config.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_values.hpp"

namespace cragholm {

std::vector<std::shared_ptr<HeroAchievement>> recordNewAchievements(Hero& hero) {
    std::vector<std::shared_ptr<HeroAchievement>> fresh;
    for (auto& achievement : heroAchievements()) {
        const auto check = achievement->checkCompleted(hero);
        if (!check.completed || !check.evaluated) continue;
        hero.achievements_completed.insert(achievement->id);
        hero.upgrade_points += hero_values::wholeCount(achievement->upgrade_points);
        if (config().isSteam) achievement->reportToStore();
        // Comes last because the move leaves `achievement` null, while the lines above still read
        // through it.
        fresh.push_back(std::move(achievement));
    }
    return fresh;
}

}  // namespace cragholm

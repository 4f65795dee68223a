// Recording new achievements: each is recorded once, pays its points once
// and is reported to the store when there is one.
#include "world/progress/achievement_rewards.hpp"

#include <gtest/gtest.h>

#include "support/world/progress_fixture.hpp"

namespace cragholm {
namespace {

using test::ProgressFixture;

std::vector<std::string> ids(const std::vector<std::shared_ptr<HeroAchievement>>& list) {
    std::vector<std::string> out;
    for (const auto& a : list)
        out.push_back(a->id);
    return out;
}

TEST(AchievementRewards, EachNewAchievementIsRecordedAndPaysItsPointsOnce) {
    ProgressFixture f;
    registerAchievementReader();
    ProgressFixture::setTuning(Json::parse(R"({"achievements": [
        {"action": "gold_collector", "quantity": 500, "upgrade_points": 5, "steam_id": "ACH_GOLD"},
        {"action": "gold_collector", "quantity": 3000, "upgrade_points": 15},
        {"action": "doors_opener", "quantity": 2, "upgrade_points": 4},
        {"action": "chatty", "quantity": 1, "upgrade_points": 3}]})"));
    MiscValues::setAchievementReader({});
    auto hero = f.newHero("knight");
    ASSERT_TRUE(hero);
    hero->upgrade_points = 1;
    hero->achievements_completed.insert("chatty#1");  // held before: not paid again
    hero->stats.totals().addGold(600);
    hero->stats.totals().addAction(HeroAction::talk_npc);
    hero->stats.totals().addAction(HeroAction::open_door);

    f.store.present = true;
    config().isSteam = true;
    EXPECT_EQ(ids(recordNewAchievements(*hero)), std::vector<std::string>{"gold_collector#500"});
    EXPECT_EQ(hero->upgrade_points, 6);
    EXPECT_EQ(f.store.reportedAchievements, std::vector<std::string>{"ACH_GOLD"});

    // Nothing new: nothing recorded, nothing paid.
    EXPECT_TRUE(recordNewAchievements(*hero).empty());
    EXPECT_EQ(hero->upgrade_points, 6);

    // A second door completes the next one; the phone build reports nothing.
    config().isSteam = false;
    hero->stats.totals().addAction(HeroAction::open_door);
    EXPECT_EQ(ids(recordNewAchievements(*hero)), std::vector<std::string>{"doors_opener#2"});
    EXPECT_EQ(hero->upgrade_points, 10);
    EXPECT_EQ(hero->achievements_completed,
              (std::set<std::string>{"chatty#1", "doors_opener#2", "gold_collector#500"}));
    EXPECT_EQ(f.store.reportedAchievements.size(), 1u);
}

}  // namespace
}  // namespace cragholm

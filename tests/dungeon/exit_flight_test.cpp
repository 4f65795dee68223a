// Leaving a quest by the exit button before its missions are all done is a
// flight: the scene reports "hero.flee" and the hero's count of completed
// quests does not move, whatever part of the missions was done.
#include <gtest/gtest.h>

#include <map>

#include "dungeon/play_fixture.hpp"

namespace cragholm {
namespace {

class ExitFlightTest : public test::PlayFixture {
  protected:
    ExitFlightTest() {
        missions(Json::array({{{"action", "open_door"}, {"param", "gate"}},
                              {{"action", "talk_npc"}, {"param", "hermit1"}}}));
        dungeon->board()->tileById("2x2")->is_exit = true;
        hero->dungeons_completed = {{"common/other", 2}};
    }
    void leaveByTheExit() {
        heroTo("2x3");
        scene->fog().moveHeroToTile(*dungeon->board()->tileById("2x2"), true);
        ASSERT_TRUE(runUntil([&] { return scene->hud().exitButtonShown(); }));
        scene->hud().button("btnExit")->trigger();
        ASSERT_TRUE(popupShown());
        EXPECT_EQ(popupMessage(), Lang::text("ConfirmExitDungeon", "message_nosave"));
        answer("btn1");
        runSeconds(0.3);
        EXPECT_FALSE(scene->state().dungeonCompleted);
        EXPECT_EQ(results, (std::vector<std::string>{"hero.flee"}));
        EXPECT_EQ(hero->dungeons_completed,
                  (std::map<std::string, long long>{{"common/other", 2}}));
    }
};

TEST_F(ExitFlightTest, AFlightWithNoMissionDoneCountsNoCompletion) {
    open();
    leaveByTheExit();
}

TEST_F(ExitFlightTest, AFlightWithOneMissionOfTwoDoneCountsNoCompletion) {
    open();
    heroTo("2x3");
    tapTile("2x5");
    settle();
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(popupTitle(), "Objective Achieved");
    answer("btnClose");
    EXPECT_TRUE(dungeon->missions[0].completed);
    EXPECT_FALSE(popupShown());  // no completion popup
    leaveByTheExit();
}

}  // namespace
}  // namespace cragholm

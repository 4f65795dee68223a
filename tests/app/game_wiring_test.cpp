// The game's own wiring: every hook through which a lower layer opens a
// screen of an upper one is filled by installGameScreens(), the call the
// program makes at start, and each reaches the screen it names.
#include "app/game_wiring.hpp"

#include <gtest/gtest.h>

#include "fight/scene/fight_services.hpp"
#include "hero_ui/hero_panel_services.hpp"
#include "support/village/village_fixture.hpp"
#include "tiralon/extras/physics/tl_physics.hpp"
#include "village/village_screens.hpp"
#include "world/codes/code_command.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

class GameWiringTest : public ::testing::Test, public test::VillageFixture {
  protected:
    ~GameWiringTest() override {
        villageScreens() = villageStandInScreens();
        codeCommandServices() = {};
        session().heroSaveNotice.tell = nullptr;
    }
    HeroPanelServices panels;
    host::ScopedPort<HeroPanelServices> panelsPort{panels};
    FightServices fight;
    host::ScopedPort<FightServices> fightPort{fight};
    TLPhysics world;
    host::ScopedPort<TLPhysics> worldPort{world};
};

TEST_F(GameWiringTest, EveryHookThatReachesUpIsFilled) {
    installGameScreens();
    // The hero panels and item screens reach the village.
    EXPECT_TRUE(panels.showBlacksmith);
    EXPECT_TRUE(panels.loadHeroAchievementsScene);
    EXPECT_TRUE(panels.saveHero);
    EXPECT_TRUE(panels.saveHeroAndChest);
    // The fight reaches the quest's menu.
    EXPECT_TRUE(fight.showPopupDungeonMenu);
    // The hub reaches the quest choice and the training fight.
    EXPECT_TRUE(villageScreens().selectQuest);
    EXPECT_TRUE(villageScreens().trainingFight);
    // The model reaches the screens for its toasts.
    EXPECT_TRUE(codeCommandServices().showToast);
    EXPECT_TRUE(session().heroSaveNotice.tell);
    // The physics world pauses with the game.
    EXPECT_FALSE(world.paused());
    {
        auto pause = session().takePause();
        EXPECT_TRUE(world.paused());
    }
    EXPECT_FALSE(world.paused());
}

TEST_F(GameWiringTest, TheHooksOpenTheGamesScreens) {
    auto hero = newHero();
    installGameScreens();

    // The quest choice is the campaign list, not the stand-in that hands
    // back the first quest at once.
    int chosen = 0;
    villageScreens().selectQuest(hero, [&](QuestChoice) { ++chosen; });
    EXPECT_EQ(topScene(), "SelectDungeonsPackage");
    EXPECT_EQ(chosen, 0);
    key(SDLK_ESCAPE);
    EXPECT_EQ(chosen, 1);

    std::vector<bool> answers;
    panels.loadHeroAchievementsScene(hero, "achievements",
                                     [&](bool changed) { answers.push_back(changed); });
    EXPECT_EQ(topScene(), "Achievements");
    tapNamed("btnClose");
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(topScene(), kVillage);
}

}  // namespace
}  // namespace cragholm

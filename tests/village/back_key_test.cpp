// Esc on each of the village's screens and popups: the screen closes, its
// completion runs once, and the only sound is the one click of the program's
// back action (the screens' own back handlers play nothing, so nothing is
// heard twice).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings.hpp"
#include "support/village/village_fixture.hpp"
#include "village/achievements/hero_achievements_scene.hpp"
#include "village/achievements/popup_achievements.hpp"
#include "village/heroes/popup_game_style.hpp"
#include "village/heroes/select_hero_scene.hpp"
#include "village/quests/quest_screens.hpp"
#include "village/settings/language_select_popup.hpp"
#include "village/settings/settings_scene.hpp"
#include "village/stats/dungeon_stats_scene.hpp"
#include "village/upkeep/popup_tavern.hpp"
#include "village/village_screens.hpp"

namespace cragholm {
namespace {

class BackKeyTest : public ::testing::Test, public test::VillageFixture {
  protected:
    BackKeyTest() { installQuestScreens(); }
    ~BackKeyTest() override { villageScreens() = villageStandInScreens(); }
};

TEST_F(BackKeyTest, EscClosesEachScreenWithTheBackActionsClickOnly) {
    auto hero = newHero("warrior");
    settingsSET(setting_keys::hero, "20260101120000");  // the hero list may close
    int done = 0;
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"settings", [&] { loadSettingsScene([&] { ++done; }); }},
        {"hero list",
         [&] { showSelectHeroScene("new", "", {}, [&](SelectHeroResult) { ++done; }); }},
        {"game style", [&] { showPopupGameStyleSelection(true, [&](auto, auto) { ++done; }); }},
        {"language", [&] { showPopupLanguageSelect([&](const std::string&) { ++done; }); }},
        {"packages", [&] { villageScreens().selectQuest(hero, [&](QuestChoice) { ++done; }); }},
        {"achievements",
         [&] { loadHeroAchievementsScene(hero, "achievements", [&](bool) { ++done; }); }},
        {"new achievements", [&] { showPopupAchievements(hero, {}, [&] { ++done; }); }},
        {"package statistics",
         [&] { loadDungeonPackageStatsScene(hero, "common", EntitiesStats(), [&] { ++done; }); }},
        {"tavern", [&] { showPopupTavern([&](bool) { ++done; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        done = 0;
        c.open();
        runFrames(2);
        ASSERT_NE(topScene(), kVillage);
        const int before = click->plays;
        key(SDLK_ESCAPE);
        runFrames(12);
        EXPECT_EQ(topScene(), kVillage);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(click->plays, before + 1);
    }
}

}  // namespace
}  // namespace cragholm

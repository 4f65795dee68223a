// The hub's quest button with the real campaign list behind it: Q opens the
// list, the first quest of the shipped campaign starts, and once it is
// completed the list and the popup show it (statistics, the completed badge,
// the next quest unlocked).
#include <gtest/gtest.h>

#include "dungeon/dungeon_scene.hpp"
#include "tiralon/tl_button.hpp"
#include "village/hub_fixture.hpp"
#include "village/quests/quest_screens.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

class QuestSelectionHubTest : public ::testing::Test, public test::HubFixture {
  protected:
    QuestSelectionHubTest() { installQuestScreens(); }
    std::shared_ptr<DungeonScene> dungeonScene() const {
        for (const auto& [id, record] : ScenesManager::registry().scenes)
            if (auto d = std::dynamic_pointer_cast<DungeonScene>(record.owner)) return d;
        return nullptr;
    }
};

TEST_F(QuestSelectionHubTest, TheQuestButtonPlaysTheChosenQuestAndTheListShowsItDone) {
    auto saved = savedHero("warrior", "Alda");
    settingsSET(setting_keys::hero, *saved->saveId);
    loadVillageScene();
    settle();
    ASSERT_EQ(topScene(), "Village");

    key(SDLK_q);
    ASSERT_EQ(topScene(), "SelectDungeonsPackage");
    EXPECT_FALSE(findNamed("btnStats1"));
    tapNamed("card1");
    ASSERT_EQ(topScene(), "PopupSelectDungeon");
    EXPECT_TRUE(visible("slotLocked2"));
    tapNamed("btnSelect");
    ASSERT_TRUE(runUntil([&] { return dungeonScene() && !VillageHub::current(); }));
    auto scene = dungeonScene();
    EXPECT_EQ(scene->state().dungeon.dungeonId, "barrowmoor/cellar");
    // What the quest's exit does on leaving a completed quest.
    session().hero->dungeons_completed["barrowmoor/cellar"] += 1;
    scene->state().dungeonResult = "dungeon.completed";
    scene->clearScene();
    runSeconds(0.3);
    for (int i = 0; i < 6 && topScene() != "Village"; ++i) {
        key(SDLK_ESCAPE);
        settle();
    }
    ASSERT_EQ(topScene(), "Village");
    EXPECT_EQ(session().hero->dungeons_completed["barrowmoor/cellar"], 1);

    key(SDLK_q);
    ASSERT_EQ(topScene(), "SelectDungeonsPackage");
    EXPECT_TRUE(findNamed("btnStats1"));
    EXPECT_FALSE(findNamed("completed1"));  // five quests to go
    tapNamed("card1");
    EXPECT_TRUE(visible("slotCompleted1"));
    EXPECT_FALSE(visible("slotLocked2"));
    EXPECT_TRUE(visible("slotLocked3"));
    EXPECT_TRUE(visible("btnStats"));
    tapNamed("slot2");
    EXPECT_TRUE(named<TLButton>("btnSelect")->enabled);
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), "Village");
}

}  // namespace
}  // namespace cragholm

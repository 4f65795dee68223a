// Every quest of the shipped campaign won by the scripted player: a hero at
// the point of the campaign where the quest unlocks (a committed hero file
// of tests/fixtures/e2e/campaign/, see its README) is the saved hero of a
// documents folder; the game starts, the quest is chosen in the village's
// quest list, the autopilot plays it through the input driver until its
// missions are done and it leaves for the village, and the hero file then
// counts the quest as completed. One test per quest, so that they run side
// by side; the runs are repeatable (the test clock and its fixed processor
// reading seed the game's random numbers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/e2e/autopilot.hpp"
#include "support/fakes.hpp"
#include "world/quest/missions.hpp"

namespace cragholm {
namespace {

using test::Autopilot;
using test::GameRun;

constexpr const char* kFixtures = "tests/fixtures/e2e/campaign/";
constexpr const char* kSaveId = "20260101000000";

struct CampaignQuest {
    std::string quest;  // the quest's class in the campaign
    int slot;           // its place in the quest list
};
void PrintTo(const CampaignQuest& quest, std::ostream* out) {
    *out << quest.quest;
}

// The game's last log lines, for a failure's message.
std::string lastLines(const GameRun& run, std::size_t n = 60) {
    std::string out;
    const auto& lines = run.log.lines;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
        out += "  | " + lines[i] + "\n";
    return out;
}

// The game's whole log, next to the run's screens.
void writeLog(const GameRun& run, const std::string& quest) {
    std::filesystem::create_directories("build/screens");
    std::ofstream out("build/screens/campaign-" + quest + "-log.txt");
    for (const auto& line : run.log.lines)
        out << line << "\n";
}

class CampaignAutopilotTest : public ::testing::TestWithParam<CampaignQuest> {
  protected:
    test::TempDir documents;
    std::string folder() const { return documents / "cragholm"; }

    // The fixture hero as the one saved hero of the folder, with English
    // chosen on an earlier start of this version.
    void installHero(const std::string& quest) {
        const auto hero = loadJSONFile(std::string(kFixtures) + quest + ".json", false);
        ASSERT_TRUE(hero) << quest;
        documents.write(std::string("cragholm/heroes/") + kSaveId + ".json", hero->dump(2));
        Json settings = {{"lang", "en"}, {"hero", kSaveId}, {"last_version_number", "1.1.0"}};
        documents.write("cragholm/settings.json", settings.dump());
    }
};

TEST_P(CampaignAutopilotTest, TheQuestIsWon) {
    const CampaignQuest& c = GetParam();
    const std::string questId = "barrowmoor/" + c.quest;
    ASSERT_NO_FATAL_FAILURE(installHero(c.quest));
    const std::string heroFile = folder() + "/heroes/" + kSaveId + ".json";
    GameRun run(folder(), c.quest);
    ASSERT_TRUE(run.runToVillage()) << run.topScene();
    run.runFrames(10);
    ASSERT_EQ(run.topScene(), "Village") << lastLines(run);
    ASSERT_TRUE(session().hero);
    const long long before = session().hero->dungeons_completed[questId];

    // The campaign, the quest in its slot, into the dungeon.
    run.key(SDLK_q);
    ASSERT_EQ(run.topScene(), "SelectDungeonsPackage");
    run.tapNamed("card1");
    ASSERT_EQ(run.topScene(), "PopupSelectDungeon");
    run.tapNamed("slot" + std::to_string(c.slot));
    run.screen("chosen");
    run.tapNamed("btnSelect");
    ASSERT_TRUE(run.runUntil([&] { return run.dungeonScene() && !VillageHub::current(); }));
    ASSERT_EQ(run.dungeonScene()->state().dungeon.dungeonId, questId);

    Autopilot pilot(run);
    const bool left = pilot.playQuest(900);
    if (!left || !pilot.missionsCompleted()) {
        run.screen("stuck");
        writeLog(run, c.quest);
    }
    ASSERT_TRUE(left) << "the autopilot did not finish " << questId << ":\n" << pilot.trace();
    EXPECT_TRUE(pilot.missionsCompleted()) << pilot.missions() << pilot.trace();

    // Back in the village with the quest counted, in the hero's file too.
    ASSERT_TRUE(pilot.backToVillage()) << pilot.trace();
    run.runFrames(30);
    run.screen("village");
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->dungeons_completed[questId], before + 1);
    const auto saved = loadJSONFile(heroFile, false);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["dungeons_completed"].value(questId, 0), before + 1) << saved->dump(1);
    const Hero& hero = *session().hero;
    std::cout << c.quest << ": " << pilot.fights() << " fights, " << pilot.potionsDrunk()
              << " potions, " << run.clock.seconds - 1000 << " s of game time; the hero at level "
              << hero.get_level() << ", " << hero.upgrade_points << " upgrade points, " << hero.gold
              << " gold, health " << hero.body << "/" << hero.body_max << "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Barrowmoor, CampaignAutopilotTest,
    ::testing::Values(CampaignQuest{"cellar", 1}, CampaignQuest{"watchtower", 2},
                      CampaignQuest{"crypt", 3}, CampaignQuest{"goblin_warren", 4},
                      CampaignQuest{"drowned_temple", 5}, CampaignQuest{"dragon_lair", 6}),
    [](const auto& named) { return named.param.quest; });

}  // namespace
}  // namespace cragholm

// Random taps, drags, wheel steps and keys over the whole game for a few
// thousand frames on several seeds: the village, a quest's dungeon and the
// fights its monsters start. No crash, no sanitizer report, and every player
// file whole at the end (each one JSON, no temporary file of a write left).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "core/lang.hpp"
#include "core/pending_writes.hpp"
#include "support/e2e/game_run.hpp"
#include "support/fakes.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {
namespace {

class GameMonkeyTest : public ::testing::TestWithParam<unsigned> {
  protected:
    test::TempDir documents;
};

// Every JSON file under the documents folder parses as an object; no file
// there is the temporary file of an unfinished write.
void expectPlayerFilesWhole(const std::string& folder) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << e.path();
        if (e.path().extension() != ".json") continue;
        auto json = loadJSONFile(e.path().string());
        EXPECT_TRUE(json && json->is_object()) << e.path();
    }
}

TEST_P(GameMonkeyTest, RandomInputOverVillageDungeonAndFight) {
    const std::string folder = documents / "cragholm";
    test::GameRun run(folder, "seed" + std::to_string(GetParam()));
    run.tapNamed("btn_en");
    ASSERT_TRUE(run.runToVillage());
    run.tapNamed("btnDone");
    run.tapNamed("slot1");
    run.tapNamed("btnSelect1");
    run.type("Monkey");
    run.key(SDLK_RETURN);
    run.runFrames(10);
    ASSERT_EQ(run.topScene(), "Village");

    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<double> x(0, run.kWidth), y(0, run.kHeight);
    const SDL_Keycode keys[] = {SDLK_q,      SDLK_s,      SDLK_i,     SDLK_e, SDLK_t,
                                SDLK_RETURN, SDLK_ESCAPE, SDLK_m,     SDLK_1, SDLK_3,
                                SDLK_SPACE,  SDLK_UP,     SDLK_RIGHT, SDLK_a};
    std::set<std::string> seen;
    bool fought = false;
    int quests = 0;
    int i = 0;
    for (; i < 2500 && !run.loop.quitting(); ++i) {
        seen.insert(run.topScene());
        fought = fought || run.fightScene();
        // The exit prompt is left by Escape, so that the run goes on.
        if (run.textOf("title") == Lang::text("ConfirmExit", "title")) {
            run.key(SDLK_ESCAPE);
            continue;
        }
        // Back in the village: every other time into the first quest, so
        // that each seed spends most of its frames in the dungeon.
        if (run.topScene() == "Village" && i % 200 == 0 && quests < 3) {
            ++quests;
            run.key(SDLK_q);
            if (run.topScene() == "SelectDungeonsPackage") run.tapNamed("card1");
            if (run.topScene() == "PopupSelectDungeon") run.tapNamed("btnSelect");
            continue;
        }
        switch (rng() % 7) {
            case 0:
            case 1:
            case 2:
                run.drive.tap(x(rng), y(rng));
                break;
            case 3:
                run.drive.drag(x(rng), y(rng), x(rng), y(rng));
                break;
            case 4:
                run.drive.scroll(x(rng), y(rng), static_cast<int>(rng() % 5) - 2);
                break;
            case 5:
                run.key(keys[rng() % std::size(keys)]);
                break;
            default:
                run.runFrames(static_cast<int>(rng() % 20));
                break;
        }
        if (i % 100 == 99) {
            EXPECT_FALSE(run.scenesOnScreen().empty()) << "frame " << i;
        }
    }
    run.runSeconds(1);
    run.screen("end");
    EXPECT_EQ(i, 2500);  // never quit
    // Each seed played in the village, a quest and a fight.
    EXPECT_TRUE(seen.count("Village"));
    EXPECT_TRUE(seen.count("Dungeon"));
    EXPECT_TRUE(fought);
    EXPECT_GT(quests, 0);
    EXPECT_TRUE(UIUtils::finishPendingWrites());
    EXPECT_EQ(PendingWrites::count(), 0u);
    expectPlayerFilesWhole(folder);
    // The hero of the run is still saved, unless it died for good.
    if (session().hero && session().hero->body > 0) {
        EXPECT_FALSE(run.heroFiles().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameMonkeyTest, ::testing::Values(1u, 2u, 3u, 5u));

}  // namespace
}  // namespace cragholm

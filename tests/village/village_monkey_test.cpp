// Random taps, drags, wheel steps and keys on the village, its screens and
// the quest they lead to, for a few thousand frames on several seeds: no
// crash, no sanitizer report, and every player file left whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "core/files.hpp"
#include "village/hub_fixture.hpp"

namespace cragholm {
namespace {

class VillageMonkeyTest : public ::testing::TestWithParam<unsigned>, public test::HubFixture {};

TEST_P(VillageMonkeyTest, RandomInputLeavesEveryPlayerFileWhole) {
    useRealInventoryScreen();
    auto hero = savedHero("warrior", "Alda");
    savedHero("wizard", "Bex");
    settingsSET(setting_keys::hero, *hero->saveId);
    // Odd seeds stay in the village (no quest is chosen), even ones go on
    // into the quest.
    playFirstQuest = GetParam() % 2 == 0;
    loadVillageScene();
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight);
    const SDL_Keycode keys[] = {SDLK_q,      SDLK_s,      SDLK_i, SDLK_e, SDLK_t,
                                SDLK_RETURN, SDLK_ESCAPE, SDLK_a, SDLK_1, SDLK_BACKSPACE};
    std::set<std::string> seen;
    int i = 0;
    for (; i < 3000 && !loop.quitting(); ++i) {
        seen.insert(topScene());
        // The exit prompt is left by Escape, so that the run goes on.
        if (textOf("title") == Lang::text("ConfirmExit", "title")) {
            key(SDLK_ESCAPE);
            continue;
        }
        switch (rng() % 6) {
            case 0:
            case 1:
                drive.tap(x(rng), y(rng));
                break;
            case 2:
                drive.drag(x(rng), y(rng), x(rng), y(rng));
                break;
            case 3:
                drive.scroll(x(rng), y(rng), static_cast<int>(rng() % 5) - 2);
                break;
            case 4: {
                key(keys[rng() % std::size(keys)]);
                break;
            }
            default:
                frame();
                break;
        }
        // The hub must always come back: a screen without a hero reopens
        // the list, so some scene is always shown.
        if (i % 100 == 99) {
            EXPECT_FALSE(scenesOnScreen().empty()) << "frame " << i;
        }
    }
    runFrames(30);
    EXPECT_EQ(i, 3000);  // never quit
    EXPECT_GE(seen.size(), 2u);
    // One quest at a time.
    EXPECT_FALSE(seen.count("Dungeon1"));
    for (const auto& e : std::filesystem::directory_iterator(config().savedHeroesFolder)) {
        auto json = loadJSONFile(e.path().string());
        EXPECT_TRUE(json && json->is_object() && !json->empty()) << e.path();
    }
    for (const auto& file : {config().savedSettingsFilename, config().playerStatsFilename}) {
        if (!std::filesystem::exists(file)) continue;
        auto json = loadJSONFile(file);
        EXPECT_TRUE(json && json->is_object()) << file;
    }
    saveScreen();
}

INSTANTIATE_TEST_SUITE_P(Seeds, VillageMonkeyTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace cragholm

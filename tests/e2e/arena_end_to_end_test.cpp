// The training arena played as a player would, from the village of a saved
// hero: the quests, the arena card at the end of the campaign list, a
// difficulty, a monster, the fight, and back in the village. A won fight
// or a flight through the fight's menu leaves the hero's file byte for byte
// as it was, counts nothing and writes no quick-save; a lost one brings the hero back as last
// saved, or, under permanent death, deletes the hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/e2e/game_run.hpp"
#include "support/fakes.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {
namespace {

using test::GameRun;

constexpr const char* kSaveId = "20260101000000";

std::optional<std::string> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class ArenaEndToEndTest : public ::testing::Test {
  protected:
    test::TempDir documents;
    std::string folder() const { return documents / "cragholm"; }
    std::string heroFile() const { return folder() + "/heroes/" + kSaveId + ".json"; }

    // The campaign's first hero as the one saved hero, changed by `edit`.
    void installHero(const std::function<void(Json&)>& edit = {}) {
        auto hero = loadJSONFile("tests/fixtures/e2e/campaign/cellar.json", false);
        ASSERT_TRUE(hero);
        if (edit) edit(*hero);
        documents.write(std::string("cragholm/heroes/") + kSaveId + ".json", hero->dump(2));
        Json settings = {{"lang", "en"}, {"hero", kSaveId}, {"last_version_number", "1.1.0"}};
        documents.write("cragholm/settings.json", settings.dump());
    }

    // From the village: the quests, the arena card, the difficulty's slot,
    // the monster's entry and its Fight button, until the fight is on.
    static void chooseMonster(GameRun& run, int difficulty, bool strongest) {
        run.key(SDLK_q);
        ASSERT_EQ(run.topScene(), "SelectDungeonsPackage");
        run.tapNamed("cardArena");
        ASSERT_EQ(run.topScene(), "PopupSelectMonsterDifficulty");
        run.screen("difficulty");
        run.tapNamed("slot" + std::to_string(difficulty));
        ASSERT_EQ(run.topScene(), "SelectMonster");
        int n = 1;
        if (strongest)
            while (run.findNamed("entry" + std::to_string(n + 1)))
                ++n;
        const std::string entry = std::to_string(n);
        // The last entry is brought into view with the wheel first.
        for (int i = 0; i < 40; ++i)
            run.drive.scroll(960, 540, -1);
        if (!strongest)
            for (int i = 0; i < 40; ++i)
                run.drive.scroll(960, 540, 1);
        run.tapNamed("entry" + entry);
        run.screen("monsters");
        run.tapNamed("btnSelect" + entry);
        ASSERT_TRUE(run.runUntil([&] { return run.fightScene() && !VillageHub::current(); }));
        run.runSeconds(0.5);
        auto fight = run.fightScene();
        EXPECT_TRUE(fight->state().isTraining);
        EXPECT_TRUE(fight->state().disableSave);
        EXPECT_FALSE(fight->state().combined);
        EXPECT_EQ(fight->state().dungeon.dungeonId, "forbiddendungeons/1_forbidden");
        run.screen("fight");
    }
};

TEST_F(ArenaEndToEndTest, AWonFightChangesNothingOfTheHero) {
    ASSERT_NO_FATAL_FAILURE(installHero());
    GameRun run(folder(), "won");
    ASSERT_TRUE(run.runToVillage());
    run.runFrames(10);
    ASSERT_EQ(run.topScene(), "Village");
    const auto heroBefore = bytesOf(heroFile());
    const auto statsBefore = bytesOf(config().playerStatsFilename);
    ASSERT_TRUE(heroBefore);

    ASSERT_NO_FATAL_FAILURE(chooseMonster(run, 1, false));
    EXPECT_TRUE(run.log.contains("Monster Selected: common::"));
    const auto& fought = *run.fightScene()->state().monster;
    const std::string name = fought.ent.name.empty() ? fought.race() : fought.ent.name;
    EXPECT_NE(name, fought.race());  // the shipped monsters have names of their own
    EXPECT_GT(run.attackUntilTheFightEnds(), 0);
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "PopupConfirm"; }));
    EXPECT_EQ(run.textOf("message"), "You have defeated the " + name + "!");
    run.screen("victory");
    // Nothing of the fight reached a file while the popup is up.
    EXPECT_EQ(bytesOf(heroFile()), heroBefore);
    EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
    run.tapNamed("btn1");
    ASSERT_TRUE(run.runToVillage());
    run.runFrames(30);
    ASSERT_EQ(run.topScene(), "Village");
    run.screen("village");

    EXPECT_EQ(bytesOf(heroFile()), heroBefore);
    EXPECT_EQ(bytesOf(config().playerStatsFilename), statsBefore);
    EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->body, session().hero->body_max);
}

TEST_F(ArenaEndToEndTest, AFlightThroughTheMenuChangesNothingOfTheHero) {
    ASSERT_NO_FATAL_FAILURE(installHero());
    GameRun run(folder(), "fled");
    ASSERT_TRUE(run.runToVillage());
    run.runFrames(10);
    ASSERT_EQ(run.topScene(), "Village");
    const auto heroBefore = bytesOf(heroFile());
    ASSERT_TRUE(heroBefore);

    ASSERT_NO_FATAL_FAILURE(chooseMonster(run, 1, false));
    // Away through the fight's menu.
    ASSERT_TRUE(run.fightScene());
    run.key(SDLK_m);
    ASSERT_EQ(run.topScene(), "PopupDungeonMenu");
    EXPECT_FALSE(run.findNamed("btnQuit"));  // no saving exit in a training fight
    run.tapNamed("btnVillage");
    ASSERT_EQ(run.topScene(), "PopupConfirm");
    run.tapNamed("btn1");
    ASSERT_TRUE(run.runToVillage());
    run.runFrames(30);
    ASSERT_EQ(run.topScene(), "Village");
    EXPECT_FALSE(session().gamePaused());
    EXPECT_EQ(bytesOf(heroFile()), heroBefore);
    EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->body, session().hero->body_max);
}

struct LostCase {
    const char* name;
    bool permadeath;
};

void PrintTo(const LostCase& c, std::ostream* out) {
    *out << c.name;
}

class ArenaLostFightTest : public ArenaEndToEndTest,
                           public ::testing::WithParamInterface<LostCase> {};

TEST_P(ArenaLostFightTest, ALostFightBringsTheHeroBackAsSavedUnlessItsDeathIsPermanent) {
    const bool permadeath = GetParam().permadeath;
    // A hero of one body point against the strongest monster of the game.
    ASSERT_NO_FATAL_FAILURE(installHero([&](Json& hero) {
        hero["body"] = 1;
        hero["permadeath"] = permadeath;
    }));
    GameRun run(folder(), GetParam().name);
    ASSERT_TRUE(run.runToVillage());
    run.runFrames(10);
    ASSERT_EQ(run.topScene(), "Village");
    const auto heroBefore = bytesOf(heroFile());
    ASSERT_TRUE(heroBefore);
    const auto saved = loadJSONFile(heroFile(), false);

    ASSERT_NO_FATAL_FAILURE(chooseMonster(run, 4, true));
    run.attackUntilTheFightEnds();
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "PopupConfirm"; }));
    EXPECT_EQ(run.textOf("message"),
              Lang::text("HeroDead", "message", permadeath ? "permadeath" : "village"));
    run.screen("dead");
    run.tapNamed("btn1");
    run.runFrames(30);
    EXPECT_FALSE(std::filesystem::exists(config().quicksaveFilename));
    if (permadeath) {
        EXPECT_FALSE(std::filesystem::exists(heroFile()));
        EXPECT_FALSE(session().hero);
        return;
    }
    ASSERT_EQ(run.topScene(), "Village");
    EXPECT_EQ(bytesOf(heroFile()), heroBefore);
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->toSaveJSON(), *saved);
}

INSTANTIATE_TEST_SUITE_P(Deaths, ArenaLostFightTest,
                         ::testing::Values(LostCase{"resurrected", false},
                                           LostCase{"permanent", true}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace cragholm

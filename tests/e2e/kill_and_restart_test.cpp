// The game ended without warning, then started again on the same folder.
// A child process plays the shipped campaign on the game's own data (the
// autopilot in the quests, the input driver in the village) from a hero of
// tests/fixtures/e2e/campaign/ and kills itself with SIGKILL at a chosen
// moment: on the screens after a completed quest, with a loot popup or the
// mission popup open, soon after loot is kept, after each kind of village
// purchase and chest move, inside each kind of player-file write, and at
// random frames and writes. The test then starts the game again on the
// folder and checks that every player file parses, that no temporary file
// of a killed write is left to be read, that the game comes back (the
// village with its hero, or the quest resumed from its quick-save), and
// that nothing the player had held for half a second before the kill (gold,
// items, their uses and upgrades, completions, achievements, bought points,
// kills) is missing.
//
// One test per moment so that they run side by side. CRAGHOLM_KILL_CAMPAIGN
// set to a number of seeds runs the longer random campaign of the last test
// (left out otherwise).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/lang.hpp"
#include "support/e2e/child_play.hpp"
#include "support/fakes.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;
using test::Autopilot;
using test::ChildPlay;
using test::GameRun;
using test::heroNow;
using test::Holdings;
using test::KilledChild;
using test::KillSwitch;
using test::Quest;
using Step = host::AtomicWriteStep;

constexpr const char* kFixtures = "tests/fixtures/e2e/campaign/";
constexpr const char* kSaveId = "20260101000000";
// The log line of a quick-save whose monster cannot be placed again.
constexpr const char* kMonsterNotFound = "Monster Position Monster not found";

const Quest kCellar{"cellar", 1};
const Quest kWatchtower{"watchtower", 2};
const Quest kCrypt{"crypt", 3};
const Quest kWarren{"goblin_warren", 4};
const Quest kTemple{"drowned_temple", 5};
const Quest kDragonLair{"dragon_lair", 6};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The hero's file and the chest: the two files of a chest move.
bool isHeroOrChestFile(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name == "heroes_chest.json" || fs::path(path).parent_path().filename() == "heroes";
}

// --- The kill and the restart ---------------------------------------------------

// Every file of the folder that is a player file left broken by the kill,
// and (in `temporaries`) the temporary files of unfinished writes.
std::vector<std::string> brokenFiles(const std::string& folder,
                                     std::vector<std::string>* temporaries) {
    std::vector<std::string> broken;
    if (!fs::exists(folder)) return broken;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        const std::string shown = fs::relative(e.path(), folder).string();
        if (host::temporaryFileOwner(name)) {
            if (temporaries) temporaries->push_back(shown);
            continue;
        }
        if (name.find(".corrupt") != std::string::npos) {
            broken.push_back(shown + " (kept aside as unusable)");
            continue;
        }
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string why;
        auto json = parseJSON(text, &why);
        if (!json || !json->is_object()) broken.push_back(shown + " (" + why + ")");
    }
    return broken;
}

// The game's last log lines, for a failure's message (the sounds loaded
// at start left out).
std::string lastLines(const GameRun& run, std::size_t n = 25) {
    std::vector<std::string> lines;
    for (const auto& line : run.log.trimmed())
        if (!startsWith(line, "Loaded Sound")) lines.push_back(line);
    std::string out;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
        out += "  | " + lines[i] + "\n";
    return out;
}

enum class Back { nowhere, village, quest };
void PrintTo(Back back, std::ostream* out) {
    *out << (back == Back::quest ? "the quest" : back == Back::village ? "the village" : "nowhere");
}

class KillAndRestartTest : public ::testing::Test {
  protected:
    test::TempDir documents, records;
    std::string folder() const { return documents / "cragholm"; }
    std::string recordFile() const { return records / "record.json"; }
    std::string heroFile() const { return folder() + "/heroes/" + kSaveId + ".json"; }
    std::string quicksaveFile() const { return folder() + "/quicksave.json"; }

    // The campaign's hero for the quest (changed by `change`) as the one
    // saved hero of the folder, English chosen on an earlier start.
    void installHero(const Quest& quest, const std::function<void(Json&)>& change = {}) {
        auto hero = loadJSONFile(std::string(kFixtures) + quest.id + ".json", false);
        ASSERT_TRUE(hero) << quest.id;
        if (change) change(*hero);
        documents.write(std::string("cragholm/heroes/") + kSaveId + ".json", hero->dump(2));
        Json settings = {{"lang", "en"}, {"hero", kSaveId}, {"last_version_number", "1.1.0"}};
        documents.write("cragholm/settings.json", settings.dump());
    }

    // The child's game: the script plays it to its moment and kills it.
    // Afterwards the folder's files are whole (temporary files of the killed
    // write aside) and `held` is what the child had held for half a second.
    void killAt(const std::function<void(ChildPlay&)>& script) {
        child_ = test::runKilledChild(recordFile(), [&] {
            GameRun run(folder(), "child");
            KillSwitch kill(run, recordFile());
            Autopilot pilot(run);
            kill.trace = [&] { return pilot.trace(); };
            ChildPlay c{run, kill, pilot};
            script(c);
            kill.missed("the script ended before its moment");
        });
        ASSERT_EQ(child_.failure, "");
        moment_ = child_.record.value("moment", "");
        held = Holdings::fromJSON(child_.record["held"]);
        std::cout << "killed " << moment_ << " at frame " << child_.record.value("frame", 0)
                  << " after " << child_.record.value("writes", 0) << " writes (top "
                  << child_.record.value("top", "") << ")\n";
        temporariesLeft_.clear();
        EXPECT_EQ(brokenFiles(folder(), &temporariesLeft_), std::vector<std::string>{}) << moment_;
        quicksaveLeft_ = fs::exists(quicksaveFile());
    }

    static bool inVillage(const GameRun& run) {
        return run.villageShown() && !run.dungeonScene() && session().hero;
    }

    // A new start on the folder, until the village shows its hero or the
    // quest has resumed.
    Back restart(GameRun& run) {
        Back back = Back::nowhere;
        for (int i = 0; i < 3000 && back == Back::nowhere; ++i) {
            if (auto scene = run.dungeonScene(); scene && scene->state().started && run.walkDone())
                back = Back::quest;
            else if (inVillage(run))
                back = Back::village;
            else
                run.frame();
        }
        run.runFrames(30);
        if (back == Back::village && !inVillage(run)) back = Back::nowhere;
        return back;
    }

    // The checks every restart passes: whole files and no temporary file
    // left, the game back (in the quest when a quick-save was left), and
    // nothing held missing.
    Back expectRestored(GameRun& run) {
        const Back back = restart(run);
        std::vector<std::string> temporaries;
        EXPECT_EQ(brokenFiles(folder(), &temporaries), std::vector<std::string>{}) << moment_;
        EXPECT_EQ(temporaries, std::vector<std::string>{}) << moment_;
        EXPECT_NE(back, Back::nowhere)
            << moment_ << ": the game did not come back, top " << run.topScene() << "\n"
            << lastLines(run);
        if (quicksaveLeft_) {
            EXPECT_EQ(back, Back::quest)
                << moment_ << ": the quick-save left by the kill was not resumed\n"
                << lastLines(run);
        }
        if (back == Back::nowhere || !session().hero) return back;
        // A hero killed in its quest loses the quest's gains by the rules.
        if (child_.record.value("heroDying", false)) {
            std::cout << "the hero had died in the quest: its gains are not compared\n";
            return back;
        }
        const auto now = Holdings::of(run);
        EXPECT_EQ(held.missingFrom(*now), std::vector<std::string>{})
            << moment_ << ": lost after the restart ("
            << (back == Back::quest ? "quest" : "village") << ")\n"
            << lastLines(run);
        return back;
    }

    Holdings held;
    KilledChild child_;
    std::string moment_;
    // The temporary files the kill left, and whether it left a quick-save.
    std::vector<std::string> temporariesLeft_;
    bool quicksaveLeft_ = false;
};

// --- The moments ---------------------------------------------------------------

struct Moment {
    std::string name;
    Quest hero;
    std::function<void(Json&)> change;
    std::function<void(ChildPlay&)> script;
};
void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.name;
}

class KillAndRestartMoment : public KillAndRestartTest,
                             public ::testing::WithParamInterface<Moment> {};

// The wooden shield worn down to 10 of its 30 uses (for a repair).
void wornShield(Json& hero) {
    hero["armors"]["shield"]["num_defense"] = 10;
}

// With a slain monster's loot popup open.
void killWithTheLootPopupOfAKill(ChildPlay& c) {
    enterQuest(c, kCellar);
    playUntil(
        c,
        [&] {
            return c.kill.lastKill() >= 0 && c.kill.lastKill() > c.kill.lastFurnitureOpened() &&
                   popupOffers(c.run, Lang::text("Dungeon", "loot_popup", "btn_keep"));
        },
        "a kill's loot popup");
    c.holdAndKill("with the loot popup of a kill open");
}

// With the popup of the quest's last mission open.
void killWithTheLastMissionPopup(ChildPlay& c) {
    enterQuest(c, kCellar);
    const std::string title = Lang::text("DungeonMission", "popup_completed", "title");
    playUntil(
        c,
        [&] {
            return allMissionsDone(c.run) && c.run.topScene() == "PopupConfirm" &&
                   c.run.textOf("title") == title;
        },
        "the last mission's popup");
    c.holdAndKill("with the last mission's popup open");
}

// The crypt won and its screens closed up to the upgrade screen.
void toTheUpgradeScreen(ChildPlay& c) {
    enterQuest(c, kCrypt);
    winQuest(c);
    untilTop(c, "DungeonStats");
    c.run.tapNamed("btnClose");
    untilTop(c, "PopupAchievements");
    c.run.tapNamed("btnClose");
    untilTop(c, "Achievements");
}

// The short sword made precious enough for the blacksmith's upgrade, and
// the gold to pay for it.
void preciousSword(Json& hero) {
    for (auto& item : hero["inventory"])
        if (item.value("class", "") == "short_sword") item["price"] = 6000;
    hero["gold"] = 5000;
}

const std::vector<Moment> kMoments = {
    // The screens after a completed quest: the hero's gains, the
    // completion, the achievements and a bought upgrade are the hero's.
    {"OnTheQuestStatistics",
     kCrypt,
     {},
     [](ChildPlay& c) {
         enterQuest(c, kCrypt);
         winQuest(c);
         untilTop(c, "DungeonStats");
         c.holdAndKill("on the quest's statistics screen");
     }},
    {"OnTheNewAchievements",
     kCrypt,
     {},
     [](ChildPlay& c) {
         enterQuest(c, kCrypt);
         winQuest(c);
         untilTop(c, "DungeonStats");
         c.run.tapNamed("btnClose");
         untilTop(c, "PopupAchievements");
         c.holdAndKill("on the popup of new achievements");
     }},
    {"OnTheUpgradeScreen",
     kCrypt,
     {},
     [](ChildPlay& c) {
         toTheUpgradeScreen(c);
         c.holdAndKill("on the upgrade screen");
     }},
    // An upgrade bought there with the new points.
    {"OnTheUpgradeScreenAfterABuy",
     kCrypt,
     {},
     [](ChildPlay& c) {
         toTheUpgradeScreen(c);
         auto buy = c.run.named<TLButton>("btnBuy_body");
         c.require(buy && buy->enabled, "an upgrade of body for sale");
         const int body = session().hero->body_max;
         c.run.tapButton(buy);
         c.require(session().hero->body_max > body, "the upgrade bought");
         c.holdAndKill("on the upgrade screen after a purchase");
     }},
    // Loot kept, from a monster and from a piece of furniture.
    {"AfterAMonstersLootIsKept",
     kCellar,
     {},
     [](ChildPlay& c) {
         enterQuest(c, kCellar);
         playUntil(
             c,
             [&] {
                 return questCalm(c.run) && c.kill.lastKill() >= 0 &&
                        c.kill.lastKill() > c.kill.lastFurnitureOpened() &&
                        c.kill.lastLootKept() > c.kill.lastKill();
             },
             "a monster's loot kept");
         c.holdAndKill("after a monster's loot was kept");
     }},
    {"AfterAChestsLootIsKept",
     kTemple,
     {},
     [](ChildPlay& c) {
         enterQuest(c, kTemple);
         playUntil(
             c,
             [&] {
                 return questCalm(c.run) && c.kill.lastFurnitureOpened() >= 0 &&
                        c.kill.lastFurnitureOpened() > c.kill.lastKill() &&
                        c.kill.lastLootKept() > c.kill.lastFurnitureOpened();
             },
             "loot kept from furniture");
         c.holdAndKill("after loot from furniture was kept");
     }},
    // In the village shop, after each kind of deal.
    {"InTheShopAfterAPurchase",
     kWarren,
     {},
     [](ChildPlay& c) {
         buyAPotion(c);
         c.holdAndKill("in the shop after a purchase");
     }},
    {"InTheShopAfterASale",
     kWarren,
     {},
     [](ChildPlay& c) {
         sellAPotion(c);
         c.holdAndKill("in the shop after a sale");
     }},
    {"InTheShopAfterARepair", kWarren, wornShield,
     [](ChildPlay& c) {
         repairTheShield(c);
         c.holdAndKill("in the shop after a repair");
     }},
    {"InTheShopAfterAnUpgrade", kWarren, preciousSword,
     [](ChildPlay& c) {
         upgradeTheSword(c);
         c.holdAndKill("in the shop after an upgrade");
     }},
};

TEST_P(KillAndRestartMoment, NothingHeldIsLost) {
    const Moment& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(installHero(m.hero, m.change));
    ASSERT_NO_FATAL_FAILURE(killAt(m.script));
    GameRun run(folder(), "restarted");
    expectRestored(run);
}

INSTANTIATE_TEST_SUITE_P(Moments, KillAndRestartMoment, ::testing::ValuesIn(kMoments),
                         [](const auto& named) { return named.param.name; });

// --- What some moments need besides ------------------------------------------------

using KillAndRestartQuest = KillAndRestartTest;

// The quick-save written for a kill whose loot popup is open resumes the
// quest, and so does the start after that one.
TEST_F(KillAndRestartQuest, AKillsQuicksaveResumesAtEveryStart) {
    ASSERT_NO_FATAL_FAILURE(installHero(kCellar));
    ASSERT_NO_FATAL_FAILURE(killAt(killWithTheLootPopupOfAKill));
    for (const char* start : {"first", "second"}) {
        GameRun run(folder(), start);
        EXPECT_EQ(expectRestored(run), Back::quest) << start << " start";
        EXPECT_FALSE(run.log.contains(kMonsterNotFound)) << start << " start\n" << lastLines(run);
        run.screen("back");
    }
}

// Killed with the last mission's popup open, the resumed quest still counts
// its completion, once, in the hero's file.
TEST_F(KillAndRestartQuest, TheLastMissionKilledOnItsPopupIsCountedOnce) {
    ASSERT_NO_FATAL_FAILURE(installHero(kCellar));
    ASSERT_NO_FATAL_FAILURE(killAt(killWithTheLastMissionPopup));
    GameRun run(folder(), "restarted");
    ASSERT_EQ(expectRestored(run), Back::quest);
    Autopilot pilot(run);
    ASSERT_TRUE(pilot.playQuest(300)) << pilot.trace();
    ASSERT_TRUE(pilot.backToVillage()) << pilot.trace();
    run.runFrames(30);
    const auto saved = loadJSONFile(heroFile(), false);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["dungeons_completed"].value("barrowmoor/cellar", 0), 1) << lastLines(run);
}

// A chest move killed in the chest screen, or between the two files a move
// writes (after the first and after the second finished write of the hero
// file or the chest), neither duplicates the potion nor loses it.
class KillAndRestartChestMove : public KillAndRestartTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(KillAndRestartChestMove, NeitherDuplicatesNorLoses) {
    const int nth = GetParam();
    ASSERT_NO_FATAL_FAILURE(installHero(kWarren));
    ASSERT_NO_FATAL_FAILURE(killAt([nth](ChildPlay& c) {
        auto screen = putAPotionInTheChest(c);
        if (nth > 0) c.kill.killInWrite(nth, Step::renamed, isHeroOrChestFile);
        c.run.runSeconds(KillSwitch::kHeldSeconds + 0.1);
        if (nth == 0) c.kill.kill("in the chest screen after a move");
        screen.reset();
        // Files written only as the screen closes are written now.
        c.run.tapNamed("btnClose");
        c.run.runSeconds(1);
        c.kill.kill("after the chest screen closed, no more files written");
    }));
    const Holdings before = Holdings::fromJSON(child_.record["extra"]["together"]);
    GameRun run(folder(), "restarted");
    ASSERT_EQ(expectRestored(run), Back::village);
    auto chest = HeroChest::restoreFromFile(config().heroChestFilename);
    const Holdings inChestNow = chest ? Holdings::of(*chest) : Holdings{};
    const Holdings together = Holdings::sum(heroNow(), inChestNow);
    EXPECT_EQ(before.missingFrom(together), std::vector<std::string>{}) << moment_;
    EXPECT_EQ(before.extraIn(together), std::vector<std::string>{}) << moment_;
    // Held in the chest for half a second, the potion is there after the
    // restart.
    if (nth == 0) {
        const Holdings inChest = Holdings::fromJSON(child_.record["extra"]["chest"]);
        EXPECT_EQ(inChest.missingFrom(inChestNow), std::vector<std::string>{}) << moment_;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, KillAndRestartChestMove, ::testing::Values(0, 1, 2),
                         [](const auto& named) {
                             return named.param == 0 ? std::string("InTheScreen")
                                                     : "AfterWrite" + std::to_string(named.param);
                         });

// --- Inside each kind of save ---------------------------------------------------

struct SaveKind {
    std::string name;
    std::function<bool(const std::string& path)> isFile;
    // Which write of the kind: counted from the start of the quest (the
    // quick-save), or from the moment its missions are done.
    bool fromQuestStart;
    int nth;
};
struct InsideASave {
    SaveKind kind;
    Step step;
};
void PrintTo(const InsideASave& c, std::ostream* out) {
    *out << c.kind.name << (c.step == Step::partWritten ? " half written" : " not renamed");
}

bool isNamed(const std::string& path, const std::string& name) {
    return fs::path(path).filename() == name;
}

const std::vector<SaveKind> kSaveKinds = {
    {"Quicksave", [](const std::string& p) { return isNamed(p, "quicksave.json"); }, true, 3},
    {"HeroFile",
     [](const std::string& p) { return fs::path(p).parent_path().filename() == "heroes"; }, false,
     1},
    {"PlayerStats", [](const std::string& p) { return isNamed(p, "player_stats.json"); }, false, 1},
    {"Settings", [](const std::string& p) { return isNamed(p, "settings.json"); }, false, 1},
    {"Chest", [](const std::string& p) { return isNamed(p, "heroes_chest.json"); }, false, 1},
};

std::vector<InsideASave> insideEachSave() {
    std::vector<InsideASave> out;
    for (const auto& kind : kSaveKinds)
        for (Step step : {Step::partWritten, Step::fileWritten})
            out.push_back({kind, step});
    return out;
}

class KillAndRestartInsideASave : public KillAndRestartTest,
                                  public ::testing::WithParamInterface<InsideASave> {};

TEST_P(KillAndRestartInsideASave, LeavesTheLastWholeFile) {
    const InsideASave& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(installHero(kCrypt));
    ASSERT_NO_FATAL_FAILURE(killAt([&c](ChildPlay& child) {
        if (c.kind.fromQuestStart) child.kill.killInWrite(c.kind.nth, c.step, c.kind.isFile);
        playTheCampaignDay(child, kCrypt, [&] {
            if (!c.kind.fromQuestStart) child.kill.killInWrite(c.kind.nth, c.step, c.kind.isFile);
        });
        child.kill.missed("no write of " + c.kind.name);
    }));
    // Killed inside that write: its temporary file is there, cut short or
    // whole, beside the last whole file.
    ASSERT_EQ(temporariesLeft_.size(), 1u) << moment_;
    EXPECT_TRUE(c.kind.isFile(folder() + "/" +
                              temporariesLeft_[0].substr(0, temporariesLeft_[0].rfind(".tmp"))))
        << temporariesLeft_[0];
    GameRun run(folder(), "restarted");
    expectRestored(run);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KillAndRestartInsideASave, ::testing::ValuesIn(insideEachSave()),
                         [](const auto& named) {
                             return named.param.kind.name + (named.param.step == Step::partWritten
                                                                 ? "HalfWritten"
                                                                 : "NotRenamed");
                         });

// --- At random ------------------------------------------------------------------

// A seed's kill: at a frame of the campaign day, or inside one of its writes.
void killBySeed(ChildPlay& c, unsigned seed, const Quest& quest) {
    std::mt19937 rng(seed);
    armAtRandom(c, rng, 1100, 18);
    playTheCampaignDay(c, quest, {});
    c.kill.kill("at the end of the campaign day");
}

class KillAndRestartAtRandom : public KillAndRestartTest,
                               public ::testing::WithParamInterface<unsigned> {};

TEST_P(KillAndRestartAtRandom, NothingHeldIsLost) {
    const unsigned seed = GetParam();
    ASSERT_NO_FATAL_FAILURE(installHero(kCrypt));
    ASSERT_NO_FATAL_FAILURE(killAt([seed](ChildPlay& c) { killBySeed(c, seed, kCrypt); }));
    GameRun run(folder(), "restarted");
    expectRestored(run);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KillAndRestartAtRandom, ::testing::Range(1u, 9u));

// --- The longer campaign (opt-in) ------------------------------------------------

// CRAGHOLM_KILL_CAMPAIGN=<seeds>: each seed plays a day of one quest of the
// campaign (from its fixture hero) killed at a random frame or write, then
// plays on from the restart and is killed at random again; each restart is
// checked as above, and every seed is played whatever the ones before found.
using KillAndRestartCampaign = KillAndRestartTest;

TEST_F(KillAndRestartCampaign, KilledTwiceADay) {
    const char* wanted = std::getenv("CRAGHOLM_KILL_CAMPAIGN");
    if (!wanted) GTEST_SKIP() << "set CRAGHOLM_KILL_CAMPAIGN to a number of seeds";
    const int seeds = std::max(1, std::atoi(wanted));
    const Quest quests[] = {kCellar, kWatchtower, kCrypt, kWarren, kTemple, kDragonLair};
    for (int seed = 1; seed <= seeds; ++seed) {
        const Quest& quest = quests[static_cast<std::size_t>(seed) % std::size(quests)];
        std::cout << "seed " << seed << ": " << quest.id << "\n";
        fs::remove_all(folder());
        ASSERT_NO_FATAL_FAILURE(installHero(quest));
        killAt([&](ChildPlay& c) {
            std::mt19937 rng(static_cast<unsigned>(seed));
            armAtRandom(c, rng, 2000, 22);
            playTheCampaignDay(c, quest, {});
            c.kill.kill("at the end of the campaign day");
        });
        if (!child_.failure.empty()) continue;
        {
            GameRun run(folder(), "restarted");
            expectRestored(run);
        }
        killAt([&](ChildPlay& c) {
            std::mt19937 rng(static_cast<unsigned>(seed) + 1000);
            armAtRandom(c, rng, 600, 8);
            playOn(c);
        });
        if (!child_.failure.empty()) continue;
        GameRun run(folder(), "restarted-again");
        expectRestored(run);
    }
}

}  // namespace
}  // namespace cragholm

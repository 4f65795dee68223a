// Player files survive a process killed at any moment: a writer process saves
// them in a loop while the test kills it with SIGKILL at random moments, and
// after each kill every file is either the one before or the new one, whole,
// as a later start reads it through the game's loaders, and nothing left
// behind is read in its place (a start removes it).
//
// Each file kind is one entry of playerFileKinds(): how a version of it is
// written, what its bytes are, and which version a later start reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "core/temporary_files.hpp"
#include "support/world/progress_fixture.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/quest/dungeon.hpp"
#include "world/quest/quicksave.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

struct PlayerFileKind {
    std::string name;
    std::string path;
    // Writes version v through the game's writer (in the writer process).
    std::function<void(long long v)> write;
    // The bytes of version v.
    std::function<std::string(long long v)> content;
    // The version a later start reads through the game's loader; nothing
    // when it finds no file.
    std::function<std::optional<long long>()> load;
};

std::optional<std::string> fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Some counters, so that the files are not trivially small.
void fillStats(EntitiesStats& stats) {
    for (int i = 0; i < 20; ++i)
        stats.addQuantity(i + 1, "Monster", "moor", "monster_" + std::to_string(i));
}

// A documents folder in memory when the machine has one: a flushed write to
// a disk can take long under load, and a process in the middle of one only
// dies once it returns. What is tested is what a killed process leaves.
class MemoryDocuments {
  public:
    MemoryDocuments() {
        if (!fs::is_directory("/dev/shm")) return;
        path_ = "/dev/shm/cragholm-kill-" + std::to_string(::getpid());
        fs::remove_all(path_);
        fs::create_directories(path_);
        setDocumentDirectory(config(), path_);
    }
    ~MemoryDocuments() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // The folder, or "" when the test's temporary folder serves.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

class PlayerFilesKill : public ::testing::Test {
  protected:
    test::ProgressFixture f;
    MemoryDocuments memory;
    std::shared_ptr<Hero> hero = f.newHero("knight");
    std::shared_ptr<HeroChest> chest = HeroChest::create();
    EntitiesStats playerStats;
    // A running quest (no board: the record holds the hero, the log and the
    // statistics).
    std::unique_ptr<Dungeon> quest = Dungeon::create("crossing", "moor");

    void SetUp() override {
        ASSERT_TRUE(hero);
        session().hero = hero;
        quest->setPlayer(hero);
        fillStats(quest->stats);
        for (int i = 0; i < 20; ++i)
            quest->actions.push_back(
                *DungeonAction::create(DungeonAction::Action::find_key, "key" + std::to_string(i)));
        hero->saveId = "20260101120000";
        fillStats(hero->stats);
        fillStats(playerStats);
        for (int i = 0; i < 5; ++i)
            chest->addToInventory("Weapon", f.item("Weapon", "sword"));
    }

    void TearDown() override { session().hero.reset(); }

    std::vector<PlayerFileKind> playerFileKinds() {
        const std::string heroFile = *heroSaveFilePath(*hero->saveId);
        return {
            {"hero", heroFile, [this](long long v) { saveHeroFile(heroAt(v)); },
             [this](long long v) { return heroAt(v).toSaveJSON().dump(); },
             [this]() -> std::optional<long long> {
                 const auto heroes = listSavedHeroes();
                 // The heroes folder lists the one hero, whatever was left there.
                 EXPECT_LE(heroes.size(), 1u);
                 if (heroes.empty()) return std::nullopt;
                 EXPECT_EQ(heroes[0].hero->saveId, hero->saveId);
                 return heroes[0].hero->gold;
             }},
            {"chest", config().heroChestFilename,
             [this](long long v) {
                 chest->gold = v;
                 chest->saveToFile(config().heroChestFilename);
             },
             [this](long long v) {
                 chest->gold = v;
                 return chest->toSaveJSON().dump();
             },
             []() -> std::optional<long long> {
                 auto read = HeroChest::restoreFromFile(config().heroChestFilename);
                 if (!read) return std::nullopt;
                 return read->gold;
             }},
            {"statistics", config().playerStatsFilename,
             [this](long long v) {
                 playerStats.gold = double(v);
                 savePlayerStats(playerStats);
             },
             [this](long long v) {
                 playerStats.gold = double(v);
                 return playerStats.toSaveJSON().dump();
             },
             []() -> std::optional<long long> {
                 if (!fs::exists(config().playerStatsFilename)) return std::nullopt;
                 return static_cast<long long>(loadPlayerStats().gold);
             }},
            {"quick-save", config().quicksaveFilename,
             [this](long long v) {
                 heroAt(v);
                 quest->writeQuicksave();
                 f.coroutines.runPass();
             },
             [this](long long v) { return buildQuicksaveRecord(*quest, heroAt(v)).dump(); },
             []() -> std::optional<long long> {
                 const bool there = fs::exists(config().quicksaveFilename);
                 const auto record = readQuicksaveFile(false);
                 // A file left there is always one that can be read.
                 EXPECT_EQ(record.has_value(), there);
                 if (!record) return std::nullopt;
                 return (*record)["hero"]["gold"].get<long long>();
             }},
        };
    }

    Hero& heroAt(long long v) {
        hero->gold = v;
        return *hero;
    }
};

// Writes every kind's version n, then n + 1, ... until killed. Tells the
// parent through `ready` once it runs.
[[noreturn]] void writeForever(const std::vector<PlayerFileKind>& kinds, long long first,
                               int ready) {
    const char byte = 1;
    (void)!::write(ready, &byte, 1);
    for (long long v = first;; ++v)
        for (const auto& kind : kinds)
            kind.write(v);
}

TEST_F(PlayerFilesKill, EveryFileIsTheOldOrTheNewOneWholeAfterAKillAtAnyMoment) {
    const auto kinds = playerFileKinds();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pause(0, 10000);  // microseconds

    const std::set<std::string> known = [&] {
        std::set<std::string> names{config().savedSettingsFilename};
        for (const auto& kind : kinds)
            names.insert(kind.path);
        return names;
    }();
    std::vector<std::optional<long long>> last(kinds.size());
    long long next = 1;
    const std::string home = memory.path().empty() ? f.home.path() : memory.path();
    int kills = 0, leftovers = 0;
    const auto start = std::chrono::steady_clock::now();
    while (kills < 100) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(pipeFds[0]);
            writeForever(kinds, next, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
        ::close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kills));

        // What a later start reads.
        std::vector<std::optional<long long>> now;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            SCOPED_TRACE(kinds[k].name);
            const auto version = kinds[k].load();
            const auto bytes = fileText(kinds[k].path);
            ASSERT_EQ(version.has_value(), bytes.has_value());
            if (version) {
                EXPECT_EQ(*bytes, kinds[k].content(*version));
                if (last[k]) {
                    EXPECT_GE(*version, *last[k]);
                }
            }
            now.push_back(version);
        }
        // Written in order, each kind holds the version of the one before it
        // or the one before that.
        for (std::size_t k = 1; k < kinds.size(); ++k) {
            const long long before = now[k - 1].value_or(0), mine = now[k].value_or(0);
            EXPECT_TRUE(mine == before || mine == before - 1)
                << kinds[k].name << " " << mine << " after " << kinds[k - 1].name << " " << before;
        }
        // Anything else in the folders is a temporary file that no loader
        // reads, and that a later start removes.
        const auto others = [&] {
            std::vector<std::string> names;
            for (const std::string& folder : {home, config().savedHeroesFolder})
                for (const auto& entry : fs::directory_iterator(folder))
                    if (!entry.is_directory() && !known.count(entry.path().string()))
                        names.push_back(entry.path().filename().string());
            return names;
        };
        for (const auto& name : others()) {
            EXPECT_NE(name.find(".tmp"), std::string::npos) << name;
            EXPECT_FALSE(name.ends_with(".json")) << name;
            ++leftovers;
        }
        removeStaleTemporaryFiles();
        EXPECT_EQ(others(), std::vector<std::string>{});
        if (testing::Test::HasFailure()) break;
        last = now;
        // The next writer goes on with the round the last kind has not had.
        next = now.back().value_or(0) + 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("kills", kills);
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("leftover_temporary_files", leftovers);
    RecordProperty("rounds_written", std::to_string(next - 1));
    EXPECT_GE(kills, 100);
    // The writers got somewhere: the files moved on between kills.
    EXPECT_GT(next, 10);
}

}  // namespace
}  // namespace cragholm

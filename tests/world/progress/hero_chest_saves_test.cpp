// A move between a hero and the chest written to both files: whole when the
// program lives, and finished at the next start when it was killed between
// the writes, so that what moved is in exactly one of the two files.
#include "world/progress/hero_chest_saves.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/pending_writes.hpp"
#include "support/failing_writes.hpp"
#include "support/world/progress_fixture.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

class HeroChestSavesTest : public ::testing::Test {
  protected:
    test::ProgressFixture f;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<HeroChest> chest;

    void SetUp() override { startOver(); }
    // On disk and in memory: the hero with 10 gold and no sword, the chest
    // with a sword and 50 gold.
    void startOver() {
        hero = f.newHero("knight");
        chest = HeroChest::create();
        ASSERT_TRUE(hero);
        hero->saveId = "20260101120000";
        hero->gold = 10;
        chest->gold = 50;
        chest->addToInventory("Weapon", f.item("Weapon", "sword"));
        ASSERT_TRUE(saveHeroFile(*hero));
        ASSERT_TRUE(chest->saveToFile(config().heroChestFilename));
    }
    // The move in memory: the sword and 20 gold go to the hero.
    void moveSwordAndGold() {
        auto sword = chest->weapons.at(0);
        ASSERT_NE(hero->addToInventory("Weapon", sword->rez()),
                  InventoryAddResult::NotAddedExistingItem);
        chest->dropWeapon(*sword);
        chest->takeGold(*hero, 20);
    }
    std::string heroFile() const { return *heroSaveFilePath(*hero->saveId); }
    std::string moveFile() const { return config().chestMoveFilename; }

    struct OnDisk {
        long long heroGold = -1, chestGold = -1;
        int heroSwords = -1, chestSwords = -1;
    };
    OnDisk onDisk() const {
        OnDisk d;
        if (auto h = Hero::restoreFromFile(heroFile())) {
            d.heroGold = h->gold;
            d.heroSwords = 0;
            for (const auto& item : h->inventory)
                if (item->ent.entityClass == "Weapon") ++d.heroSwords;
        }
        if (auto c = HeroChest::restoreFromFile(config().heroChestFilename)) {
            d.chestGold = c->gold;
            d.chestSwords = static_cast<int>(c->weapons.size());
        }
        return d;
    }
    static void expectMoved(const OnDisk& d) {
        EXPECT_EQ(d.heroSwords, 1);
        EXPECT_EQ(d.chestSwords, 0);
        EXPECT_EQ(d.heroGold, 30);
        EXPECT_EQ(d.chestGold, 30);
    }
    static void expectUnmoved(const OnDisk& d) {
        EXPECT_EQ(d.heroSwords, 0);
        EXPECT_EQ(d.chestSwords, 1);
        EXPECT_EQ(d.heroGold, 10);
        EXPECT_EQ(d.chestGold, 50);
    }
};

TEST_F(HeroChestSavesTest, AMoveReachesBothFilesAndLeavesNoRecord) {
    moveSwordAndGold();
    EXPECT_TRUE(saveHeroAndChest(*hero, *chest));
    expectMoved(onDisk());
    EXPECT_FALSE(fs::exists(moveFile()));

    // From a coroutine: pending (quitting waits) until the next frame, and
    // written as the two are when it runs.
    hero->gold = 5;
    std::vector<bool> outcomes;
    saveHeroAndChest(hero, chest, [&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(PendingWrites::count(), 1u);
    chest->gold = 55;
    f.coroutines.runPass();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(PendingWrites::count(), 0u);
    EXPECT_EQ(onDisk().heroGold, 5);
    EXPECT_EQ(onDisk().chestGold, 55);
    EXPECT_FALSE(fs::exists(moveFile()));
    saveHeroAndChest(nullptr, chest, [&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
}

TEST_F(HeroChestSavesTest, AProgramKilledInsideTheMoveHasItInExactlyOneFileAfterTheNextStart) {
    // The writes are: the record, the hero's file, the chest's file, then
    // the record's removal. Killed after `writes` of them.
    for (int writes = 0; writes <= 3; ++writes) {
        SCOPED_TRACE(writes);
        startOver();
        moveSwordAndGold();
        {
            test::FailingWrites disk;
            host::ScopedPort<host::FileSystem> port{disk};
            disk.writesLeft = writes;
            // (Both files are whole once the third write is done.)
            EXPECT_EQ(saveHeroAndChest(*hero, *chest), writes == 3);
        }
        // The next start.
        finishInterruptedChestMove();
        if (writes == 0)
            expectUnmoved(onDisk());  // nothing had reached the disk
        else
            expectMoved(onDisk());
        EXPECT_FALSE(fs::exists(moveFile()));
        // Once more changes nothing.
        const std::string heroText = f.home.read("heroes/20260101120000.json");
        finishInterruptedChestMove();
        EXPECT_EQ(f.home.read("heroes/20260101120000.json"), heroText);
        if (writes > 0) {
            EXPECT_TRUE(f.log.contains("HeroChest> Finished a move cut short in the last run"));
        }
    }
}

TEST_F(HeroChestSavesTest, AFailedWriteKeepsTheRecordAndALaterSaveIsNotUndoneByIt) {
    moveSwordAndGold();
    {
        // The chest's file cannot be written: the hero's can.
        test::FailingWrites disk;
        host::ScopedPort<host::FileSystem> port{disk};
        disk.failing.push_back("heroes_chest.json");
        EXPECT_FALSE(saveHeroAndChest(*hero, *chest));
        EXPECT_TRUE(f.log.contains("its record is kept for the next start"));
        // The hero is saved again later, richer.
        hero->gold = 99;
        EXPECT_TRUE(saveHeroFile(*hero));
    }
    ASSERT_TRUE(fs::exists(moveFile()));
    finishInterruptedChestMove();
    const OnDisk d = onDisk();
    EXPECT_EQ(d.heroGold, 99);  // the later save stays
    EXPECT_EQ(d.heroSwords, 1);
    EXPECT_EQ(d.chestSwords, 0);  // the chest gets the move
    EXPECT_EQ(d.chestGold, 30);
    EXPECT_FALSE(fs::exists(moveFile()));

    // The record itself cannot be written: neither file changes.
    chest->gold = 1;
    hero->gold = 1;
    {
        test::FailingWrites disk;
        host::ScopedPort<host::FileSystem> port{disk};
        disk.failing.push_back("heroes_chest_move.json");
        EXPECT_FALSE(saveHeroAndChest(*hero, *chest));
        EXPECT_TRUE(disk.written.empty());
    }
    EXPECT_TRUE(f.log.contains("Could not write the record of a move, neither file is written"));
    EXPECT_EQ(onDisk().heroGold, 99);
    EXPECT_EQ(onDisk().chestGold, 30);
}

TEST_F(HeroChestSavesTest, ARecordThatCannotBeReadIsKeptAsideAndNothingIsWritten) {
    const std::string heroText = f.home.read("heroes/20260101120000.json");
    const std::string chestText = f.home.read("heroes_chest.json");
    const Json good = {{"saveId", "20260101120000"},
                       {"hero_before", "none"},
                       {"hero", {{"class", "knight"}}},
                       {"chest_before", "none"},
                       {"chest", {{"gold", 1}}}};
    const auto without = [&](const char* key) {
        Json j = good;
        j.erase(key);
        return j.dump();
    };
    Json badId = good;
    badId["saveId"] = "../settings";
    const std::pair<const char*, std::string> cases[] = {
        {"heroes_chest_move.json cannot be used (", "{\"saveId\": \"2026"},
        {"not a move record", "[1, 2]"},
        {"no valid save id", badId.dump()},
        {"no valid save id", without("saveId")},
        {"no hero or no chest record", without("chest")},
        {"no fingerprints", without("hero_before")},
    };
    for (const auto& [why, text] : cases) {
        SCOPED_TRACE(text);
        f.home.write("heroes_chest_move.json", text);
        finishInterruptedChestMove();
        EXPECT_FALSE(fs::exists(moveFile()));
        EXPECT_TRUE(fs::exists(moveFile() + ".corrupt"));
        EXPECT_TRUE(f.log.contains(why));
        fs::remove(moveFile() + ".corrupt");
        EXPECT_EQ(f.home.read("heroes/20260101120000.json"), heroText);
        EXPECT_EQ(f.home.read("heroes_chest.json"), chestText);
    }
    // No record: nothing to do, nothing said.
    const auto lines = f.log.lines.size();
    finishInterruptedChestMove();
    EXPECT_EQ(f.log.lines.size(), lines);
}

}  // namespace
}  // namespace cragholm

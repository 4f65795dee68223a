// The quick-save written around a kill, on a quest loaded from its file (the
// crossing quest of the world fixtures: the goblin "boss" on 1x2, next to
// the entrance 1x1; its mission is to kill it). The file written while the
// loot popup is open, and the one written once the loot is kept, must both
// be restorable in a fresh quest and hold what the hero has.
#include <filesystem>

#include "core/files.hpp"
#include "core/pending_writes.hpp"
#include "dungeon/dungeon_play_fixture.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/quest/quicksave.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

class KillQuicksaveTest : public test::DungeonPlayFixture {
  protected:
    KillQuicksaveTest() {
        config().MiscValues =
            MiscValues::fromJSON(Json::parse(R"({"hero_to_quest_level": {"1": 1, "10": 2}})"));
        config().environment.appVersion = "1.2.3";
        registerCharacterClasses();
        registerItemClasses();
        hero->gold = 0;
        session().hero = hero;
        dungeon = Dungeon::fromJSONFile(hero.get(), "crossing", "pkg", false);
        EXPECT_TRUE(dungeon) << logText();
        if (!dungeon) return;
        enableQuicksave(*dungeon);
        boss =
            std::dynamic_pointer_cast<Monster>(dungeon->board()->tileById("1x2")->entityInfo->cls);
        EXPECT_TRUE(boss);
        // The boss drops exactly 500 gold: more than a tenth of the purse, so
        // a popup asks the player to keep it.
        LootCarrier* carrier = lootCarrierOf(*boss);
        carrier->always_loot = true;
        carrier->loot = Loot{};
        carrier->loot->gold = 500;
    }
    ~KillQuicksaveTest() override { session().hero.reset(); }

    // Lets every quick-save asked for be written.
    void finishWrites() {
        runUntil([] { return PendingWrites::count() == 0; });
        EXPECT_EQ(PendingWrites::count(), 0u);
    }
    Json file() const {
        auto json = loadJSONFile(config().quicksaveFilename);
        return json ? *json : Json();
    }
    // What the next start would find: the file restored in a fresh quest.
    Dungeon::RestoredQuicksave restore() {
        log.lines.clear();
        auto restored = Dungeon::restoreQuicksave(true);
        EXPECT_TRUE(restored.hero && restored.dungeon) << logText();
        return restored;
    }
    std::string logText() const {
        std::string out;
        for (const auto& l : log.trimmed())
            out += "\n  " + l;
        return out;
    }

    std::shared_ptr<Monster> boss;
};

TEST_F(KillQuicksaveTest, TheFileWrittenWhileTheLootPopupIsOpenRestoresWithoutTheDeadMonster) {
    ASSERT_TRUE(dungeon && boss);
    auto scene = openAndSettle();
    ASSERT_TRUE(dungeon->board()->tileById("1x2")->entityInfo->object) << "the boss is shown";
    scene->startFight(*boss, false);
    fight.load();
    fight.end(FightResult::monsterDead);
    finishWrites();
    // The loot popup is open and the boss still stands on the board.
    ASSERT_NE(topScene(), scene->id());
    ASSERT_TRUE(dungeon->board()->tileById("1x2")->entityInfo);
    EXPECT_EQ(file()["actions"].back(), (Json{{"action", "kill"}, {"param", "boss"}}));

    auto restored = restore();
    ASSERT_TRUE(restored.dungeon);
    EXPECT_FALSE(restored.dungeon->board()->tileById("1x2")->entityInfo);
    EXPECT_TRUE(restored.dungeon->killedTaggedMonsters.count("boss"));
    // The file is still there for the next start.
    EXPECT_TRUE(std::filesystem::exists(config().quicksaveFilename));
}

TEST_F(KillQuicksaveTest, TheGoldKeptFromTheDropIsInTheFileAtOnce) {
    ASSERT_TRUE(dungeon && boss);
    // A mission the kill does not complete: nothing else is recorded after
    // the loot is kept.
    dungeon->missions[0].action = DungeonMission::Action::find_key;
    dungeon->missions[0].param = "dragon";
    auto scene = openAndSettle();
    scene->startFight(*boss, false);
    fight.load();
    fight.end(FightResult::monsterDead);
    finishWrites();
    ASSERT_TRUE(tapNamed("btn1"));  // Keep
    runFrames(2);
    finishWrites();
    EXPECT_EQ(hero->gold, 500);
    EXPECT_EQ(file()["hero"]["gold"], 500);
    auto restored = restore();
    ASSERT_TRUE(restored.hero);
    EXPECT_EQ(restored.hero->gold, 500);
}

TEST_F(KillQuicksaveTest, TheFileHoldsTheHeroPlayingTheQuestWhateverTheSessionHolds) {
    ASSERT_TRUE(dungeon && boss);
    hero->ent.name = "Played";
    auto other = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
    ASSERT_TRUE(other);
    other->ent.name = "Someone else";
    other->gold = 7;
    auto scene = openAndSettle();
    const auto heroWritten = [&] {
        finishWrites();
        const Json written = file();
        EXPECT_TRUE(written.is_object()) << logText();
        return written.is_object() ? written["hero"] : Json();
    };

    // Another hero is current when the kill is written.
    session().hero = other;
    scene->startFight(*boss, false);
    fight.load();
    fight.end(FightResult::monsterDead);
    const Json afterKill = heroWritten();
    EXPECT_EQ(afterKill["name"], "Played");
    EXPECT_EQ(afterKill["gold"], 0);

    // None is current: the played hero is written all the same.
    session().hero.reset();
    std::filesystem::remove(config().quicksaveFilename);
    dungeon->requestQuicksave();
    const Json withNone = heroWritten();
    EXPECT_EQ(withNone["name"], "Played");
    EXPECT_FALSE(log.contains("Quicksave> Error: no current hero to save"));
}

}  // namespace
}  // namespace cragholm

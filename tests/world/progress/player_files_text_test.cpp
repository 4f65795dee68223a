// Every player file is written whatever its texts hold: a text that is not
// UTF-8 (a name cut inside a character, a file name in another encoding)
// is written with U+FFFD in place of its broken bytes, never refused, so a
// save cannot fail on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/files.hpp"
#include "core/settings.hpp"
#include "support/world/progress_fixture.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

// Latin-1 "é": one byte that starts no UTF-8 sequence.
const std::string kBroken = "Gr\xE9mlin";
const std::string kShown = "Gr\xEF\xBF\xBDmlin";

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class PlayerFileTexts : public ::testing::Test {
  protected:
    test::ProgressFixture f;
};

TEST_F(PlayerFileTexts, ATextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    auto hero = f.newHero("knight");
    ASSERT_TRUE(hero);
    hero->saveId = "20260101120000";
    session().hero = hero;
    auto quest = Dungeon::create("crossing", "moor");
    ASSERT_TRUE(quest);
    quest->setPlayer(hero);

    struct Kind {
        const char* name;
        std::string path;
        std::function<void()> write;
    };
    const Kind kinds[] = {
        {"settings", config().savedSettingsFilename,
         [] {
             config().settings["player"] = kBroken;
             EXPECT_TRUE(settingsSAVE());
         }},
        {"hero", *heroSaveFilePath(*hero->saveId),
         [&] {
             hero->ent.name = kBroken;
             EXPECT_TRUE(saveHeroFile(*hero));
             f.coroutines.runPass();
         }},
        {"chest", config().heroChestFilename,
         [&] {
             auto chest = HeroChest::create();
             auto sword = f.item("Weapon", "sword");
             ASSERT_TRUE(sword);
             sword->ent.name = kBroken;
             chest->addToInventory("Weapon", sword);
             EXPECT_TRUE(chest->saveToFile(config().heroChestFilename));
             f.coroutines.runPass();
         }},
        {"statistics", config().playerStatsFilename,
         [] {
             EntitiesStats stats;
             stats.addQuantity(1, "Monster", "moor", kBroken);
             EXPECT_TRUE(savePlayerStats(stats));
         }},
        {"quick-save", config().quicksaveFilename,
         [&] {
             hero->ent.name = kBroken;
             quest->writeQuicksave();
             f.coroutines.runPass();
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::filesystem::remove(kind.path);
        EXPECT_NO_THROW(kind.write());
        const std::string text = fileText(kind.path);
        EXPECT_TRUE(parseJSON(text)) << text;
        EXPECT_NE(text.find(kShown), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace cragholm

// What the village tells the player about the hero's file: a save that
// failed (a full disk) and a current hero file that cannot be read, in the
// eight languages, with their texts inside their boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/ui/page_checks.hpp"
#include "ui/hero_save_toast.hpp"
#include "village/hub_fixture.hpp"

namespace cragholm {
namespace {

class HeroFileMessagesTest : public ::testing::Test, public test::HubFixture {
  protected:
    HeroFileMessagesTest() { installHeroSaveToast(); }

    std::shared_ptr<Hero> openWithHero() {
        auto hero = savedHero("warrior", "Alda");
        settingsSET(setting_keys::hero, *hero->saveId);
        loadVillageScene();
        settle();
        EXPECT_EQ(topScene(), "Village");
        return session().hero;
    }
    // A change made in the shop: the hub saves the hero when it closes.
    void buyInTheShop(std::shared_ptr<Hero> hero, long gold) {
        key(SDLK_s);
        ASSERT_TRUE(inventoryDone);
        hero->gold = gold;
        auto done = std::exchange(inventoryDone, {});
        done(true);
        settle();
    }
    std::size_t toastsShown() const {
        const std::string line = "Show Toast\t" + Lang::text("Game", "hero_not_saved");
        std::size_t n = 0;
        for (const auto& l : log.lines)
            n += l.find(line) != std::string::npos;
        return n;
    }
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(HeroFileMessagesTest, AFailedSaveIsShownOnceAndTheNextSaveTriesAgain) {
    auto hero = openWithHero();
    const std::string file = heroFile(*hero);
    const std::string before = fileText(file);
    test::FullDiskFileSystem disk;
    host::ScopedPort<host::FileSystem> diskPort(disk);

    buyInTheShop(hero, 40);
    ASSERT_EQ(toastsShown(), 1u);
    auto toast = test::textsReading(Lang::text("Game", "hero_not_saved"));
    ASSERT_EQ(toast.size(), 1u);
    EXPECT_TRUE(test::drawnOnScreen(*toast.front()));
    saveScreen("not-saved");
    EXPECT_EQ(fileText(file), before);  // the earlier file stays whole
    EXPECT_EQ(heroSetting(), "");       // as after any failed save

    // Still full: the save is tried and fails, with nothing more shown.
    buyInTheShop(hero, 50);
    EXPECT_EQ(toastsShown(), 1u);
    EXPECT_GE(disk.refused.size(), 2u);

    // Room again: the next save writes the hero and names it again.
    runSeconds(kHeroSaveToastSeconds + 0.1);
    EXPECT_TRUE(test::textsReading(Lang::text("Game", "hero_not_saved")).empty());
    disk.full = false;
    buyInTheShop(hero, 60);
    EXPECT_EQ(Hero::restoreFromFile(file)->gold, 60);
    EXPECT_EQ(heroSetting(), *hero->saveId);
    EXPECT_EQ(toastsShown(), 1u);

    // A failure after that success is shown again.
    disk.full = true;
    buyInTheShop(hero, 70);
    EXPECT_EQ(toastsShown(), 2u);
}

// The same in each language, the texts inside their boxes.
class HeroFileLanguagesTest : public HeroFileMessagesTest,
                              public ::testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(Languages, HeroFileLanguagesTest,
                         ::testing::Values("de", "en", "es", "fr", "hu", "it", "pl", "ru"),
                         [](const auto& param) { return param.param; });

TEST_P(HeroFileLanguagesTest, TheNotSavedToastFits) {
    useLanguage(GetParam());
    auto hero = openWithHero();
    test::FullDiskFileSystem disk;
    host::ScopedPort<host::FileSystem> diskPort(disk);
    buyInTheShop(hero, 40);
    auto toast = test::textsReading(Lang::text("Game", "hero_not_saved"));
    ASSERT_EQ(toast.size(), 1u);
    EXPECT_EQ(test::overflowingTexts({toast.front()}), std::vector<std::string>{});
    saveScreen("toast");
}

TEST_P(HeroFileLanguagesTest, AnUnreadableHeroFileIsToldAndLeftAsItIs) {
    useLanguage(GetParam());
    auto hero = savedHero("warrior", "Alda");
    const std::string file = heroFile(*hero);
    const std::string broken = "{\"name\": \"Alda\", \"class\": \"warr";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
    settingsSET(setting_keys::hero, *hero->saveId);
    loadVillageScene();
    settle();
    ASSERT_EQ(topScene().rfind("PopupConfirm", 0), 0u) << topScene();
    EXPECT_EQ(textOf("title"), Lang::text("Village", "hero_unreadable_title"));
    EXPECT_EQ(textOf("message"), Lang::text("Village", "hero_unreadable"));
    EXPECT_EQ(test::overflowingTexts(topScene()), std::vector<std::string>{});
    saveScreen("popup");
    tapNamed("btn1");
    settle();
    // Then, with no other hero to choose, the new-hero flow as before; the
    // file is untouched.
    EXPECT_EQ(topScene(), "PopupGameStyle");
    EXPECT_EQ(fileText(file), broken);
    EXPECT_EQ(heroSetting(), *hero->saveId);
}

// A hero file that is simply missing is no news: the new-hero flow opens.
TEST_F(HeroFileMessagesTest, AMissingHeroFileOpensTheNewHeroFlowWithoutAWord) {
    settingsSET(setting_keys::hero, "20260101120000");
    loadVillageScene();
    settle();
    EXPECT_EQ(topScene(), "PopupGameStyle");
    EXPECT_FALSE(log.contains("Village> The current hero's file could not be read"));
}

}  // namespace
}  // namespace cragholm

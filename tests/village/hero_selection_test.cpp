// Choosing and creating heroes from the village: the first start with no
// hero (game style, class list, name), the saved-hero list, deleting a
// hero, the locked classes and the options popup, played through the
// input driver on the game's data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "core/files.hpp"
#include "core/lang.hpp"
#include "host/sdl/texture.hpp"
#include "support/ui/page_checks.hpp"
#include "village/heroes/popup_game_style.hpp"
#include "village/heroes/select_hero_scene.hpp"
#include "village/hub_fixture.hpp"
#include "village/popup_frame.hpp"

namespace cragholm {
namespace {

class HeroSelectionTest : public ::testing::Test, public test::HubFixture {
  protected:
    double topOf(const std::string& name) { return test::topLeftOf(findNamed(name)).first; }
    double leftOf(const std::string& name) { return test::topLeftOf(findNamed(name)).second; }
    // Picks the list's first entry and presses Select.
    void selectFirst() {
        tapNamed("slot1");
        EXPECT_TRUE(visible("btnSelect1"));
        tapNamed("btnSelect1");
    }
};

TEST_F(HeroSelectionTest, AFirstStartCreatesAHeroThroughStyleClassAndName) {
    loadVillageScene();
    // No quick-save, no saved hero: the options popup comes at once.
    ASSERT_EQ(topScene(), "PopupGameStyle");
    EXPECT_EQ(ScenesManager::registry().scenesStack.front(), "Village");
    EXPECT_FALSE(named<TLButton>("btnClose"));  // closing is not allowed
    // Permanent death starts OFF, turn-based fights as the setting (1): ON.
    EXPECT_FALSE(named<TLButton>("permadeathOff")->enabled);
    EXPECT_TRUE(named<TLButton>("permadeathOn")->enabled);
    EXPECT_FALSE(named<TLButton>("turnbased_fightOn")->enabled);
    saveScreen("style");
    tapNamed("permadeathOn");
    tapNamed("turnbased_fightOff");
    key(SDLK_ESCAPE);  // back does nothing here
    ASSERT_EQ(topScene(), "PopupGameStyle");
    tapNamed("btnDone");
    EXPECT_EQ(number(settingsGET(setting_keys::turnbased_fight)), 0);

    // The class list: no close button (no hero yet), no New button, no
    // locked class.
    ASSERT_EQ(topScene(), "SelectHero");
    EXPECT_FALSE(visible("btnClose"));
    EXPECT_FALSE(visible("btnNew"));
    EXPECT_TRUE(log.contains("Hero Loaded: common::warrior"));
    EXPECT_FALSE(log.contains("Hero Loaded: common::assassin"));
    EXPECT_FALSE(visible("btnSelect1"));
    EXPECT_FALSE(findNamed("btnDelete1"));
    saveScreen("classes");
    key(SDLK_ESCAPE);
    ASSERT_EQ(topScene(), "SelectHero");
    selectFirst();

    // The name: empty comes back to the options popup.
    ASSERT_EQ(topScene(), "PopupKeyboardInput");
    key(SDLK_RETURN);
    ASSERT_EQ(topScene(), "PopupGameStyle");
    tapNamed("permadeathOn");
    tapNamed("btnDone");
    selectFirst();
    type("Brom");
    key(SDLK_RETURN);
    settle();

    auto hero = session().hero;
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->ent.name, "Brom");
    EXPECT_TRUE(hero->permadeath);
    ASSERT_TRUE(hero->saveId);
    EXPECT_TRUE(std::regex_match(*hero->saveId, std::regex("[0-9]{14}")));
    EXPECT_EQ(heroSetting(), *hero->saveId);
    EXPECT_TRUE(std::filesystem::exists(heroFile(*hero)));
    EXPECT_TRUE(log.contains("Saved Player Stats, success?\ttrue"));
    EXPECT_EQ(topScene(), "Village");
    EXPECT_EQ(textOf("heroName"), "Brom");
    EXPECT_TRUE(visible("btnInventory"));
    EXPECT_FALSE(visible("btnTavern"));
    // Written as it is: read back, the hero is the same.
    auto back = Hero::restoreFromFile(heroFile(*hero));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ent.name, "Brom");
    EXPECT_TRUE(back->permadeath);
}

// The options popup's rows sit in the middle between its title and its
// Done button, with no empty band above the first row.
TEST_F(HeroSelectionTest, TheOptionsRowsAreCentredInThePopup) {
    showPopupGameStyleSelection(true, [](auto, auto) {});
    ASSERT_EQ(topScene(), "PopupGameStyle");
    auto boxBottom = [&](const std::string& name) {
        auto t = named<TLText>(name);
        return topOf(name) + t->getTextBox()->height();
    };
    const double above = topOf("permadeathLabel") - boxBottom("title");
    const double below = topOf("btnDone") - boxBottom("turnbased_fightDesc");
    EXPECT_GT(below, 0);
    // The frame's rule takes about 26 units under the title.
    EXPECT_NEAR(above, below + 26, 4) << above << " above, " << below << " below";
    saveScreen();
    key(SDLK_ESCAPE);
}

// In every language the first option row starts close under the frame's
// rule, and each description, of one line or two, ends before what follows
// it.
TEST_F(HeroSelectionTest, TheOptionsRowsLeaveNoBandUnderTheTitle) {
    for (const auto code : Lang::kCodes) {
        useLanguage(std::string(code));
        showPopupGameStyleSelection(true, [](auto, auto) {});
        ASSERT_EQ(topScene(), "PopupGameStyle");
        SCOPED_TRACE(std::string(code));
        const double rule = topOf("bg") + PopupFrame::kContentTop;
        EXPECT_LE(topOf("permadeathLabel") - rule, 40);
        EXPECT_LE(test::lastLineBottom(named<TLText>("permadeathDesc")),
                  topOf("turnbased_fightLabel"));
        EXPECT_LE(test::lastLineBottom(named<TLText>("turnbased_fightDesc")), topOf("btnDone"));
        saveScreen("options-" + std::string(code));
        key(SDLK_ESCAPE);
    }
}

// A name in any of the game's languages is typed and kept as typed.
TEST_F(HeroSelectionTest, ANameIsTypedInTheLettersOfEveryLanguage) {
    loadVillageScene();
    ASSERT_EQ(topScene(), "PopupGameStyle");
    tapNamed("btnDone");
    selectFirst();
    ASSERT_EQ(topScene(), "PopupKeyboardInput");
    EXPECT_TRUE(visible("field"));
    EXPECT_TRUE(visible("cursor"));
    type("Őz Łoś Жук");  // ten characters: the longest name
    key(SDLK_BACKSPACE);
    type("k");
    key(SDLK_RETURN);
    settle();
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->ent.name, "Őz Łoś Жуk");
    auto back = Hero::restoreFromFile(heroFile(*session().hero));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ent.name, "Őz Łoś Жуk");
    EXPECT_EQ(textOf("heroName"), "Őz Łoś Жуk");
}

TEST_F(HeroSelectionTest, AClosedNameKeyboardGoesBackToTheOptions) {
    showPopupGameStyleSelection(false, [](auto, auto) {});
    tapNamed("btnDone");
    loadVillageScene();  // the hub's own path
    ASSERT_EQ(topScene(), "PopupGameStyle");
    tapNamed("btnDone");
    selectFirst();
    ASSERT_EQ(topScene(), "PopupKeyboardInput");
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), "PopupGameStyle");
    EXPECT_FALSE(session().hero);
}

TEST_F(HeroSelectionTest, TheSavedHeroListLoadsTheChosenHero) {
    auto first = savedHero("warrior", "Alda");
    auto second = savedHero("wizard", "Bex");
    second->game_style = GameStyle::nightmare;
    ASSERT_TRUE(saveHeroFile(*second));
    // The setting names no hero: the list opens, without a close button.
    loadVillageScene();
    settle();
    ASSERT_EQ(topScene(), "SelectHero");
    EXPECT_FALSE(visible("btnClose"));
    EXPECT_TRUE(visible("btnNew"));
    // New takes the close button's place at the top right.
    EXPECT_DOUBLE_EQ(leftOf("btnNew") + 148, leftOf("btnClose") + 102);
    EXPECT_DOUBLE_EQ(topOf("btnNew"), topOf("btnClose"));
    EXPECT_EQ(textOf("name1"), "Alda");
    EXPECT_EQ(textOf("name2"), "Bex");
    // The style shows only for a style other than the original one.
    EXPECT_FALSE(findNamed("style1"));
    EXPECT_EQ(textOf("style2"), "Style: Nightmare");
    EXPECT_TRUE(log.contains("Hero Loaded: common::wizard") && log.contains(" -> Bex"));
    EXPECT_TRUE(matchesGolden({80, 610, 600, 308}, "village/select_hero_slot.png"));
    saveScreen("list");
    tapNamed("slot2");
    EXPECT_TRUE(visible("btnDelete2"));
    EXPECT_FALSE(visible("btnSelect1"));
    tapNamed("btnSelect2");
    settle();
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->ent.name, "Bex");
    EXPECT_NE(session().hero, second);  // a fresh instance
    EXPECT_EQ(heroSetting(), *second->saveId);
    EXPECT_EQ(topScene(), "Village");
    EXPECT_EQ(session().game_options.game_style, GameStyle::nightmare);

    // The next start reloads it without asking.
    session().hero.reset();
    loadVillageScene();
    settle();
    EXPECT_EQ(topScene(), "Village");
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->ent.name, "Bex");
}

TEST_F(HeroSelectionTest, DeletingAHeroRemovesOnlyItsFile) {
    auto keepMe = savedHero("warrior", "Alda");
    auto doomed = savedHero("dwarf", "Dorn");
    std::ofstream(config().heroChestFilename) << R"({"gold": 7})";
    loadVillageScene();
    settle();
    ASSERT_EQ(topScene(), "SelectHero");
    tapNamed("slot2");
    tapNamed("btnDelete2");
    ASSERT_EQ(topScene(), "PopupConfirm");
    EXPECT_EQ(textOf("title"), "Delete Dorn");
    tapNamed("btn2");  // cancel keeps it
    EXPECT_TRUE(std::filesystem::exists(heroFile(*doomed)));
    tapNamed("btnDelete2");
    tapNamed("btn1");
    settle();
    EXPECT_FALSE(std::filesystem::exists(heroFile(*doomed)));
    EXPECT_EQ(heroFiles(), std::vector<std::string>{*keepMe->saveId + ".json"});
    EXPECT_TRUE(std::filesystem::exists(config().heroChestFilename));
    // The list again, with the one hero left.
    ASSERT_EQ(topScene(), "SelectHero");
    EXPECT_EQ(textOf("name1"), "Alda");
    EXPECT_FALSE(findNamed("name2"));
    // Deleting the last one passes on to a new hero.
    tapNamed("slot1");
    tapNamed("btnDelete1");
    tapNamed("btn1");
    settle();
    EXPECT_TRUE(heroFiles().empty());
    EXPECT_EQ(topScene(), "PopupGameStyle");
}

// Select and Delete answer a tap only: a drag that begins on one scrolls
// the list, the button moving along under the pointer, and its release
// there neither loads nor asks.
TEST_F(HeroSelectionTest, ADragOverSelectOrDeleteDoesNothing) {
    savedHero("warrior", "Alda");
    savedHero("dwarf", "Dorn");
    loadVillageScene();
    settle();
    ASSERT_EQ(topScene(), "SelectHero");
    auto offset = [&] {
        auto camera = ScenesManager::getLayerCamera(topScene(), topScene() + "list");
        return camera ? camera->getLoc().y : -1;
    };
    tapNamed("slot1");
    ASSERT_TRUE(visible("btnSelect1") && visible("btnDelete1"));
    for (const char* name : {"btnSelect1", "btnDelete1"}) {
        SCOPED_TRACE(name);
        auto button = named<TLButton>(name);
        ASSERT_TRUE(button);
        const auto [x, y] = button->getLoc();
        drive.drag(x, y - offset(), x, y - offset() - 200);
        EXPECT_EQ(topScene(), "SelectHero");
        EXPECT_GT(offset(), 0);
        drive.drag(910, 100, 910, 1000);  // back to the top
        EXPECT_DOUBLE_EQ(offset(), 0);
    }
    EXPECT_FALSE(session().hero);
    // A tap still answers.
    tapNamed("btnDelete1");
    EXPECT_EQ(topScene(), "PopupConfirm");
}

TEST_F(HeroSelectionTest, ANewHeroFromTheListAndClosingWhileAHeroIsCurrent) {
    auto alda = savedHero("warrior", "Alda");
    settingsSET(setting_keys::hero, *alda->saveId);
    loadVillageScene();
    settle();
    ASSERT_TRUE(session().hero);
    // The settings' change-hero row: the list, closable now.
    loadVillageScene("hero.select");
    ASSERT_EQ(topScene(), "SelectHero");
    EXPECT_TRUE(visible("btnClose"));
    EXPECT_DOUBLE_EQ(leftOf("btnNew") + 148 + 10, leftOf("btnClose"));  // side by side
    key(SDLK_ESCAPE);
    EXPECT_EQ(topScene(), "Village");
    EXPECT_EQ(session().hero->ent.name, "Alda");
    loadVillageScene("hero.select");
    tapNamed("btnNew");
    ASSERT_EQ(topScene(), "PopupGameStyle");
    tapNamed("btnDone");
    ASSERT_EQ(topScene(), "SelectHero");
    EXPECT_TRUE(visible("btnClose"));
    tapNamed("btnClose");  // a hero is current: it stays
    EXPECT_EQ(topScene(), "Village");
    EXPECT_EQ(session().hero->ent.name, "Alda");
}

TEST_F(HeroSelectionTest, LockedClassesShowOnceUnlocked) {
    std::vector<std::string> listed;
    auto count = [&] {
        showSelectHeroScene("new", "", {}, [](const SelectHeroResult&) {});
        int n = 0;
        while (findNamed("slot" + std::to_string(n + 1)))
            ++n;
        tapNamed("slot1");
        tapNamed("btnSelect1");
        return n;
    };
    const int unlockedOnly = count();
    EXPECT_FALSE(log.contains("Hero Loaded: common::assassin"));
    settingsSET("unlock_hero.assassin", 1);
    EXPECT_EQ(count(), unlockedOnly + 1);
    EXPECT_TRUE(log.contains("Hero Loaded: common::assassin"));
}

// The wheel and drags carry the class list down until its last class stands
// where the first one rests (the top slot's place), never further, and back
// up to the first; the release of a drag selects no slot.
TEST_F(HeroSelectionTest, TheClassListScrollsUntilTheLastClassTakesTheFirstsPlace) {
    showSelectHeroScene("new", "", {}, [](const SelectHeroResult&) {});
    int n = 0;
    while (findNamed("slot" + std::to_string(n + 1)))
        ++n;
    ASSERT_GE(n, 2);
    auto offset = [&] {
        auto camera = ScenesManager::getLayerCamera(topScene(), topScene() + "list");
        return camera ? camera->getLoc().y : -1;
    };
    const double firstTop = topOf("slot1");
    const std::string last = "slot" + std::to_string(n);
    for (int i = 0; i < 60; ++i)
        drive.scroll(910, 500, -1);
    EXPECT_DOUBLE_EQ(offset(), (n - 1) * 350.0);
    EXPECT_DOUBLE_EQ(topOf(last) - offset(), firstTop);
    // A drag released over the last slot scrolls and selects nothing.
    drive.drag(910, 900, 910, 200);
    EXPECT_DOUBLE_EQ(offset(), (n - 1) * 350.0);
    EXPECT_FALSE(visible("btnSelect" + std::to_string(n)));
    saveScreen("end");
    // A touch that barely moves is still a tap.
    drive.drag(910, 200, 910, 210);
    EXPECT_TRUE(visible("btnSelect" + std::to_string(n)));
    drive.drag(910, 100, 910, 1000);
    drive.drag(910, 100, 910, 1000);
    drive.drag(910, 100, 910, 1000);
    EXPECT_DOUBLE_EQ(offset(), 0);
}

TEST_F(HeroSelectionTest, OptionsAreAppliedToNewHeroes) {
    auto hero = std::dynamic_pointer_cast<Hero>(
        GameEntityMgr::rez(Hero::kEntityClass, "warrior", "common"));
    ASSERT_TRUE(hero);
    const int speed = hero->attack_speed;
    applyGameStyleAndOptions(*hero, GameStyle::weakling,
                             {{"lightning", 1}, {"permadeath", 1}, {"monsters_possessed", 0}});
    EXPECT_EQ(hero->game_style, GameStyle::weakling);
    EXPECT_EQ(hero->attack_speed, speed * 5);
    EXPECT_EQ(hero->attack_speed_max, speed * 5);
    EXPECT_TRUE(hero->permadeath);
    EXPECT_FALSE(hero->monsters_possessed);

    // The popup returns the options touched, and only those.
    std::vector<GameOptionsRecord> answers;
    auto open = [&] {
        showPopupGameStyleSelection(true, [&](auto style, auto options) {
            EXPECT_EQ(style.value_or("none"), options ? "original" : "none");
            answers.push_back(options.value_or(GameOptionsRecord{{"closed", 1}}));
        });
    };
    settingsSET(setting_keys::turnbased_fight, 0);
    open();
    EXPECT_TRUE(named<TLButton>("turnbased_fightOn")->enabled);  // shown OFF
    tapNamed("btnDone");
    open();
    tapNamed("permadeathOn");
    tapNamed("permadeathOff");
    key(SDLK_RETURN);
    open();
    key(SDLK_ESCAPE);  // closable: back closes it
    EXPECT_EQ(answers, (std::vector<GameOptionsRecord>{{}, {{"permadeath", 0}}, {{"closed", 1}}}));
    EXPECT_EQ(number(settingsGET(setting_keys::turnbased_fight)), 0);
}

TEST_F(HeroSelectionTest, UnreadableAndMisnamedFilesInTheHeroesFolder) {
    auto alda = savedHero("warrior", "Alda");
    std::ofstream(config().savedHeroesFolder + "broken.json") << "{ not json";
    showSelectHeroScene("load", "", {}, [](const SelectHeroResult&) {});
    EXPECT_TRUE(log.contains("Could not load hero"));
    EXPECT_EQ(textOf("name1"), "Alda");
    EXPECT_FALSE(findNamed("name2"));
}

TEST_F(HeroSelectionTest, ASavedHeroShowsItsPointsNowAndIsLoggedOnce) {
    auto hurt = savedHero("warrior", "Alda");
    hurt->body = hurt->body_max - 3;
    hurt->mind = hurt->mind_max - 1;
    hurt->gold = 42;
    ASSERT_TRUE(saveHeroFile(*hurt));
    // The points as the file gives them back: the body left, not its most.
    auto stored = Hero::restoreFromFile(heroFile(*hurt));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->body, hurt->body_max - 3);
    log.lines.clear();
    showSelectHeroScene("load", "", {}, [](const SelectHeroResult&) {});
    ASSERT_EQ(textOf("name1"), "Alda");
    EXPECT_EQ(textOf("body1"), std::to_string(stored->body));
    EXPECT_EQ(textOf("attack1"), std::to_string(stored->attack));
    EXPECT_EQ(textOf("defense1"), std::to_string(stored->defense));
    EXPECT_EQ(textOf("mind1"), std::to_string(stored->mind));
    EXPECT_EQ(textOf("gold1"), "42");
    const auto lines = log.trimmed();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("Hero Loaded: ") == 0 &&
                                       l.find(" -> Alda") != std::string::npos;
                            }),
              1);
}

TEST_F(HeroSelectionTest, AnEmptyFolderEndsTheListAtOnce) {
    std::vector<SelectHeroResult> got;
    const auto uploads = host::Texture::changes();
    showSelectHeroScene("load", "", {}, [&](const SelectHeroResult& r) { got.push_back(r); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].mode, "load->new");
    EXPECT_FALSE(got[0].hero);
    EXPECT_TRUE(scenesOnScreen().empty());
    // A screen that is never seen reads none of its pictures.
    EXPECT_EQ(host::Texture::changes(), uploads);
}

}  // namespace
}  // namespace cragholm

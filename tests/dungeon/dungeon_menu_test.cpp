// The in-dungeon menu on its own, over a plain screen: the objectives and
// their pages, the leave confirmation, quitting, the music and sound
// switches and the keys while it is open.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/settings.hpp"
#include "dungeon/hud/hud_layout.hpp"
#include "dungeon/menu/fight_menu_service.hpp"
#include "dungeon/menu/popup_dungeon_menu.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "fight/scene/fight_services.hpp"
#include "support/ui/page_checks.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {
namespace {

// Drives the dungeon menu through taps and keys over a plain scene and checks what it shows and
// what it hands back. Each test starts with a fresh hero, a dungeon without added missions and the
// scene "Below" on top. openMenu puts the menu over that scene and gathers every callback result
// in answers, so a test can check both how often the menu answered and with what. Tests that open
// the menu several times close it before the next round, because elements are looked up by name.
class DungeonMenuTest : public ::testing::Test, public test::SceneFixture {
  protected:
    DungeonMenuTest() {
        useGameArt();
        config().resourcesPath = "tests/fixtures/world/quest/resources/";
        registerHeroClass();
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "knight", "common"));
        EXPECT_TRUE(hero);
        hero->ent.baseClassId = "barbarian";
        dungeon = Dungeon::create("q", "common");
        showPlainScene("Below");
    }

    // Appends missions labelled from 1, cycling through the eight kinds, so a second call without
    // clearing would repeat the labels. With addMissions(4, 2) the actions are killall, kill,
    // open_door and inspect_object, and missions 2 and 4 are completed.
    void addMissions(int count, int completedEvery = 0) {
        static const char* kinds[] = {"killall",  "kill",     "open_door",    "inspect_object",
                                      "talk_npc", "find_key", "find_article", "find_entity"};
        for (int i = 1; i <= count; ++i) {
            DungeonMission m;
            m.action = kinds[(i - 1) % 8];
            m.label = "Objective number " + std::to_string(i);
            // The test for a positive value comes first because the default 0 would otherwise be a
            // division by zero in the remainder; with 0 no mission is completed.
            m.completed = completedEvery > 0 && i % completedEvery == 0;
            dungeon->missions.push_back(m);
        }
    }
    // Every callback adds an entry, even one without a value, so the size of answers counts the
    // calls and an empty entry means closed without a result.
    void openMenu(std::optional<std::string> result = "hero.flee", bool savesDisabled = false) {
        showPopupDungeonMenu(
            *hero, dungeon.get(), result,
            [this](const std::optional<std::string>& r) { answers.push_back(r); }, savesDisabled);
    }
    // rfind with position 0 matches at the start only, so this is a prefix test and whatever
    // follows the name in the scene id does not matter.
    bool menuOpen() const { return topScene().rfind("PopupDungeonMenu", 0) == 0; }
    // Kept in the fixture so that it outlives the scoped port a test body makes from it.
    FightServices fightServicesUnderTest;
    // Visibility is read differently by kind: a button by its flag, a text by its alpha, where an
    // unset alpha counts as 1, and other objects by isVisible. A name that finds nothing counts as
    // not shown.
    bool shown(const std::string& name) const {
        if (auto b = named<TLButton>(name)) return b->visible;
        if (auto t = named<TLText>(name)) return t->alpha.value_or(1) > 0;
        auto node = named<TLObject>(name);
        return node && node->isVisible();
    }
    // The picture file an image shows.
    std::string pictureOf(const std::string& name) {
        auto image = named<TLObject>(name);
        if (!image || !image->getProp()) return "";
        // Goes back from the deck the prop draws with to the cached picture and its path; a
        // missing image, prop or cache entry gives an empty string.
        auto entry = cache.getGfxByDeck(image->getProp()->getDeck());
        return entry ? entry->path : "";
    }
    // The rows shown, by mission number.
    std::vector<int> rowsShown() const {
        std::vector<int> out;
        // Mission numbers start at 1 like the element names. A row that was never made and one
        // that is hidden are both left out.
        for (int i = 1; i <= static_cast<int>(dungeon->missions.size()); ++i)
            if (shown("missionText" + std::to_string(i))) out.push_back(i);
        return out;
    }

    std::shared_ptr<Hero> hero;
    // The menu gets only a raw pointer to this, so the dungeon must stay alive while a menu is
    // open.
    std::unique_ptr<Dungeon> dungeon;
    std::vector<std::optional<std::string>> answers;
};

TEST_F(DungeonMenuTest, ObjectivesShowFourAPageAndThePagingButtonsWrapAround) {
    struct Case {
        int missions;
        bool paging;
        std::vector<int> page1;
    };
    for (const Case& c :
         {Case{0, false, {}}, Case{4, false, {1, 2, 3, 4}}, Case{5, true, {1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.missions);
        // addMissions appends, so without clearing, the second case would hold the missions of the
        // one before.
        dungeon->missions.clear();
        addMissions(c.missions);
        openMenu();
        ASSERT_TRUE(menuOpen());
        EXPECT_EQ(textOf("objectives"), "Objectives");
        EXPECT_EQ(rowsShown(), c.page1);
        // Up to four missions the paging buttons must not exist at all, which is stricter than
        // being hidden.
        EXPECT_EQ(findNamed("btnNext") != nullptr, c.paging);
        EXPECT_EQ(findNamed("btnPrevious") != nullptr, c.paging);
        if (c.paging) {
            tapNamed("btnNext");
            EXPECT_EQ(rowsShown(), std::vector<int>{5});
            EXPECT_EQ(textOf("missionText5"), "Objective number 5");
            tapNamed("btnNext");  // past the last page: the first
            EXPECT_EQ(rowsShown(), c.page1);
            tapNamed("btnPrevious");  // before the first: the last
            EXPECT_EQ(rowsShown(), std::vector<int>{5});
            saveScreen("page2");
            tapNamed("btnPrevious");
        }
        key(SDLK_ESCAPE);
        EXPECT_FALSE(menuOpen());
    }
    // Three cases, each closed once by the back key, and answers is not cleared between them.
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(DungeonMenuTest, ACompletedMissionShowsItsAchievedPicture) {
    addMissions(4, 2);
    openMenu();
    const std::string folder = config().commonResourcesPath + "missions/";
    EXPECT_EQ(pictureOf("missionImage1"), folder + "killall.png");
    EXPECT_EQ(pictureOf("missionImage2"), folder + "kill_completed.png");
    EXPECT_EQ(pictureOf("missionImage3"), folder + "open_door.png");
    EXPECT_EQ(pictureOf("missionImage4"), folder + "inspect_object_completed.png");
}

TEST_F(DungeonMenuTest, OkCloseAndBackAnswerNothingOnceAndReleaseTheMenu) {
    addMissions(2);
    for (const char* how : {"btnOk", "btnClose", "back"}) {
        SCOPED_TRACE(how);
        answers.clear();
        // Counted before the menu opens, so the later check for one more also shows that opening
        // makes no click.
        const int clicks = click->plays;
        openMenu();
        if (std::string(how) == "back")
            key(SDLK_ESCAPE);
        else
            tapNamed(how);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0]);
        EXPECT_EQ(topScene(), "Below");
        if (std::string(how) != "back") {
            EXPECT_EQ(click->plays, clicks + 1);
        }
        // Leaves time for a late second callback before the count is checked again.
        runSeconds(0.5);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(DungeonMenuTest, LeavingAsksFirstAndOnlyAConfirmedLeaveAnswersExit) {
    // The result passed in chooses the warning: of these three only "dungeon.completed" gives
    // message_save, while fleeing and no result both give message_nosave.
    struct Case {
        std::optional<std::string> result;
        const char* message;
    };
    for (const Case& c :
         {Case{"hero.flee", "message_nosave"}, Case{"dungeon.completed", "message_save"},
          Case{std::nullopt, "message_nosave"}}) {
        SCOPED_TRACE(c.message);
        answers.clear();
        openMenu(c.result);
        // Cancelled, then closed: the menu stays.
        tapNamed("btnVillage");
        ASSERT_EQ(topScene().rfind("PopupConfirm", 0), 0u);
        EXPECT_EQ(textOf("message"), Lang::text("ConfirmExitDungeon", c.message));
        EXPECT_TRUE(findNamed("image"));  // the hero's picture
        // In the confirmation btn2 cancels and btn1 confirms. Neither cancelling nor the back key
        // may reach the menu's callback.
        tapNamed("btn2");
        EXPECT_TRUE(menuOpen());
        tapNamed("btnVillage");
        key(SDLK_ESCAPE);
        EXPECT_TRUE(menuOpen());
        EXPECT_TRUE(answers.empty());
        // Confirmed: the menu closes with "exit".
        tapNamed("btnVillage");
        tapNamed("btn1");
        EXPECT_FALSE(menuOpen());
        // The answer is "exit" whatever result the menu was opened with.
        EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"exit"}));
        EXPECT_EQ(topScene(), "Below");
    }
}

TEST_F(DungeonMenuTest, QuitOpensTheExitPromptWhoseCancelKeepsTheMenu) {
    openMenu();
    ASSERT_TRUE(findNamed("btnQuit"));
    tapNamed("btnQuit");
    EXPECT_EQ(topScene().rfind("PopupConfirm", 0), 0u);
    tapNamed("btn2");
    EXPECT_TRUE(menuOpen());
    EXPECT_TRUE(answers.empty());
    key(SDLK_ESCAPE);

    // Not offered when saves are disabled, nor on iOS.
    openMenu(std::nullopt, true);
    EXPECT_FALSE(findNamed("btnQuit"));
    // The close button proves that the menu is open, so the missing quit button is not just a menu
    // that failed to appear.
    EXPECT_TRUE(findNamed("btnClose"));
    key(SDLK_ESCAPE);
    config().isDevice = true;
    config().environment.osBrand = "iOS";
    // Saves are enabled here by the default argument, so only the platform can take the button
    // away.
    openMenu();
    EXPECT_FALSE(findNamed("btnQuit"));
    key(SDLK_ESCAPE);
}

TEST_F(DungeonMenuTest, EnterAndOtherKeysDoNothingWhileItIsOpen) {
    openMenu();
    key(SDLK_RETURN);
    key(SDLK_m);
    EXPECT_TRUE(menuOpen());
    EXPECT_TRUE(answers.empty());
    // The plain scene and the menu: no key has opened a popup on top.
    EXPECT_EQ(scenesOnScreen().size(), 2u);
}

TEST_F(DungeonMenuTest, TheSwitchesStoreMusicAndSoundAndShowWhatTheSettingsSay) {
    settingsSET("music", 1);
    settingsSET("sound_fx", 1);
    openMenu();
    EXPECT_TRUE(shown("btn_music_on"));
    EXPECT_FALSE(shown("btn_music_off"));
    EXPECT_TRUE(shown("btn_sound_on"));
    // The button names tell the current state, so tapping the "on" button switches music off and
    // the "off" button takes its place.
    tapNamed("btn_music_on");
    EXPECT_EQ(settingsGET("music"), 0);
    EXPECT_TRUE(shown("btn_music_off"));
    EXPECT_FALSE(shown("btn_music_on"));
    // Sound off: the click after the switch is silent; back on: it is heard.
    const int clicks = click->plays;
    tapNamed("btn_sound_on");
    EXPECT_EQ(settingsGET("sound_fx"), 0);
    // The count stays the same only if the new setting already holds when the click would sound;
    // switching back on adds exactly one.
    EXPECT_EQ(click->plays, clicks);
    EXPECT_TRUE(shown("btn_sound_off"));
    tapNamed("btn_sound_off");
    EXPECT_EQ(settingsGET("sound_fx"), 1);
    EXPECT_EQ(click->plays, clicks + 1);
    key(SDLK_ESCAPE);

    // Reopened, the menu shows music off; the file keeps it.
    openMenu();
    EXPECT_TRUE(shown("btn_music_off"));
    EXPECT_FALSE(shown("btn_music_on"));
    // Read from the settings file itself, so a value held only in memory would not pass.
    const auto saved = loadJSONFile(config().savedSettingsFilename, false);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["music"], 0);
    saveScreen();
    key(SDLK_ESCAPE);
    settingsSET("music", 1);
}

TEST_F(DungeonMenuTest, EveryLanguageFitsItsLabelsAndObjectives) {
    // Missions without labels, worded by the language table.
    for (const char* action : {"killall", "find_key", "open_door", "find_article"}) {
        DungeonMission m;
        m.action = action;
        // Without a label the text has to come from the action and this parameter; the long tag
        // makes the objectives wide.
        m.param = std::string(action) == "find_key" ? "diamond" : "the_long_tagged_thing";
        dungeon->missions.push_back(m);
    }
    for (const char* lang : {"de", "en", "es", "fr", "hu", "it", "pl", "ru"}) {
        SCOPED_TRACE(lang);
        useLanguage(lang);
        openMenu();
        for (const char* name : {"btnQuit", "btnOk", "btnVillage"}) {
            auto button = named<TLButton>(name);
            // Fatal, because the next lines dereference the button and its label.
            ASSERT_TRUE(button && button->getLabel()) << name;
            EXPECT_FALSE(button->getLabel()->getText().empty()) << name;
            EXPECT_TRUE(UIUtils::fitTextInBox(*button->getLabel(), 1)) << name;
        }
        for (const char* name :
             {"objectives", "missionText1", "missionText2", "missionText3", "missionText4"}) {
            auto text = named<TLText>(name);
            ASSERT_TRUE(text) << name;
            EXPECT_FALSE(text->getText().empty()) << name;
            EXPECT_TRUE(UIUtils::fitTextInBox(*text, 1)) << name;
        }
        saveScreen(lang);
        key(SDLK_ESCAPE);
    }
    useLanguage("en");
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

// The stand-alone fight opens this menu through its services: with no
// result of its own, without the quit button when saves are off, and its
// answer handed back.
TEST_F(DungeonMenuTest, TheFightsMenuServiceOpensTheQuestMenu) {
    // The port is set up before installFightMenu, and the service is then reached through
    // fightServices() as a fight would reach it.
    host::ScopedPort<FightServices> port{fightServicesUnderTest};
    installFightMenu();
    ASSERT_TRUE(fightServices().showPopupDungeonMenu);
    // The service is given its own callback, so its answer arrives here and not in the fixture's
    // answers.
    std::vector<std::optional<std::string>> got;
    fightServices().showPopupDungeonMenu(
        *hero, *dungeon, [&](std::optional<std::string> r) { got.push_back(r); }, true);
    EXPECT_TRUE(menuOpen());
    EXPECT_FALSE(findNamed("btnQuit"));
    tapNamed("btnVillage");
    tapNamed("btn1");
    EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"exit"}));
    EXPECT_FALSE(menuOpen());
}

// On the combined screen the menu lies over the board, clear of the panel
// column at the right; elsewhere in the middle of the screen.
TEST_F(DungeonMenuTest, OnTheCombinedScreenTheMenuLeavesThePanelColumnClear) {
    addMissions(2);
    const SceneParams scene = getSceneParams();
    for (bool combined : {false, true}) {
        SCOPED_TRACE(combined ? "combined" : "desktop");
        config().combinedDungeonScreen = combined;
        openMenu();
        ASSERT_TRUE(menuOpen());
        auto bg = named<TLObject>("bg");
        ASSERT_TRUE(bg);
        const auto [top, left] = test::topLeftOf(bg);
        const double right = left + bg->getOriginalWidth();
        if (combined) {
            const HudLayout layout = HudLayout::make(scene, HudPlatform::combined);
            EXPECT_LE(right, layout.column.left);
            // Equal gaps to both edges of the board, within 1. For a board from 0 to 700 and a
            // menu 400 wide, left is 150 and right 550, leaving 150 on each side.
            EXPECT_NEAR(left - layout.board.left, layout.board.left + layout.board.width - right,
                        1);
            saveScreen("combined");
        } else {
            EXPECT_NEAR(left - scene.left, scene.left + scene.width - right, 1);
        }
        // Vertically the menu is centred on the whole scene in both layouts; only the horizontal
        // placement differs.
        EXPECT_NEAR(top - scene.top, scene.top + scene.height - top - bg->getOriginalHeight(), 1);
        key(SDLK_ESCAPE);
        runFrames(2);
        EXPECT_FALSE(menuOpen());
    }
    // The loop ends with the combined screen switched on, so it is switched off again here.
    config().combinedDungeonScreen = false;
}

}  // namespace
}  // namespace cragholm

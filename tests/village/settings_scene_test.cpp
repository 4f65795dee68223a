// The settings screen and the language popup, played as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "support/ui/page_checks.hpp"
#include "support/ui/scene_fixture.hpp"
#include "support/village/village_fixture.hpp"
#include "ui/hud/zoom_screen.hpp"
#include "ui/scenes/page_scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/settings/language_select_popup.hpp"
#include "village/settings/settings_scene.hpp"
#include "world/codes/code_command.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_upgrades.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

// Opens the settings over the real art and settings file, and presses their buttons by name. Tests
// compare three places that must agree: the button states, the setting in memory and the file on
// disk. closes counts the calls of the scene's closing callback, so that closing twice is noticed.
class SettingsSceneTest : public ::testing::Test, public test::SceneFixture {
  protected:
    SettingsSceneTest() {
        useGameArt();
        settingsLOAD();
        // The code command reports through this replaceable service. Routed to the usual toast,
        // its answer reaches the log, where the keyboard test looks for it.
        codeCommandServices().showToast = [](const std::string& layer, const std::string& text) {
            UIUtils::showToast(layer, text);
        };
    }
    // The services outlive the test, so the hook is taken out again for the tests that follow.
    ~SettingsSceneTest() { codeCommandServices().showToast = nullptr; }
    void open() {
        loadSettingsScene([this] { ++closes; });
        // A failed ASSERT returns from open() only; the calling test still runs on with its next
        // line.
        ASSERT_EQ(topScene(), "Settings");
    }
    std::shared_ptr<PageScene> page() const {
        // Null when the settings are not registered or their owner is not a PageScene.
        auto* record = ScenesManager::getScene("Settings");
        return record ? std::dynamic_pointer_cast<PageScene>(record->owner) : nullptr;
    }
    // topLeftOf gives the top first and the left second, so the checks of horizontal places use
    // .second.
    double topOf(const std::string& name) { return test::topLeftOf(findNamed(name)).first; }
    std::shared_ptr<TLButton> button(const std::string& name) { return named<TLButton>(name); }
    // The stored settings file, as JSON.
    Json settingsFile() const {
        // Read from disk at every call, so a check on it proves that the setting was written and
        // not just kept in memory. A file that does not load gives an empty Json.
        auto json = loadJSONFile(config().savedSettingsFilename);
        return json ? *json : Json();
    }
    int closes = 0;
};

TEST_F(SettingsSceneTest, RowsOfTheDesktopBuild) {
    open();
    saveScreen();
    EXPECT_TRUE(ScenesManager::getScene("Settings")->exclusive);
    EXPECT_EQ(ScenesManager::getScene("Settings")->renderTable,
              (std::vector<std::string>{"Settings", "Settingslist", "SettingsHUD"}));
    EXPECT_DOUBLE_EQ(topOf("btnMusicOn"), 85);
    EXPECT_DOUBLE_EQ(topOf("btnChangeHero"), 175);
    // No hero: no achievements row; the options follow at once.
    EXPECT_FALSE(findNamed("btnAchievements"));
    EXPECT_DOUBLE_EQ(topOf("lbl_turnbased_fight"), 255);
    // The desktop build shows its two options and not the phones' two.
    EXPECT_TRUE(findNamed("lbl_inverted_scroll"));
    EXPECT_TRUE(findNamed("lbl_no_combine_fights"));
    EXPECT_FALSE(findNamed("lbl_low_memory"));
    EXPECT_FALSE(findNamed("lbl_zoomscreen_hud"));
    // Ten rows of 100, 20 more, then keyboard help and credits (80 each).
    const double afterOptions = 255 + 10 * 100 + 20;
    // afterOptions is 255 + 1000 + 20 = 1275. That puts the credits at 1355, the language heading
    // at 1435 and the two rows of languages at 1495 and 1565, 70 apart. A new option row moves all
    // of them by 100.
    EXPECT_DOUBLE_EQ(topOf("btnKeyboard"), afterOptions);
    EXPECT_DOUBLE_EQ(topOf("btnCredits"), afterOptions + 80);
    EXPECT_FALSE(findNamed("btnTutorial"));
    EXPECT_DOUBLE_EQ(topOf("lblLanguages"), afterOptions + 160);
    EXPECT_DOUBLE_EQ(topOf("lang_en"), afterOptions + 220);
    EXPECT_DOUBLE_EQ(topOf("lang_de"), afterOptions + 290);
    // Not on Windows: no window sizes.
    EXPECT_FALSE(findNamed("size_fullscreen"));
    // Scrolled to the end, the last row of languages stops 20 above the
    // bottom.
    const double bottom = getSceneParams().top + getSceneParams().height;
    // A language button is 48 high, so the page ends at 1565 + 48 + 20 = 1633, and the limit is
    // what of that lies below the screen's bottom.
    EXPECT_DOUBLE_EQ(page()->scrollLimit(), topOf("lang_de") + 48 + 20 - bottom);
    // No footer, no social buttons; the versions button at the bottom left.
    EXPECT_FALSE(findNamed("footer"));
    EXPECT_FALSE(findNamed("btnFacebook"));
    EXPECT_TRUE(findNamed("btnVersions"));
    // Four languages a row, the gaps even.
    const double gap = (kWidth - 4 * 102) / 5.0;
    EXPECT_DOUBLE_EQ(test::topLeftOf(findNamed("lang_en")).second, gap);
    // Four buttons of 102 leave five equal gaps, the outer two included, so the fourth button
    // starts after four gaps and three buttons.
    EXPECT_DOUBLE_EQ(test::topLeftOf(findNamed("lang_it")).second, 4 * gap + 3 * 102);
    EXPECT_TRUE(test::overflowingTexts("Settings").empty());
}

TEST_F(SettingsSceneTest, ACurrentHeroAddsTheAchievementsRowThatOpensHisScreen) {
    session().hero = std::make_shared<Hero>();
    open();
    saveScreen("hero");
    EXPECT_DOUBLE_EQ(topOf("btnAchievements"), 255);
    ASSERT_TRUE(button("btnAchievements") && button("btnAchievements")->getLabel());
    EXPECT_EQ(button("btnAchievements")->getLabel()->getText(), "Achievements");
    // The added row is 80 high: the options start at 255 + 80 = 335.
    EXPECT_DOUBLE_EQ(topOf("lbl_turnbased_fight"), 335);
    tapNamed("btnAchievements");
    ASSERT_EQ(topScene(), "Achievements");
    EXPECT_TRUE(named<TLButton>("tabAchievements")->selected);
    // The settings wait under it, still scrolled where they were.
    tapNamed("btnClose");
    EXPECT_EQ(topScene(), "Settings");
    // The session is not part of the scene and keeps its hero after it; the positions in
    // RowsOfTheDesktopBuild hold only without one.
    session().hero = nullptr;
}

// The settings over the village's data, with a hero of the game.
class SettingsWithAHeroTest : public ::testing::Test, public test::VillageFixture {};

TEST_F(SettingsWithAHeroTest, AnUpgradeBoughtThroughTheSettingsIsWrittenWhenItsScreenCloses) {
    auto hero = newHero();
    ASSERT_TRUE(hero);
    // Copied, like bodyMax below, before the purchase, so the expected values cannot move with the
    // hero.
    const auto body = *HeroUpgrades::rule(*hero, "body");
    // Exactly the cost of one upgrade, so the stored hero must end with 0 points.
    hero->upgrade_points = body.cost;
    const int bodyMax = hero->body_max;
    loadSettingsScene();
    tapNamed("btnAchievements");
    ASSERT_EQ(topScene(), "Achievements");
    tapNamed("tabUpgrade");
    tapNamed("btnBuy_body");
    ASSERT_EQ(hero->body_max, bodyMax + body.add);
    tapNamed("btnClose");
    runFrames(3);
    // Back on the settings, which are still open: the hero's file already
    // holds the upgrade.
    EXPECT_EQ(topScene(), "Settings");
    ASSERT_TRUE(hero->saveId);
    // A second hero is built from the file. Checking the one in memory would pass even if nothing
    // had been written.
    auto stored = Hero::restoreFromFile(config().savedHeroesFolder + *hero->saveId + ".json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body_max, bodyMax + body.add);
    EXPECT_EQ(stored->upgrade_points, 0);
}

TEST_F(SettingsSceneTest, OnOffRowsStoreTheirSettingAtOnce) {
    open();
    // Never stored: OFF, its button the disabled (bright) one.
    EXPECT_TRUE(settingsGET(setting_keys::inverted_scroll).is_null());
    EXPECT_FALSE(button("off_inverted_scroll")->enabled);
    EXPECT_TRUE(button("on_inverted_scroll")->enabled);
    // The swapped pictures: an enabled button shows the dimmed one.
    EXPECT_TRUE(button("on_inverted_scroll")->getDefaultImage());
    tapNamed("on_inverted_scroll");
    EXPECT_EQ(settingsGET(setting_keys::inverted_scroll), 1);
    EXPECT_EQ(settingsFile()["inverted_scroll"], 1);
    // The disabled button marks the value in force, so a tap must swap the two: the one just
    // pressed goes dead and the other can be pressed.
    EXPECT_FALSE(button("on_inverted_scroll")->enabled);
    EXPECT_TRUE(button("off_inverted_scroll")->enabled);
    tapNamed("off_inverted_scroll");
    EXPECT_EQ(settingsFile()["inverted_scroll"], 0);
    // A default of 1 shows ON.
    EXPECT_FALSE(button("on_turnbased_fight")->enabled);
    tapNamed("off_turnbased_fight");
    EXPECT_EQ(settingsFile()["turnbased_fight"], 0);
    EXPECT_EQ(click->plays, 3);
}

TEST_F(SettingsSceneTest, MusicAndSoundToggles) {
    open();
    // Unlike the on/off rows, music and sound show one button at a time, named after the present
    // state: btnMusicOn is visible while the music plays, and tapping it switches the music off.
    EXPECT_TRUE(button("btnMusicOn")->visible);
    EXPECT_FALSE(button("btnMusicOff")->visible);
    tapNamed("btnMusicOn");
    EXPECT_EQ(settingsGET(setting_keys::music), 0);
    EXPECT_TRUE(button("btnMusicOff")->visible);
    EXPECT_EQ(click->plays, 1);
    tapNamed("btnMusicOff");
    EXPECT_EQ(settingsFile()["music"], 1);
    // Sound: switching off is silent, switching on is heard.
    tapNamed("btnSoundOn");
    EXPECT_EQ(settingsGET(setting_keys::sound_fx), 0);
    // Still the 2 clicks of the music buttons. The new sound setting is in force before the click
    // would play, which is also why switching on below brings the count to 3.
    EXPECT_EQ(click->plays, 2);
    tapNamed("btnSoundOff");
    EXPECT_EQ(settingsGET(setting_keys::sound_fx), 1);
    EXPECT_EQ(click->plays, 3);
}

TEST_F(SettingsSceneTest, ALanguageIsStoredForTheNextStart) {
    open();
    EXPECT_FALSE(button("lang_en")->enabled);
    EXPECT_EQ(button("lang_fr")->getLabel()->getText(), "Français");
    tapNamed("lang_fr");
    EXPECT_EQ(settingsFile()["lang"], "fr");
    // The buttons follow the stored choice, not the running language: French is marked as chosen
    // while Lang::code() further down is still "en".
    EXPECT_FALSE(button("lang_fr")->enabled);
    EXPECT_TRUE(button("lang_en")->enabled);
    EXPECT_TRUE(log.contains("Show Toast\tFrançais will be used from the next start"));
    runFrames(2);
    saveScreen("toast");
    // The toast leaves the release notes' button in sight.
    const auto toasts = test::textsReading("Français will be used from the next start");
    // Must stop the test when it fails, since toasts[0] is read next.
    ASSERT_EQ(toasts.size(), 1u);
    const auto [toastTop, toastLeft] = test::topLeftOf(toasts[0]);
    const double toastBottom = toastTop + toasts[0]->getTextBox()->height();
    const auto versions = button("btnVersions")->getDefaultImage();
    const double versionsTop = test::topLeftOf(versions).first;
    // The toast may lie above or below the button, and touching edges pass. With a button from
    // 1000 to 1050, a toast from 900 to 1000 is fine and one from 960 to 1010 is not.
    EXPECT_TRUE(toastBottom <= versionsTop ||
                toastTop >= versionsTop + versions->getOriginalHeight())
        << toastTop << "-" << toastBottom << " over " << versionsTop;
    // The running game keeps its texts.
    EXPECT_EQ(Lang::code(), "en");
    EXPECT_EQ(textOf("lblLanguages"), "Language");
}

TEST_F(SettingsSceneTest, TheCodeKeyboardHandsTheTextToTheCodeCommand) {
    open();
    tapNamed("btnCode");
    ASSERT_NE(topScene(), "Settings");
    // No valid code, so the "Code Invalid" toast shows that the typed text reached the code
    // command.
    type("zzz");
    saveScreen("keyboard");
    key(SDLK_RETURN);
    EXPECT_EQ(topScene(), "Settings");
    EXPECT_TRUE(log.contains("Show Toast\tCode Invalid"));
    // Closed without a text: nothing happens.
    const auto toasts = [&] {
        int n = 0;
        for (const auto& l : log.lines)
            n += l.find("Show Toast") != std::string::npos;
        return n;
    };
    // The log still holds the toast of the first code, so the count before and after is compared
    // instead of looking for a toast.
    const int before = toasts();
    tapNamed("btnCode");
    key(SDLK_ESCAPE);
    EXPECT_EQ(toasts(), before);
    EXPECT_EQ(topScene(), "Settings");
}

TEST_F(SettingsSceneTest, ScreensOpenedFromHereFreezeItsScrolling) {
    open();
    auto settings = page();
    drive.drag(900, 900, 900, 700);
    // A drag of 200 upwards moves the page by 200; the checks in the loop expect this offset to
    // stay.
    EXPECT_DOUBLE_EQ(settings->scrollOffset(), 200);
    int n = 0;
    for (const char* name : {"btnCredits", "btnKeyboard", "btnVersions"}) {
        settings->scrollOffset();
        // Pressed by name and not by place, so it does not matter where the scrolled page has put
        // the button.
        button(name)->trigger();
        const std::string over = topScene();
        EXPECT_NE(over, "Settings") << name;
        drive.drag(900, 900, 900, 700);
        // The same drag as before, now over the opened screen: had it reached the settings, the
        // offset would have changed from 200.
        EXPECT_DOUBLE_EQ(settings->scrollOffset(), 200) << name;
        if (n++ == 0) saveScreen("credits-over-settings");
        key(SDLK_ESCAPE);
        EXPECT_EQ(topScene(), "Settings");
    }
    drive.drag(900, 900, 900, 800);
    // Another 100 on top of the 200: the freeze ends when the opened screen closes.
    EXPECT_DOUBLE_EQ(settings->scrollOffset(), 300);
    // Back closes the settings, once.
    key(SDLK_ESCAPE);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(scenesOnScreen().empty());
}

TEST_F(SettingsSceneTest, ChangeHeroClosesAndOpensANewHub) {
    open();
    tapNamed("btnChangeHero");
    // The closing callback runs here too, although a new hub takes over.
    EXPECT_EQ(closes, 1);
    // The hub, with the hero selection over it (no saved hero: a new one).
    EXPECT_EQ(ScenesManager::registry().scenesStack.front(), "Village");
    EXPECT_EQ(topScene(), "PopupGameStyle");
    // The settings must be gone from the registry, not just covered by the hub.
    EXPECT_FALSE(ScenesManager::registry().scenes.count("Settings"));
}

TEST_F(SettingsSceneTest, WindowSizesOnWindows) {
    // The platform and the screen size are set before open(), so that the page is laid out for
    // them.
    config().isWindows = true;
    env.screen = host::PixelSize{1920, 1080};
    const std::string file = config().documentDirectory + "/windowed.txt";
    open();
    // As in the on/off rows, the disabled button is the current choice; before any size is picked
    // that is 2560x1080.
    EXPECT_FALSE(button("size_2560x1080")->enabled);
    EXPECT_TRUE(button("size_1920x1080")->enabled);
    EXPECT_TRUE(button("size_1280x1024")->enabled);
    EXPECT_TRUE(button("size_fullscreen")->enabled);
    // Two rows of five, centred, 5 apart, under the full screen button.
    const double rowLeft = kWidth / 2.0 - (5 * 200 + 4 * 5) / 2.0;
    // Five buttons of 200 and four gaps of 5 make 1020, so the row starts 510 left of the middle.
    EXPECT_DOUBLE_EQ(test::topLeftOf(findNamed("size_2560x1080")).second, rowLeft);
    EXPECT_DOUBLE_EQ(topOf("size_1365x768") - topOf("size_2560x1080"), 70);
    EXPECT_DOUBLE_EQ(topOf("size_2560x1080") - topOf("size_fullscreen"), 70);

    button("size_1280x800")->trigger();
    // The choice is kept as plain text, width x height, in a file of its own and not among the
    // settings.
    EXPECT_EQ(loadTextFile(file), "1280x800");
    EXPECT_TRUE(log.contains("Show Toast\tThe new window size applies from the next start"));
    // A file of the working folder goes first.
    std::ofstream("windowed.txt") << "800x600";
    // The stream above was a temporary and closed at the end of its statement, so the file is
    // complete by now. Full screen is stored as the absence of a size: both files must go, or the
    // one left would still name a window size.
    button("size_fullscreen")->trigger();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists("windowed.txt"));
    for (int i = 0; i < 8; ++i)
        drive.scroll(900, 500, -1);
    saveScreen("sizes");
}

TEST_F(SettingsSceneTest, PhonesShowTheirRowsAndTheZoomSwitch) {
    config().isSteam = false;
    config().isDevice = true;
    // Loaded before the settings open, so that the zoom switch has a screen to show and hide.
    auto hud = loadHUDZoomScreen();
    open();
    EXPECT_TRUE(findNamed("lbl_low_memory"));
    EXPECT_TRUE(findNamed("lbl_zoomscreen_hud"));
    EXPECT_FALSE(findNamed("lbl_inverted_scroll"));
    EXPECT_TRUE(findNamed("btnTutorial"));
    EXPECT_FALSE(findNamed("btnKeyboard"));
    EXPECT_TRUE(findNamed("footer"));
    EXPECT_TRUE(findNamed("btnFacebook"));
    tapNamed("on_zoomscreen_hud");
    // The switch acts on the zoom screen at once, not from the next start as the language does.
    EXPECT_TRUE(hud->onScreen());
    tapNamed("off_zoomscreen_hud");
    EXPECT_FALSE(hud->onScreen());
    tapNamed("on_low_memory");
    // The running configuration changes as well, not just the stored setting.
    EXPECT_TRUE(config().low_memory);
    tapNamed("btnTutorial");
    // The test environment records the link. Its lang parameter carries the language of the
    // running game.
    EXPECT_EQ(env.openedLinks,
              (std::vector<std::string>{"https://www.cragholm.example/tutorial/?lang=en"}));
}

TEST_F(SettingsSceneTest, EveryLanguageFits) {
    for (const auto code : Lang::kCodes) {
        // Set before open(), because an open page keeps the texts it was built with.
        useLanguage(std::string(code));
        open();
        EXPECT_EQ(test::overflowingTexts("Settings"), std::vector<std::string>{}) << code;
        saveScreen(std::string(code));
        // Negative steps scroll towards the end, and the page's scroll limit stops any surplus.
        // The second picture shows the rows below the first screen.
        for (int i = 0; i < 12; ++i)
            drive.scroll(900, 500, -1);
        saveScreen(std::string(code) + "-end");
        key(SDLK_ESCAPE);
    }
}

TEST_F(SettingsSceneTest, Golden) {
    open();
    // A strip 768 wide in the middle of the screen, from 60 down to 480: the music row at 85, the
    // change of hero at 175 and the first options from 255 on.
    EXPECT_TRUE(matchesGolden({60, (kWidth - 768) / 2.0, 768, 420}, "settings_top.png"));
}

// --- The language popup --------------------------------------------------------

class LanguagePopupTest : public SettingsSceneTest {
  protected:
    // Empty until the popup answers, which tells "no answer yet" from any language code.
    std::optional<std::string> chosen;
    void show() {
        showPopupLanguageSelect([this](const std::string& code) { chosen = code; });
    }
};

TEST_F(LanguagePopupTest, OneButtonPerLanguageAnsweredByTap) {
    show();
    saveScreen();
    const double centre = (kWidth - 200) / 2.0;
    // The buttons follow the order of languageNames(), 68 apart: 337, 405, 473 and so on. A
    // changed order fails here as well as a changed spacing.
    double top = 337;
    for (const auto& [code, name] : Lang::current().languageNames()) {
        auto b = button("btn_" + code);
        // Must stop the test on a missing button, which is dereferenced in the next line.
        ASSERT_TRUE(b) << code;
        EXPECT_EQ(b->getLabel()->getText(), name);
        EXPECT_DOUBLE_EQ(test::topLeftOf(findNamed("btn_" + code)).first, top);
        EXPECT_DOUBLE_EQ(test::topLeftOf(findNamed("btn_" + code)).second, centre);
        top += 68;
    }
    EXPECT_DOUBLE_EQ(test::topLeftOf(findNamed("logo")).second, (kWidth - 460) / 2.0);
    tapNamed("btn_hu");
    EXPECT_EQ(chosen, "hu");
    // One tap both answers and closes; there is nothing to confirm.
    EXPECT_TRUE(scenesOnScreen().empty());
}

TEST_F(LanguagePopupTest, BackChoosesEnglishAndEnterNothing) {
    show();
    key(SDLK_RETURN);
    EXPECT_FALSE(chosen);
    key(SDLK_ESCAPE);
    // Back still answers with a language, so the caller is not left without one.
    EXPECT_EQ(chosen, "en");
    // The popup takes the back key for itself; it must not go on to the game's exit prompt.
    EXPECT_FALSE(session().gamePaused());  // no exit prompt
    EXPECT_TRUE(scenesOnScreen().empty());
}

}  // namespace
}  // namespace cragholm

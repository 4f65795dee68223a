// The credits, the keyboard help and the release notes: their layout, their
// scrolling, closing once, and every text fitting in all eight languages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/lang.hpp"
#include "core/settings.hpp"
#include "support/recording_analytics.hpp"
#include "support/ui/page_checks.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/scenes/page_scene.hpp"
#include "village/info/credits_scene.hpp"
#include "village/info/keyboard_controls_scene.hpp"
#include "village/info/last_updates_scene.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

class InfoPagesTest : public ::testing::Test, public test::SceneFixture {
  protected:
    InfoPagesTest() { useGameArt(); }
    std::shared_ptr<PageScene> page() const {
        auto* record = ScenesManager::getScene(topScene());
        return record ? std::dynamic_pointer_cast<PageScene>(record->owner) : nullptr;
    }
    double topOf(const std::string& name) { return test::topLeftOf(findNamed(name)).first; }
    double leftOf(const std::string& name) { return test::topLeftOf(findNamed(name)).second; }
    std::array<double, 3> colourOf(const std::string& name) {
        auto t = named<TLText>(name);
        return {t->r, t->g, t->b};
    }
    int closes = 0;
    std::function<void()> done() {
        return [this] { ++closes; };
    }
};

TEST_F(InfoPagesTest, CreditsLayOutTheirSectionsInTwoColumns) {
    loadCreditsScene(done());
    EXPECT_EQ(topScene(), "Credits");
    saveScreen();
    // The body column is centred; the titles end 10 units left of it.
    const double bodyLeft = (kWidth - 390) / 2.0;
    EXPECT_DOUBLE_EQ(leftOf("programming"), bodyLeft);
    EXPECT_DOUBLE_EQ(leftOf("programming_title"), bodyLeft - 230);
    EXPECT_DOUBLE_EQ(topOf("programming_title"), 100);
    EXPECT_DOUBLE_EQ(topOf("design"), 160);
    EXPECT_DOUBLE_EQ(topOf("quests"), 280);
    EXPECT_DOUBLE_EQ(topOf("pledgewick_title"), 100 + 60 * 3 + 100 + 130 + 260 + 200 + 70);
    EXPECT_EQ(colourOf("programming_title"), (std::array<double, 3>{255, 255, 0}));
    EXPECT_EQ(colourOf("pledgewick_names_0"), (std::array<double, 3>{255, 0, 255}));
    // No publisher block on the desktop: the maker follows the engine's line.
    EXPECT_FALSE(findNamed("logo_marrowfen"));
    EXPECT_FALSE(findNamed("btnMoreGames"));
    EXPECT_DOUBLE_EQ(topOf("logo_vondrel") - topOf("logo_kestrune"), 360);
    EXPECT_DOUBLE_EQ(topOf("kestrune") - topOf("logo_kestrune"), 150);
    EXPECT_TRUE(test::overflowingTexts("Credits").empty());
}

TEST_F(InfoPagesTest, PagesScrollBetweenZeroAndTheirLimit) {
    loadCreditsScene(done());
    auto p = page();
    ASSERT_TRUE(p);
    const double limit = p->scrollLimit();
    ASSERT_GT(limit, 300);
    drive.drag(900, 900, 900, 600);  // the pointer goes up 300
    EXPECT_DOUBLE_EQ(p->scrollOffset(), 300);
    auto camera = ScenesManager::getLayerCamera(topScene(), topScene() + "list");
    EXPECT_DOUBLE_EQ(camera->getLoc().y, 300);
    EXPECT_DOUBLE_EQ(camera->getLoc().x, 0);
    saveScreen("scrolled");
    drive.drag(900, 100, 900, 900);  // down past the top
    EXPECT_DOUBLE_EQ(p->scrollOffset(), 0);
    // The wheel: 50 a step, down adds.
    drive.scroll(900, 500, -1);
    EXPECT_DOUBLE_EQ(p->scrollOffset(), 50);
    drive.scroll(900, 500, 1);
    EXPECT_DOUBLE_EQ(p->scrollOffset(), 0);
    settingsSET(setting_keys::inverted_scroll, 1, true);
    drive.scroll(900, 500, 1);
    EXPECT_DOUBLE_EQ(p->scrollOffset(), 50);
    settingsSET(setting_keys::inverted_scroll, 0, true);
    for (int i = 0; i < 60; ++i)
        drive.scroll(900, 500, -1);
    EXPECT_DOUBLE_EQ(p->scrollOffset(), limit);
    // Paused, nothing moves.
    auto pause = session().takePause();
    drive.scroll(900, 500, 1);
    drive.drag(900, 100, 900, 900);
    EXPECT_DOUBLE_EQ(p->scrollOffset(), limit);
    pause.release();
}

// Scrolled as far as it goes, each page stops with its last line 20 units
// above the bottom of the screen: never scrolled on into emptiness, never
// short of its end; in English and in the longest languages.
TEST_F(InfoPagesTest, EveryPageStopsWithItsLastLineAtTheBottom) {
    const double bottom = getSceneParams().top + getSceneParams().height;
    for (const char* code : {"en", "de", "hu"}) {
        useLanguage(code);
        for (int screenIndex = 0; screenIndex < 2; ++screenIndex) {
            if (screenIndex == 0) loadCreditsScene(done());
            if (screenIndex == 1) loadKeyboardControlsScene(done());
            const std::string id = topScene();
            SCOPED_TRACE(id + " " + code);
            for (int i = 0; i < 100; ++i)
                drive.scroll(900, 500, -1);
            const double offset = page()->scrollOffset();
            const double lowest = test::lowestOnLayer(id, id + "list");
            ASSERT_GT(lowest, bottom);  // taller than the screen: it scrolls
            EXPECT_NEAR(lowest - offset, bottom - 20, 0.5);
            saveScreen(id + "-" + code + "-end");
            key(SDLK_ESCAPE);
        }
    }
}

TEST_F(InfoPagesTest, BackAndTheCloseButtonCloseOnce) {
    test::ActiveAnalytics analytics;
    for (auto open : std::vector<std::function<void()>>{
             [&] { loadCreditsScene(done()); }, [&] { loadKeyboardControlsScene(done()); },
             [&] { loadLastUpdatesScene("1.0.0", done()); }}) {
        open();
        const std::string id = topScene();
        ASSERT_FALSE(id.empty());
        EXPECT_TRUE(ScenesManager::getScene(id)->exclusive);
        key(SDLK_RETURN);  // nothing
        EXPECT_EQ(topScene(), id);
        key(SDLK_ESCAPE);
        EXPECT_TRUE(scenesOnScreen().empty());
        EXPECT_FALSE(session().gamePaused()) << "back reached the exit prompt";
        open();
        tapNamed("btnClose");
        EXPECT_TRUE(scenesOnScreen().empty());
    }
    EXPECT_EQ(closes, 6);
    EXPECT_EQ(click->plays, 6);  // three backs and three close buttons
    std::vector<std::string> opened;
    for (const auto& [name, params] : analytics.clients.events)
        opened.push_back(name);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "open.credits", "open.credits", "open.keyboards_controls",
                          "open.keyboards_controls", "open.lastupdates", "open.lastupdates"}));
    EXPECT_EQ(analytics.clients.actions.size(), 12u);  // open and close each
}

TEST_F(InfoPagesTest, KeyboardHelpShowsTheWindowsWordingOffTheMac) {
    config().isLinux = true;
    loadKeyboardControlsScene(done());
    EXPECT_EQ(textOf("general_windows"), Lang::text("KeyboardControls", "general_windows"));
    EXPECT_EQ(textOf("dungeon_windows"), Lang::text("KeyboardControls", "dungeon_windows"));
    const double bodyLeft = (kWidth - 390) / 2.0;
    EXPECT_DOUBLE_EQ(leftOf("village"), bodyLeft);
    EXPECT_DOUBLE_EQ(leftOf("village_title"), bodyLeft - 360);
    EXPECT_DOUBLE_EQ(topOf("village_title"), 100 + 320);
    EXPECT_DOUBLE_EQ(topOf("dungeon_title"), 100 + 320 + 320 + 220 + 300);
    EXPECT_TRUE(test::overflowingTexts(topScene()).empty());
    saveScreen();
    key(SDLK_ESCAPE);

    config().isMac = true;
    loadKeyboardControlsScene(done());
    EXPECT_EQ(textOf("general_mac"), Lang::text("KeyboardControls", "general_mac"));
    EXPECT_FALSE(findNamed("general_windows"));
}

// The village section names each of the hub's keys on a line of its own, in
// the order of the hub's buttons; the tavern's line says in brackets when T
// works (only while the hero is hurt is there a tavern to open).
TEST_F(InfoPagesTest, KeyboardHelpNamesTheHubsKeysAndWhenTheTavernIsThere) {
    for (const auto code : Lang::kCodes) {
        SCOPED_TRACE(code);
        useLanguage(std::string(code));
        std::vector<std::string> lines;
        std::istringstream body(Lang::text("KeyboardControls", "village"));
        for (std::string line; std::getline(body, line);)
            lines.push_back(line);
        ASSERT_EQ(lines.size(), 5u);
        const std::string keys = "QIETS";
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, 1), keys.substr(i, 1)) << lines[i];
        const std::string& tavern = lines[3];
        const auto open = tavern.find(" (");
        EXPECT_NE(open, std::string::npos) << tavern;
        EXPECT_EQ(tavern.back(), ')') << tavern;
    }
    // The longest wording still fits its box.
    useLanguage("de");
    loadKeyboardControlsScene(done());
    EXPECT_TRUE(test::overflowingTexts(topScene()).empty());
    saveScreen("de");
}

// The page's background hangs a banner at each side (their inner edges lie
// at x 462 and 1359 at the design size): every line of the keyboard help,
// in every language, stays in the wall between them.
TEST_F(InfoPagesTest, KeyboardHelpKeepsClearOfTheBanners) {
    constexpr double kLeftBannerEnd = 462, kRightBannerStart = 1359;
    for (const auto code : Lang::kCodes) {
        useLanguage(std::string(code));
        loadKeyboardControlsScene(done());
        for (const auto& node : test::sceneObjects(topScene())) {
            auto text = std::dynamic_pointer_cast<TLText>(node);
            // The header's title runs over the banners' tops.
            if (!text || !text->getTextBox() || node->name == "title") continue;
            const double left = leftOf(node->name);
            auto box = text->getTextBox();
            const bool title = node->name.ends_with("_title");
            for (const auto& line : box->layout().lines) {
                if (line.glyphCount == 0) continue;
                const double from = title ? left + box->width() - line.width : left;
                EXPECT_GE(from, kLeftBannerEnd) << code << " " << node->name;
                EXPECT_LE(from + line.width, kRightBannerStart) << code << " " << node->name;
            }
        }
        key(SDLK_ESCAPE);
    }
}

TEST_F(InfoPagesTest, ReleaseNotesMarkTheVersionsNotSeenYet) {
    // A table of our own: three versions, the middle one without lines.
    Json table = Json::parse(R"({"code": "en", "LastUpdates": {
        "title": "Release Notes", "version_header": "Version %s",
        "new_version_header": "New in version %s",
        "desktop": [["3.0", ["Three", "More three"]], ["2.0", []], ["1.0", ["One"]]]}})");
    auto lang = LangTable::fromJSON(table, nullptr);
    ASSERT_TRUE(lang);
    Lang::set(*lang);
    struct Case {
        std::string lastSeen;
        std::vector<bool> isNew;
    };
    const Case cases[] = {
        {"3.0", {false, false, false}},  // opened from the settings
        {"1.0", {true, true, false}},    // after an update from the third entry
        {"1.00", {true, true, true}},    // written differently: nothing matches
    };
    for (const Case& c : cases) {
        loadLastUpdatesScene(c.lastSeen, done());
        for (int i = 0; i < 3; ++i) {
            const std::string name = "version" + std::to_string(i);
            EXPECT_EQ(colourOf(name)[1], c.isNew[i] ? 0 : 255) << c.lastSeen << " " << name;
            EXPECT_EQ(textOf(name).rfind(c.isNew[i] ? "New in" : "Version", 0), 0u);
        }
        // 80, then a 52 header and 35 a line, 20 after each entry.
        EXPECT_DOUBLE_EQ(topOf("version1"), 80 + 52 + 70 + 20);
        EXPECT_DOUBLE_EQ(topOf("version2"), 80 + 52 + 70 + 20 + 52 + 20);
        EXPECT_DOUBLE_EQ(page()->scrollLimit(), 0);  // three short notes show whole
        // The desktop column is 768 wide, centred.
        EXPECT_DOUBLE_EQ(leftOf("version0"), (kWidth - 768) / 2.0);
        key(SDLK_ESCAPE);
    }
}

TEST_F(InfoPagesTest, CreditsGolden) {
    loadCreditsScene(done());
    EXPECT_TRUE(matchesGolden({0, (kWidth - 900) / 2.0, 900, 360}, "credits_top.png"));
}

// The newest notes are those of the version this build carries (the one
// the start-up compares with the last seen), on every platform and in every
// language, and no note names a version newer than it.
TEST_F(InfoPagesTest, TheNewestReleaseNotesAreOfTheRunningVersion) {
    std::ifstream file("version.txt");
    std::string version;
    std::getline(file, version);
    ASSERT_FALSE(version.empty());
    for (const auto code : Lang::kCodes) {
        useLanguage(std::string(code));
        for (const char* platform : {"android", "iphone", "desktop"}) {
            SCOPED_TRACE(std::string(code) + " " + platform);
            const auto notes = Lang::current().releaseNotes(platform);
            ASSERT_FALSE(notes.empty());
            EXPECT_EQ(notes.front().version, version);
            for (const auto& note : notes)
                EXPECT_FALSE(note.lines.empty()) << note.version;
        }
    }
}

// Every language: the texts fit their boxes; a frame of each is written.
TEST_F(InfoPagesTest, EveryLanguageFits) {
    for (const auto code : Lang::kCodes) {
        useLanguage(std::string(code));
        for (int screenIndex = 0; screenIndex < 3; ++screenIndex) {
            if (screenIndex == 0) loadCreditsScene(done());
            if (screenIndex == 1) loadKeyboardControlsScene(done());
            if (screenIndex == 2) loadLastUpdatesScene("1.0.0", done());
            const std::string id = topScene();
            EXPECT_EQ(test::overflowingTexts(id), std::vector<std::string>{}) << code << " " << id;
            saveScreen(id + "-" + std::string(code));
            if (screenIndex == 0) {
                page()->scrollLimit();
                for (int i = 0; i < 40; ++i)
                    drive.scroll(900, 500, -1);
                saveScreen(id + "-" + std::string(code) + "-end");
            }
            key(SDLK_ESCAPE);
        }
    }
}

}  // namespace
}  // namespace cragholm

// The start-up sequence with the game's own data: its steps in order, the
// first launch and its language popup, the splash and the audio it loads
// one sound a frame, the release notes after an update, the village, the
// exit prompt, and quitting while a player file is being written.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/splash_scene.hpp"
#include "app/start_up_sequence.hpp"
#include "core/files.hpp"
#include "core/lang.hpp"
#include "core/pending_writes.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/hud/zoom_screen.hpp"
#include "ui/ui_utils.hpp"
#include "world/codes/code_command.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

class StartUpTest : public ::testing::Test, public test::SceneFixture {
  protected:
    StartUpTest() {
        useGameArt();
        config().environment.appVersion = "1.1.0";
    }
    ~StartUpTest() { codeCommandServices() = {}; }
    // A settings file in the documents folder before the start.
    void settingsFileHolds(const std::string& json) const {
        std::ofstream(config().savedSettingsFilename) << json;
    }
    // The lines of the log that start with `prefix`, the prefix removed.
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto l : log.trimmed()) {
            while (!l.empty() && l.back() == '\t')
                l.pop_back();
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        }
        return out;
    }
    // Where a line containing `text` first appears in the log; -1 if never.
    int lineOf(const std::string& text) const {
        const auto lines = log.trimmed();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // Until the hub is on the screen (with no hero, the hero selection
    // opens over it).
    bool runToVillage() {
        return runUntil([&] { return villageShown(); }, 2000);
    }
    bool villageShown() const {
        const auto& stack = ScenesManager::registry().scenesStack;
        return std::find(stack.begin(), stack.end(), "Village") != stack.end();
    }
    // Creates a hero through the options popup, the class list and the
    // name keyboard: the hub is then the top screen.
    void createAHero() {
        ASSERT_EQ(topScene(), "PopupGameStyle");
        tapNamed("btnDone");
        tapNamed("slot1");
        tapNamed("btnSelect1");
        type("Brom");
        key(SDLK_RETURN);
        runFrames(10);
        ASSERT_EQ(topScene(), "Village");
    }
    Json storedSettings() const {
        auto json = loadJSONFile(config().savedSettingsFilename);
        return json ? *json : Json();
    }
};

TEST_F(StartUpTest, StepsRunInTheirOrderThenTheFirstLaunchAsksTheLanguage) {
    runStartUpSequence();
    EXPECT_EQ(linesStartingWith("Start-up> "), startUpStepNames());
    const std::vector<std::string> expected = {"random seed",
                                               "engine log level",
                                               "settings",
                                               "log file",
                                               "unfinished chest move",
                                               "low memory",
                                               "analytics session",
                                               "clear colour",
                                               "audio",
                                               "mods",
                                               "tuning values",
                                               "loot tables",
                                               "entity classes",
                                               "definition headers",
                                               "player statistics",
                                               "language",
                                               "input hooks",
                                               "zoom HUD",
                                               "store low memory",
                                               "memory tracking"};
    EXPECT_EQ(startUpStepNames(), expected);
    // What the steps did, as the ports saw it.
    EXPECT_EQ(random.seeds.size(), 2u);  // seeded from the clock, twice, with draws between
    ASSERT_EQ(audio.starts.size(), 1u);
    EXPECT_EQ(audio.starts[0].frequency, 96000);
    EXPECT_EQ(audio.starts[0].bufferSize, 16384);
    ASSERT_TRUE(config().MiscValues);
    EXPECT_EQ(config().MiscValues->packages(), (std::vector<std::string>{"barrowmoor"}));
    EXPECT_TRUE(lootGenerator());
    EXPECT_FALSE(GameEntityMgr::classEntry("Weapon")->head.empty());
    EXPECT_FALSE(GameEntityMgr::classEntry("Hero")->head.empty());
    EXPECT_FALSE(GameEntityMgr::classEntry("Monster")->head.empty());
    EXPECT_FALSE(config().MiscValues->achievements.empty());
    ASSERT_TRUE(session().playerStats);
    // The settings were read before the device id was made; the mods
    // before the tuning values that they patch.
    EXPECT_LT(lineOf("Start-up> settings"), lineOf("Change Settings UDID"));
    EXPECT_LT(lineOf("Change Settings UDID"), lineOf("Start-up> analytics session"));
    // The HUD is made and off the screen; no screen but the popup.
    ASSERT_TRUE(zoomScreenHud());
    EXPECT_FALSE(zoomScreenHud()->onScreen());
    EXPECT_EQ(scenesOnScreen(true), (std::vector<std::string>{"PopupLanguageSelect"}));
    EXPECT_FALSE(ScenesManager::registry().scenes.count("Splash"));
    saveScreen("language");

    // French is chosen: stored and loaded before the splash.
    tapNamed("btn_fr");
    EXPECT_EQ(storedSettings()["lang"], "fr");
    EXPECT_EQ(Lang::code(), "fr");
    EXPECT_EQ(UIUtils::font("content"), UIUtils::sourceFonts().at("content"));
    EXPECT_EQ(topScene(), "Splash");
    EXPECT_EQ(textOf("loading"), "Chargement");
    saveScreen("splash");
    ASSERT_TRUE(runToVillage());
    // The first launch: the version is stored, no release notes.
    EXPECT_EQ(storedSettings()["last_version_number"], "1.1.0");
    EXPECT_EQ(lineOf("open.lastupdates"), -1);
    EXPECT_FALSE(ScenesManager::registry().scenes.count("Splash"));
    saveScreen("village");
}

TEST_F(StartUpTest, TheSplashLoadsMusicsAtOnceThenOneSoundAFrame) {
    settingsFileHolds(R"({"lang": "de", "last_version_number": "1.1.0"})");
    runStartUpSequence();
    // German was stored before: no popup, the splash at once.
    EXPECT_EQ(topScene(), "Splash");
    EXPECT_EQ(Lang::code(), "de");
    // Nothing loads in the first half second, so the splash is drawn first.
    runSeconds(0.4);
    EXPECT_EQ(lineOf("Loaded Sound common/menu_click"), -1);
    const auto sounds = [&] { return linesStartingWith("Loaded Sound ").size(); };
    ASSERT_TRUE(runUntil([&] { return lineOf("All Music Loaded") >= 0; }, 120));
    // The click first; the first sound of the folders in the same frame.
    EXPECT_GE(lineOf("Loaded Sound common/menu_click"), 0);
    EXPECT_LE(sounds(), 2u);
    EXPECT_EQ(linesStartingWith("Loaded Music ").size(), 3u);
    // Then a sound a frame at most.
    for (int frame = 0; frame < 5; ++frame) {
        const auto before = sounds();
        runFrames(1);
        EXPECT_LE(sounds(), before + 1);
    }
    ASSERT_TRUE(runToVillage());
    EXPECT_LT(lineOf("All Music Loaded"), lineOf("All Sounds Loaded"));
    EXPECT_GE(lineOf("Loading musics For package common"), 0);
    EXPECT_LT(lineOf("Loading musics For package common"),
              lineOf("Loading sounds For package common"));
    // The campaign package has no audio folders: passed over in silence.
    EXPECT_EQ(lineOf("For package barrowmoor"), -1);
    // The click is loaded once, though its folder holds it too.
    const auto loaded = linesStartingWith("Loaded Sound ");
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "common/menu_click"), 1);
    EXPECT_GT(loaded.size(), 50u);
    EXPECT_TRUE(getSoundFX("common/menu_click"));
}

TEST_F(StartUpTest, WithoutAnAudioDeviceTheSplashStillEnds) {
    audio.startSucceeds = false;
    settingsFileHolds(R"({"lang": "it", "last_version_number": "1.1.0"})");
    runStartUpSequence();
    EXPECT_TRUE(config().audioDisabled);
    EXPECT_GE(lineOf("Error initializing Vorb audio, disabling the audio for the whole session"),
              0);
    ASSERT_TRUE(runToVillage());
    EXPECT_TRUE(linesStartingWith("Loaded Sound ").empty());
    EXPECT_GE(lineOf("Error Loading Sound common/menu_click"), 0);
    EXPECT_GE(lineOf("Error Loading Music common/village_1"), 0);
    EXPECT_TRUE(audio.sounds.empty());
}

TEST_F(StartUpTest, AnUpdateShowsTheReleaseNotesBeforeTheVillage) {
    settingsFileHolds(R"({"lang": "en", "last_version_number": "1.0.0"})");
    runStartUpSequence();
    EXPECT_EQ(topScene(), "Splash");  // a version was recorded: no popup
    ASSERT_TRUE(runUntil([&] { return topScene() == "LastUpdates"; }, 2000));
    EXPECT_EQ(storedSettings()["last_version_number"], "1.1.0");
    // The entry of 1.0.0 is seen; the one above it is new (red).
    auto first = named<TLText>("version0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->g, 0);
    saveScreen("notes");
    key(SDLK_ESCAPE);
    EXPECT_TRUE(villageShown());
    EXPECT_FALSE(ScenesManager::registry().scenes.count("LastUpdates"));
}

TEST_F(StartUpTest, TheSameVersionGoesStraightToTheVillage) {
    settingsFileHolds(R"({"lang": "en", "last_version_number": "1.1.0"})");
    runStartUpSequence();
    ASSERT_TRUE(runToVillage());
    EXPECT_FALSE(ScenesManager::registry().scenes.count("LastUpdates"));
}

TEST_F(StartUpTest, ACorruptSettingsFileIsAFirstLaunch) {
    settingsFileHolds("{\"lang\": \"de\", \"last_vers");
    runStartUpSequence();
    EXPECT_EQ(topScene(), "PopupLanguageSelect");
    EXPECT_TRUE(std::filesystem::exists(config().savedSettingsFilename + ".corrupt"));
    key(SDLK_ESCAPE);  // back chooses English
    EXPECT_EQ(storedSettings()["lang"], "en");
    EXPECT_EQ(topScene(), "Splash");
}

TEST_F(StartUpTest, AnUnknownLanguageFallsBackToEnglish) {
    settingsFileHolds(R"({"lang": "xx"})");
    runStartUpSequence();
    // A language was chosen, though not one of ours: no popup, English texts.
    EXPECT_EQ(topScene(), "Splash");
    EXPECT_EQ(Lang::code(), "en");
    EXPECT_EQ(textOf("loading"), "Loading");
}

TEST_F(StartUpTest, NoDocumentsFolderYet) {
    setDocumentDirectory(config(), home / "new/cragholm");
    runStartUpSequence();
    tapNamed("btn_pl");
    EXPECT_EQ(loadJSONFile(home / "new/cragholm/settings.json")->value("lang", ""), "pl");
    ASSERT_TRUE(runToVillage());
    // No hero yet: the new-hero options over the hub.
    EXPECT_EQ(topScene(), "PopupGameStyle");
}

TEST_F(StartUpTest, AChestMoveCutShortIsFinishedBeforeTheVillageReadsTheHero) {
    // The last run was killed after writing the record of a move, before
    // either file: the hero had no file of his own yet, nor the chest.
    const std::string id = "20260101120000";
    settingsFileHolds(R"({"lang": "en", "last_version_number": "1.1.0", "hero": ")" + id + "\"}");
    Json hero = *loadJSONFile("tests/fixtures/e2e/campaign/cellar.json");
    hero["saveId"] = id;
    hero["gold"] = 321;
    const Json move = {{"saveId", id},
                       {"hero_before", "none"},
                       {"hero", hero},
                       {"chest_before", "none"},
                       {"chest", {{"gold", 79}}}};
    std::ofstream(config().chestMoveFilename) << move.dump();
    runStartUpSequence();
    ASSERT_TRUE(runToVillage());
    runFrames(10);  // the hero is read from a coroutine
    EXPECT_EQ(topScene(), "Village");
    ASSERT_TRUE(session().hero);
    EXPECT_EQ(session().hero->ent.name, "Brom");
    EXPECT_EQ(session().hero->gold, 321);
    EXPECT_EQ(loadJSONFile(config().heroChestFilename)->value("gold", 0), 79);
    EXPECT_FALSE(std::filesystem::exists(config().chestMoveFilename));
    EXPECT_LT(lineOf("HeroChest> Finished a move cut short in the last run"),
              lineOf("Start-up> low memory"));
}

TEST_F(StartUpTest, TheZoomHudIsShownFromTheLanguagePopupOn) {
    settingsFileHolds(R"({"zoomscreen_hud": 1})");
    runStartUpSequence();
    EXPECT_EQ(scenesOnScreen(true), (std::vector<std::string>{"ZoomLayer", "PopupLanguageSelect"}));
    EXPECT_TRUE(named<TLButton>("btn_zoomON"));
}

TEST_F(StartUpTest, LowMemoryShowsTheSplashTextAloneAndIsStored) {
    settingsFileHolds(R"({"low_memory": 1, "lang": "en", "last_version_number": "1.1.0"})");
    runStartUpSequence();
    EXPECT_TRUE(config().low_memory);
    EXPECT_EQ(storedSettings()["low_memory"], 1);
    EXPECT_FALSE(findNamed("splash"));
    EXPECT_TRUE(findNamed("loading"));
}

TEST_F(StartUpTest, SplashPicturesByScreenShape) {
    Config c = config();
    const std::pair<const char*, const char*> shapes[] = {{"16:9", "splash_pc.jpg"},
                                                          {"8:5", "splash85_pc.jpg"},
                                                          {"4:3", "splash43_pc.jpg"},
                                                          {"5:4", "splash54_pc.jpg"},
                                                          {"xwide", "splashxwide_pc.jpg"}};
    for (const auto& [ratio, file] : shapes) {
        c.sceneSize = desktopSceneSize(ratio, 2560);
        EXPECT_EQ(splashPicture(c).file, file) << ratio;
        EXPECT_TRUE(std::filesystem::exists(UIUtils::commonPath(file))) << file;
    }
    config().isSteam = false;
    config().isIPad = true;
    EXPECT_EQ(splashPicture(config()).file, "splash_ipad.jpg");
    config().isIPad = false;
    EXPECT_EQ(splashPicture(config()).file, "splash.jpg");
}

TEST_F(StartUpTest, BackOnTheVillageOpensTheExitPromptAndEnterQuits) {
    settingsFileHolds(R"({"lang": "en", "last_version_number": "1.1.0"})");
    runStartUpSequence();
    ASSERT_TRUE(runToVillage());
    createAHero();
    key(SDLK_ESCAPE);
    EXPECT_TRUE(session().gamePaused());
    EXPECT_EQ(textOf("title"), "Quit Game");
    saveScreen("exit");
    EXPECT_FALSE(loop.quitting());
    key(SDLK_RETURN);
    EXPECT_TRUE(loop.quitting());
}

TEST_F(StartUpTest, ClosingTheWindowWhileAHeroIsWrittenLeavesTheFileWhole) {
    settingsFileHolds(R"({"lang": "en", "last_version_number": "1.1.0"})");
    runStartUpSequence();
    ASSERT_TRUE(runToVillage());
    auto hero = std::make_shared<Hero>();
    hero->ent.entityClass = "Hero";
    hero->ent.entityId = "common/knight";
    hero->ent.classId = "knight";
    const std::string file = home / "hero.json";
    hero->saveToFile(file, [](std::shared_ptr<Hero>, bool) {});
    ASSERT_EQ(PendingWrites::count(), 1u);
    // The window's close button.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    runFrames(1);
    EXPECT_TRUE(loop.quitting());
    // What the program does once its loop has ended.
    EXPECT_TRUE(UIUtils::finishPendingWrites());
    auto saved = loadJSONFile(file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->is_object() && !saved->empty());
    EXPECT_EQ(PendingWrites::count(), 0u);
}

TEST_F(StartUpTest, SplashGolden) {
    settingsFileHolds(R"({"lang": "en", "last_version_number": "1.1.0"})");
    runStartUpSequence();
    EXPECT_TRUE(matchesGolden({820, 610, 600, 150}, "splash_loading.png"));
}

}  // namespace
}  // namespace cragholm

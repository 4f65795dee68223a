/*
 * Checks the audio layer with fake sounds and musics that record volume, plays and state. Loaded
 * handles are registered in config().sounds and config().musics under "package/name", and lookups
 * complete a short name to such a key. config().activeMusics holds a separate mark per music,
 * playing or paused, which can differ from what the fake is really doing while the music setting
 * is off. Loading needs a successful startAudio first; after a failed one everything stays silent
 * for the session. The loader tests fill the registries from folders, musics at once and sounds
 * one step at a time.
 */
#include <gtest/gtest.h>

#include "core/analytics_events.hpp"
#include "core/config.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

using State = test::FakeMusic::State;

// Starts audio and prepares two sounds and two musics. Both musics loop, but b is left out of the
// registry, so tests reach it through its handle.
class SoundRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the loads, which give empty handles once audio is disabled. A failed
        // assertion here makes the framework skip the test body.
        ASSERT_TRUE(startAudio());
        config().sounds["common/menu_click"] = loadSoundFXForFile("menu_click.ogg");
        config().sounds["dungeonpack/door"] = loadSoundFXForFile("door.ogg");
        a = loadMusicForFile("a.ogg", true);
        b = loadMusicForFile("b.ogg", true);
        config().musics["common/village_1"] = a;
    }
    // Both helpers follow the looked-up pointer unchecked, so the file must have been loaded
    // earlier in the test.
    test::FakeSound& sound(const char* file) { return *host.audio.sound(file); }
    test::FakeMusic& music(const char* file) { return *host.audio.music(file); }

    test::HostFixture host;
    Music a, b;
};

TEST_F(SoundRegistry, StartUsesTheDesktopDefaultsOrTheOverrides) {
    ASSERT_EQ(host.audio.starts.size(), 1u);
    EXPECT_EQ(host.audio.starts[0].frequency, 96000);
    EXPECT_EQ(host.audio.starts[0].bufferSize, 16384);
    config().vorb_freq = 44100;
    // Zero counts as no override: the frequency becomes 44100 while the buffer keeps its default
    // of 16384.
    config().vorb_sampling = 0;
    startAudio();
    EXPECT_EQ(host.audio.starts[1].frequency, 44100);
    EXPECT_EQ(host.audio.starts[1].bufferSize, 16384);
    config().isDevice = true;
    startAudio();
    // On a phone neither figure is passed on, although the override of 44100 is still in the
    // configuration.
    EXPECT_FALSE(host.audio.starts[2].frequency);
    EXPECT_FALSE(host.audio.starts[2].bufferSize);
    config().isDevice = false;
    // Starting the audio leaves nothing to run every frame.
    EXPECT_EQ(host.scheduler.size(), 0u);
}

TEST_F(SoundRegistry, LoadedAtTheFixedVolumes) {
    EXPECT_EQ(sound("door.ogg").vol, 0.3);
    EXPECT_EQ(music("a.ogg").vol, 0.15);
    EXPECT_TRUE(music("a.ogg").loops);
    EXPECT_FALSE(loadSoundFXForFile(""));
    EXPECT_FALSE(loadMusicForFile("", false));
    host.audio.failing.insert("x.ogg");
    EXPECT_FALSE(loadSoundFXForFile("x.ogg"));
}

TEST_F(SoundRegistry, IdsAreCompletedWithThePackage) {
    playSoundFX("menu_click");
    EXPECT_EQ(sound("menu_click.ogg").plays, 1);
    playSoundFX("door", "dungeonpack");
    // An id that already has a package keeps it, so "other" is ignored and this plays the same
    // sound as the line above, making 2 plays.
    playSoundFX("dungeonpack/door", "other");
    EXPECT_EQ(sound("door.ogg").plays, 2);
    playSoundFX("door");  // common/door: nothing registered
    playSoundFX("");
    EXPECT_EQ(sound("door.ogg").plays, 2);
    EXPECT_EQ(getMusic("village_1"), a);
    EXPECT_FALSE(getMusic("village_1", "other"));
    EXPECT_FALSE(getMusic(""));
}

TEST_F(SoundRegistry, SoundEffectsHonourTheSettingAndResetTheVolume) {
    // Changed directly on the fake, as if something else had altered the volume. Playing has to
    // bring it back to 0.3.
    sound("door.ogg").vol = 0.9;
    playSoundFX(getSoundFX("dungeonpack/door"));
    EXPECT_EQ(sound("door.ogg").vol, 0.3);
    const int sets = sound("door.ogg").volumeSets;
    playSoundFX("dungeonpack/door");
    EXPECT_EQ(sound("door.ogg").volumeSets, sets);  // only when it differs
    settingsSET("sound_fx", 0);
    playSoundFX("dungeonpack/door");
    // Two plays came before the setting went to 0; the third call adds none.
    EXPECT_EQ(sound("door.ogg").plays, 2);
}

TEST_F(SoundRegistry, PlayingTheSameMusicTwiceChangesNothing) {
    playMusic(a, true);
    // The music is already marked as playing, so the second call must not restart it, and plays
    // stays at 1.
    playMusic(a, true);
    EXPECT_EQ(music("a.ogg").plays, 1);
    EXPECT_EQ(musicState(a), MusicState::playing);
}

TEST_F(SoundRegistry, ExclusiveMusicReleasesEveryOtherWhateverItsState) {
    playMusic(a, false);
    pauseMusic(a);
    playMusic(b, false);
    // A paused music still has its mark, so a counts here along with b.
    EXPECT_EQ(config().activeMusics.size(), 2u);
    auto c = loadMusicForFile("c.ogg", true);
    // The true asks for this music alone. Both others lose their mark and are stopped, including
    // a, which was merely paused; one mark is left.
    playMusic(c, true);
    EXPECT_FALSE(musicState(a));
    EXPECT_FALSE(musicState(b));
    EXPECT_EQ(music("a.ogg").state, State::stopped);
    EXPECT_EQ(music("b.ogg").state, State::stopped);
    EXPECT_EQ(music("c.ogg").state, State::playing);
    EXPECT_EQ(config().activeMusics.size(), 1u);
}

TEST_F(SoundRegistry, PauseThenPlayPlaysAgainAndReleaseForgets) {
    playMusic(a, true);
    pauseMusic(a);
    EXPECT_EQ(musicState(a), MusicState::paused);
    EXPECT_EQ(music("a.ogg").state, State::paused);
    playMusic(a, true);
    EXPECT_EQ(music("a.ogg").state, State::playing);
    releaseMusic(a);
    EXPECT_FALSE(musicState(a));
    EXPECT_EQ(music("a.ogg").state, State::stopped);
    // An empty handle is accepted by all three calls, so callers may pass on the result of a
    // failed load.
    pauseMusic(nullptr);
    releaseMusic(nullptr);
    playMusic(nullptr, true);
}

TEST_F(SoundRegistry, MusicMarkedPlayingWithTheSettingOffStartsWhenSwitchedOn) {
    settingsSET("music", 0);
    playMusic(a, true);
    EXPECT_EQ(musicState(a), MusicState::playing);
    // The mark is set though nothing is heard. activateMusic relies on that mark to know what to
    // start when the setting comes on.
    EXPECT_EQ(music("a.ogg").plays, 0);
    activateMusic(1);
    EXPECT_EQ(music("a.ogg").state, State::playing);
    EXPECT_EQ(settingsGET("music"), 1);
}

TEST_F(SoundRegistry, MusicSwitchPausesAllAndResumesOnlyThosePlaying) {
    playMusic(a, false);
    playMusic(b, false);
    pauseMusic(b);
    // Switching off pauses the musics but leaves the marks alone. When it is switched on again, a
    // is marked playing and resumes, while b was paused by the caller and stays so.
    activateMusic(false);
    EXPECT_EQ(music("a.ogg").state, State::paused);
    EXPECT_EQ(music("b.ogg").state, State::paused);
    EXPECT_EQ(musicState(a), MusicState::playing);  // the marks stay
    EXPECT_EQ(settingsGET("music"), 0);
    activateMusic(true);
    EXPECT_EQ(music("a.ogg").state, State::playing);
    EXPECT_EQ(music("b.ogg").state, State::paused);
}

TEST_F(SoundRegistry, SwitchesSendTheDisabledEventOnlyWhenTurnedOff) {
    std::vector<std::string> events;
    // The sender writes into the local vector by reference, so it has to be taken out again before
    // the test returns.
    Analytics::setEventSender(
        [&](const std::string& e, const Json& p) { events.push_back(e + ":" + text(p, "value")); });
    config().isDevice = true;  // events are sent only by the phone apps
    activateSoundFX(0);
    EXPECT_EQ(settingsGET("sound_fx"), 0);
    activateSoundFX(false);
    activateSoundFX(1);
    EXPECT_EQ(settingsGET("sound_fx"), 1);
    activateSoundFX(2);  // anything but true or 1 is off
    EXPECT_EQ(settingsGET("sound_fx"), 0);
    activateMusic(0);
    config().isDevice = false;
    Analytics::setEventSender(nullptr);
    // The calls with 0, false and 2 each send an event, even though the setting was already off at
    // the second; the call with 1 sends none. The fourth event comes from the music switch.
    EXPECT_EQ(events,
              (std::vector<std::string>{"settings.sound:disabled", "settings.sound:disabled",
                                        "settings.sound:disabled", "settings.music:disabled"}));
}

TEST(SoundDisabled, FailedStartLogsDisablesAndEverythingIsQuiet) {
    // Uses the plain fixture, since SoundRegistry insists on a successful start.
    test::HostFixture host;
    host.audio.startSucceeds = false;
    EXPECT_FALSE(startAudio());
    EXPECT_TRUE(config().audioDisabled);
    EXPECT_TRUE(host.log.contains(
        "Error initializing Vorb audio, disabling the audio for the whole session"));
    EXPECT_FALSE(loadSoundFXForFile("a.ogg"));
    EXPECT_FALSE(loadMusicForFile("a.ogg", true));
    EXPECT_TRUE(host.audio.sounds.empty());
    EXPECT_TRUE(host.audio.musics.empty());
    // Even something registered is not looked up or played.
    auto s = std::make_shared<test::FakeSound>("s.ogg");
    config().sounds["common/s"] = s;
    EXPECT_FALSE(getSoundFX("s"));
    playSoundFX(s);
    auto m = std::make_shared<test::FakeMusic>("m.ogg", true);
    playMusic(m, true);
    EXPECT_EQ(s->plays + m->plays, 0);
    EXPECT_TRUE(config().activeMusics.empty());
    // The switches still store their settings.
    activateMusic(0);
    EXPECT_EQ(settingsGET("music"), 0);
    // The loader goes through every file, loading nothing: each one it
    // counts logs its error line.
    test::TempDir res;
    res.write("common/Common/sounds/hit.ogg", "");
    res.write("common/Common/musics/village_1.ogg", "");
    config().resourcesPath = res.path() + "/";
    config().soundResourcesPath = res.path() + "/common/Common/sounds/";
    // No package is named, yet the common files are still gone through.
    GameAudioLoader loader({});
    loader.loadClickAndMusics();
    while (loader.loadNextSound()) {
    }
    EXPECT_TRUE(host.audio.sounds.empty());
    // No menu_click.ogg was written to the folder: the click is tried by its fixed name and not
    // found by listing files.
    EXPECT_TRUE(host.log.contains("Error Loading Sound common/menu_click"));
    EXPECT_TRUE(host.log.contains("Error Loading Sound common/hit"));
    EXPECT_TRUE(host.log.contains("Error Loading Music common/village_1"));
}

TEST(SoundLoading, LoadsMenuClickMusicsThenOneSoundPerStep) {
    test::HostFixture host;
    test::TempDir res;
    res.write("common/Common/sounds/menu_click.ogg", "");
    res.write("common/Common/sounds/hit.ogg", "");
    res.write("common/Common/sounds/readme.txt", "");
    res.write("common/Common/musics/village_1.ogg", "");
    res.write("pack/Common/musics/village_1.ogg", "");
    res.write("pack/Common/musics/dungeon_1.ogg", "");
    res.write("pack/Common/sounds/door.ogg", "");
    res.write("pack/Common/sounds/bad.ogg", "");
    config().resourcesPath = res.path() + "/";
    config().soundResourcesPath = res.path() + "/common/Common/sounds/";
    // The loader passes full paths to the audio port, so the failing entry must be the full path
    // too.
    host.audio.failing.insert(res.path() + "/pack/Common/sounds/bad.ogg");
    ASSERT_TRUE(startAudio());

    GameAudioLoader loader({"pack", "empty", "../evil"});
    loader.loadClickAndMusics();
    // village_1 exists in both packages but is kept under two keys, common/village_1 and
    // pack/village_1; with pack/dungeon_1 that makes 3.
    EXPECT_EQ(config().musics.size(), 3u);
    EXPECT_TRUE(getMusic("pack/dungeon_1"));
    EXPECT_TRUE(getMusic("common/village_1"));
    EXPECT_TRUE(getSoundFX("menu_click"));
    EXPECT_TRUE(host.audio.music(res.path() + "/pack/Common/musics/dungeon_1.ogg")->loops);
    // Just the click so far. The other sounds wait for loadNextSound, so a caller can spread them
    // over several steps.
    EXPECT_EQ(host.audio.sounds.size(), 1u);
    // One file a call: the click again (passed over), hit, the text file
    // (passed over), then the package's two.
    EXPECT_EQ(loader.soundsLeft(), 5u);
    int calls = 0;
    // True means that a file was dealt with, not that a sound was loaded: the click, the text file
    // and the failing bad.ogg count too. A caller that stopped at the first file without a sound
    // would miss the rest.
    while (loader.loadNextSound())
        ++calls;
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(getSoundFX("common/hit"));
    EXPECT_TRUE(getSoundFX("pack/door"));
    EXPECT_FALSE(getSoundFX("pack/bad"));
    EXPECT_FALSE(getSoundFX("common/readme"));
    // menu_click is not loaded twice.
    EXPECT_EQ(host.audio.sounds.size(), 3u);
    EXPECT_TRUE(host.log.contains("Loaded Music pack/dungeon_1"));
    EXPECT_TRUE(host.log.contains("Loaded Sound common/menu_click"));
    EXPECT_TRUE(host.log.contains("Error Loading Sound pack/bad"));
    EXPECT_TRUE(host.log.contains("Loading musics For package pack"));
    EXPECT_TRUE(host.log.contains("Loading sounds For package common"));
    EXPECT_TRUE(host.log.contains("Ignoring package '../evil'"));
    // A package without audio folders is passed over without a message.
    EXPECT_FALSE(host.log.contains("For package empty"));
}

}  // namespace
}  // namespace cragholm

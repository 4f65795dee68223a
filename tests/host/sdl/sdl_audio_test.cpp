#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "host/base/clock.hpp"
#include "host/base/scheduler.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// Ogg Vorbis tones (440 Hz, mono, 44.1 kHz) of one and three seconds, made
// once with libvorbisenc.
const std::string kOne = "tests/fixtures/audio/tone_1s.ogg";
const std::string kThree = "tests/fixtures/audio/tone_3s.ogg";

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The length of the music on the mixer's channel.
double currentLength() {
    return Mix_MusicDuration(nullptr);
}

TEST_F(SdlAudioTest, LoadsNothingBeforeStartOrFromAMissingFile) {
    host::SdlAudio audio;
    EXPECT_FALSE(audio.loadSound(kOne));
    EXPECT_FALSE(audio.loadMusic(kOne, true));
    ASSERT_TRUE(audio.start({44100, 512}));
    EXPECT_TRUE(audio.start({}));  // already open
    EXPECT_FALSE(audio.loadSound("tests/fixtures/audio/missing.ogg"));
    EXPECT_FALSE(audio.loadMusic("tests/fixtures/audio/missing.ogg", false));
    auto sound = audio.loadSound(kOne);
    ASSERT_TRUE(sound);
    sound->setVolume(0.3);
    EXPECT_EQ(sound->volume(), 0.3);
    sound->play();
}

// Sounds are decoded on their first play: loading refuses what is not an
// audio file at all, and a file that only looks like one stays silent.
TEST_F(SdlAudioTest, ASoundThatDoesNotDecodeStaysSilent) {
    host::SdlAudio audio;
    ASSERT_TRUE(audio.start({44100, 512}));
    const auto dir = std::filesystem::temp_directory_path() / "cragholm_sdl_audio_test";
    std::filesystem::create_directories(dir);
    const auto text = (dir / "notes.ogg").string();
    const auto broken = (dir / "broken.ogg").string();
    std::ofstream(text) << "not a sound";
    std::ofstream(broken) << "OggS and then nothing a decoder could use";
    EXPECT_FALSE(audio.loadSound(text));
    auto sound = audio.loadSound(broken);
    ASSERT_TRUE(sound);
    sound->setVolume(0.5);
    sound->play();
    sound->play();
    EXPECT_EQ(sound->volume(), 0.5);
    // A real one still plays after it.
    auto good = audio.loadSound(kOne);
    ASSERT_TRUE(good);
    good->play();
    std::filesystem::remove_all(dir);
}

TEST_F(SdlAudioTest, FailedStartDisablesTheAudioForTheRun) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::HostFixture host;
    host::SdlAudio audio;
    host::ScopedPort<host::Audio> port(audio);
    EXPECT_FALSE(startAudio());
    EXPECT_TRUE(config().audioDisabled);
    EXPECT_TRUE(host.log.contains("Error initializing Vorb audio"));
    EXPECT_FALSE(loadMusicForFile(kOne, true));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SdlAudioTest, OneMusicSoundsAtATimeAndTheDisplacedOneComesBack) {
    host::SdlAudio audio;
    ASSERT_TRUE(audio.start({44100, 512}));
    auto one = audio.loadMusic(kOne, true);
    auto three = audio.loadMusic(kThree, true);
    ASSERT_TRUE(one && three);
    one->play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_NEAR(currentLength(), 1.0, 0.01);
    three->play();
    EXPECT_NEAR(currentLength(), 3.0, 0.01);
    three->pause();  // the set-aside music sounds again
    EXPECT_NEAR(currentLength(), 1.0, 0.01);
    EXPECT_FALSE(Mix_PausedMusic());
    three->play();
    EXPECT_NEAR(currentLength(), 3.0, 0.01);
    three->stop();
    EXPECT_NEAR(currentLength(), 1.0, 0.01);
    one->pause();
    EXPECT_TRUE(Mix_PausedMusic());
    one->play();
    EXPECT_FALSE(Mix_PausedMusic());
    one->stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    // A stopped or released music does not come back.
    one->play();
    three->play();
    one->stop();
    three->stop();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, LoopingMusicRestartsAtItsLengthLessATenth) {
    host::SdlAudio audio;
    ASSERT_TRUE(audio.start({44100, 512}));
    auto music = audio.loadMusic(kOne, true);
    ASSERT_TRUE(music);
    Mix_Music* const current = nullptr;
    music->play();
    // Nothing is looked at every frame: the one timer comes due near the loop point.
    EXPECT_GT(host::scheduler().nextDue(), host::clock().now() + 0.5);
    double highest = 0, previous = 0;
    int wraps = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2300);
    while (std::chrono::steady_clock::now() < until) {
        host::scheduler().update();
        const double p = Mix_GetMusicPosition(current);
        if (p < previous) ++wraps;
        previous = p;
        highest = std::max(highest, p);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(wraps, 1);
    // The restart comes due a tenth of a second before the end; a loaded
    // machine may serve it some milliseconds late, but never near the end
    // (where the mixer's own looping would wrap it).
    EXPECT_LT(highest, 1.0 - 0.05);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, RegistryOverTheMixer) {
    test::HostFixture host;
    host::SdlAudio audio;
    host::ScopedPort<host::Audio> port(audio);
    ASSERT_TRUE(startAudio());
    Music village = loadMusicForFile(kOne, true);
    Music dungeon = loadMusicForFile(kThree, true);
    ASSERT_TRUE(village && dungeon);
    EXPECT_EQ(village->volume(), 0.15);
    playMusic(village, true);
    EXPECT_NEAR(currentLength(), 1.0, 0.01);
    playMusic(dungeon, true);
    EXPECT_NEAR(currentLength(), 3.0, 0.01);
    EXPECT_FALSE(musicState(village));
    releaseMusic(dungeon);
    EXPECT_FALSE(Mix_PlayingMusic());  // the released village stays silent
    playMusic(village, true);
    activateMusic(0);
    EXPECT_TRUE(Mix_PausedMusic());
    activateMusic(1);
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(Mix_PlayingMusic());
    releaseMusic(village);
    config().musics.clear();
    config().activeMusics.clear();
}

}  // namespace
}  // namespace cragholm

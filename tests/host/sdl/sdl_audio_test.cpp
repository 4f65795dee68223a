#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// A mono 16-bit WAV file of a quiet tone, `seconds` long.
std::string toneWav(double seconds, int rate = 22050) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(800 * std::sin(i * 2 * M_PI * 440 / rate))));
    }
    return out;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.write("one.wav", toneWav(1.0));
        dir.write("three.wav", toneWav(3.0));
        dir.write("loop.wav", toneWav(1.0, 44100));
    }
    test::TempDir dir;
};

// The length of the music on the mixer's channel.
double currentLength() {
    return Mix_MusicDuration(nullptr);
}

TEST_F(SdlAudioTest, LoadsNothingBeforeStartOrFromAMissingFile) {
    host::SdlAudio audio;
    EXPECT_FALSE(audio.loadSound(dir / "one.wav"));
    EXPECT_FALSE(audio.loadMusic(dir / "one.wav", true));
    ASSERT_TRUE(audio.start({44100, 512}));
    EXPECT_TRUE(audio.start({}));  // already open
    EXPECT_FALSE(audio.loadSound(dir / "missing.ogg"));
    EXPECT_FALSE(audio.loadMusic(dir / "missing.ogg", false));
    auto sound = audio.loadSound(dir / "one.wav");
    ASSERT_TRUE(sound);
    sound->setVolume(0.3);
    EXPECT_EQ(sound->volume(), 0.3);
    sound->play();
}

TEST_F(SdlAudioTest, FailedStartDisablesTheAudioForTheRun) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::HostFixture host;
    host::SdlAudio audio;
    host::ScopedPort<host::Audio> port(audio);
    EXPECT_FALSE(startAudio());
    EXPECT_TRUE(config().audioDisabled);
    EXPECT_TRUE(host.log.contains("Error initializing Vorb audio"));
    EXPECT_FALSE(loadMusicForFile(dir / "one.wav", true));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SdlAudioTest, OneMusicSoundsAtATimeAndTheDisplacedOneComesBack) {
    host::SdlAudio audio;
    ASSERT_TRUE(audio.start({44100, 512}));
    auto one = audio.loadMusic(dir / "one.wav", true);
    auto three = audio.loadMusic(dir / "three.wav", true);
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
    auto music = audio.loadMusic(dir / "loop.wav", true);
    ASSERT_TRUE(music);
    Mix_Music* const current = nullptr;
    music->play();
    double highest = 0, previous = 0;
    int wraps = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2300);
    while (std::chrono::steady_clock::now() < until) {
        audio.update();
        const double p = Mix_GetMusicPosition(current);
        if (p < previous) ++wraps;
        previous = p;
        highest = std::max(highest, p);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(wraps, 1);
    // The mixer reports the position of each decoded block (about 0.09 s
    // here); the music never gets into its last tenth of a second.
    EXPECT_LT(highest, 1.0 - 0.1);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, RegistryOverTheMixer) {
    test::HostFixture host;
    host::SdlAudio audio;
    host::ScopedPort<host::Audio> port(audio);
    ASSERT_TRUE(startAudio());
    Music village = loadMusicForFile(dir / "one.wav", true);
    Music dungeon = loadMusicForFile(dir / "three.wav", true);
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

#pragma once
// The sound and music registry: every sound effect and music is loaded once
// into config().sounds / config().musics and named afterwards by an audio
// id "<package>/<name>". Playing honours the settings "sound_fx" and
// "music", the fixed volumes, and one exclusive music at a time. With the
// audio disabled for the run, every call is a quiet no-op.
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/json.hpp"

namespace cragholm {

// Opens the audio device: with the device's defaults on a phone, else with
// config().vorb_freq and vorb_sampling (96000 and 16384 when absent or 0).
// On failure logs it and sets config().audioDisabled for the whole run.
// Also starts the per-frame audio work. True when the device is open.
bool startAudio();

// The audio id of `id`: an id without "/" belongs to `package` ("common"
// when empty).
std::string audioId(const std::string& id, const std::string& package = "");

// A new sound effect loaded whole (volume sound_fx_volume), or null when
// audio is disabled, the name is empty or the file cannot be loaded.
SoundFX loadSoundFXForFile(const std::string& file);
// A new streamed music (volume music_volume); a looping one loops from 0 to
// its length less 0.1 s. Null as above.
Music loadMusicForFile(const std::string& file, bool looping);

// The registered sound effect or music of an id; null when audio is
// disabled (sounds), the id is empty or nothing is registered under it.
SoundFX getSoundFX(const std::string& id, const std::string& package = "");
Music getMusic(const std::string& id, const std::string& package = "");

void playSoundFX(const SoundFX& sound);
void playSoundFX(const std::string& id, const std::string& package = "");

// Marks the music "playing" and plays it when the setting "music" is 1;
// exclusive releases every other active music. Nothing when it is already
// marked "playing".
void playMusic(const Music& music, bool exclusive);
void pauseMusic(const Music& music);
// Stops the music and forgets it.
void releaseMusic(const Music& music);
// The mark of a music, or none when it is stopped.
std::optional<MusicState> musicState(const Music& music);

// The switches: true or 1 is on, anything else off. They store the setting
// and, for music, pause or resume the active musics.
void activateSoundFX(const Json& on);
void activateMusic(const Json& on);

// Loads the game's audio at start, a little per call so that the splash
// screen keeps drawing: the first step loads "menu_click" and every music of
// "common" and of each package (looping); each later step loads one sound
// file. A sound already registered is not loaded again; a music loaded again
// under its id replaces the earlier one.
class GameAudioLoader {
  public:
    explicit GameAudioLoader(std::vector<std::string> packages);
    // Does the next piece of work; false once everything is loaded.
    bool step();

  private:
    void loadMusics();
    std::vector<std::string> packages_;  // "common" first
    // A package's header (package set) or one of its sound files (id, file).
    struct Pending {
        std::string package;
        std::string id;
        std::string file;
    };
    std::vector<Pending> pendingSounds_;
    std::size_t next_ = 0;
    bool started_ = false;
};

}  // namespace cragholm

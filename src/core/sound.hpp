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
// screen keeps drawing. loadClickAndMusics() loads "menu_click" first, then
// every music of "common" and of each package (looping; a music loaded
// again under its id replaces the earlier one); each loadNextSound() then
// takes one file of the sounds folders, "common" first: a sound already
// registered is not loaded again, and a file that is not a sound is passed
// over (each still costs its call). A package folder with no files is
// passed over without a message. With the audio disabled every counted
// file logs its error line and nothing is loaded.
class GameAudioLoader {
  public:
    explicit GameAudioLoader(std::vector<std::string> packages);
    void loadClickAndMusics();
    // Takes the next file of the sounds folders; false when none was left.
    bool loadNextSound();
    // Files left in the sounds folders.
    std::size_t soundsLeft() const { return pendingSounds_.size() - next_; }

  private:
    std::vector<std::string> packages_;  // "common" first
    // One file of a sounds folder; `announce` on the first of its package.
    struct Pending {
        std::string package;
        std::string name;  // the file's name
        std::string file;  // its path
        bool announce = false;
    };
    std::vector<Pending> pendingSounds_;
    std::size_t next_ = 0;
};

}  // namespace cragholm

/*
 * Starts the audio device, keeps the registry of loaded sounds and musics, and tracks which musics
 * are marked playing or paused. The shared state lives in config(): startAudio() sets
 * audioDisabled there on failure, and the loading and playing functions check it before touching
 * the device. GameAudioLoader fills the two maps by audio id, the getters look handles up, and the
 * play functions act on those handles. The marks in activeMusics record what is wanted, not what
 * is heard, which lets activateMusic() resume the right musics when the setting is switched back
 * on.
 */
#include "core/sound.hpp"

#include <algorithm>
#include <optional>

#include "core/analytics_events.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/settings.hpp"
#include "host/base/audio.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

constexpr int kDefaultFrequency = 96000;
constexpr int kDefaultBufferSize = 16384;

bool disabled() {
    return config().audioDisabled;
}

bool isOn(const Json& on) {
    return flag(on);
}

auto findActive(const Music& music) {
    auto& active = config().activeMusics;
    return std::find_if(active.begin(), active.end(),
                        [&](const auto& entry) { return entry.first == music; });
}

// Adds an entry only when the music has none, so a music appears at most once in the list and
// findActive() can stop at the first match.
void mark(const Music& music, MusicState state) {
    auto it = findActive(music);
    if (it == config().activeMusics.end()) {
        config().activeMusics.emplace_back(music, state);
    } else {
        it->second = state;
    }
}

}  // namespace

bool startAudio() {
    Config& c = config();
    host::AudioOptions options;
    if (!c.isDevice) {
        // Absent and 0 both select the default, and the dereference is reached only when a nonzero
        // value is present.
        options.frequency = c.vorb_freq.value_or(0) ? *c.vorb_freq : kDefaultFrequency;
        options.bufferSize = c.vorb_sampling.value_or(0) ? *c.vorb_sampling : kDefaultBufferSize;
    }
    if (!host::audio().start(options)) {
        print("Error initializing Vorb audio, disabling the audio for the whole session");
        c.audioDisabled = true;
        return false;
    }
    return true;
}

std::string audioId(const std::string& id, const std::string& package) {
    // With id "click", an empty package gives "common/click" and package "forest" gives
    // "forest/click"; "forest/click" comes back as it is, whatever the package.
    if (id.find('/') != std::string::npos) return id;
    return (package.empty() ? std::string("common") : package) + "/" + id;
}

SoundFX loadSoundFXForFile(const std::string& file) {
    if (disabled() || file.empty()) return nullptr;
    SoundFX sound = host::audio().loadSound(file);
    if (sound) sound->setVolume(config().sound_fx_volume);
    return sound;
}

Music loadMusicForFile(const std::string& file, bool looping) {
    if (disabled() || file.empty()) return nullptr;
    Music music = host::audio().loadMusic(file, looping);
    if (music) music->setVolume(config().music_volume);
    return music;
}

SoundFX getSoundFX(const std::string& id, const std::string& package) {
    if (disabled() || id.empty()) return nullptr;
    auto it = config().sounds.find(audioId(id, package));
    return it == config().sounds.end() ? nullptr : it->second;
}

Music getMusic(const std::string& id, const std::string& package) {
    if (id.empty()) return nullptr;
    auto it = config().musics.find(audioId(id, package));
    return it == config().musics.end() ? nullptr : it->second;
}

void playSoundFX(const SoundFX& sound) {
    if (disabled() || !sound) return;
    // A missing setting reads as null, which is not equal to 1, so it counts as off.
    if (settingsGET(setting_keys::sound_fx) != 1) return;
    // The volume may have changed since the sound was loaded, so it is brought up to date before
    // playing.
    if (sound->volume() != config().sound_fx_volume) sound->setVolume(config().sound_fx_volume);
    sound->play();
}

void playSoundFX(const std::string& id, const std::string& package) {
    if (disabled()) return;
    playSoundFX(getSoundFX(id, package));
}

// The mark is set even while the "music" setting is off, so that activateMusic() can start this
// music later. A music already marked playing returns before the exclusive step, so the other
// musics are then left alone.
void playMusic(const Music& music, bool exclusive) {
    if (disabled() || !music) return;
    if (musicState(music) == MusicState::playing) return;
    mark(music, MusicState::playing);
    if (settingsGET(setting_keys::music) == 1) {
        if (music->volume() != config().music_volume) music->setVolume(config().music_volume);
        music->play();
    }
    if (exclusive) {
        auto& active = config().activeMusics;
        for (auto it = active.begin(); it != active.end();) {
            if (it->first == music) {
                ++it;
                continue;
            }
            // The handle is copied out first because erase() destroys the entry that `it` refers
            // to; the entry is gone from the list by the time stop() runs.
            const Music other = it->first;
            it = active.erase(it);
            other->stop();
        }
    }
}

// Marks the music paused even if it had no entry before. A paused mark keeps activateMusic() from
// resuming it; only another playMusic() turns the mark back to playing.
void pauseMusic(const Music& music) {
    if (disabled() || !music) return;
    music->pause();
    mark(music, MusicState::paused);
}

void releaseMusic(const Music& music) {
    if (disabled() || !music) return;
    music->stop();
    auto it = findActive(music);
    if (it != config().activeMusics.end()) config().activeMusics.erase(it);
}

std::optional<MusicState> musicState(const Music& music) {
    auto it = findActive(music);
    if (it == config().activeMusics.end()) return std::nullopt;
    return it->second;
}

void activateSoundFX(const Json& on) {
    const bool enabled = isOn(on);
    if (!enabled) Analytics::onSettingsChanged("sound", "disabled");
    settingsSET(setting_keys::sound_fx, enabled ? 1 : 0);
}

// Switching off pauses the device playback but leaves the marks alone. With one music marked
// playing and another paused, off and then on restarts just the first.
void activateMusic(const Json& on) {
    const bool enabled = isOn(on);
    if (!enabled) Analytics::onSettingsChanged("music", "disabled");
    settingsSET(setting_keys::music, enabled ? 1 : 0);
    // The setting is stored before this check, so the player's choice is kept even in a run
    // without audio.
    if (disabled()) return;
    // A copy: playing may not change the list, but stay safe if it does.
    const auto active = config().activeMusics;
    for (const auto& [music, state] : active) {
        if (enabled) {
            if (state == MusicState::playing) {
                if (music->volume() != config().music_volume) {
                    music->setVolume(config().music_volume);
                }
                music->play();
            }
        } else {
            music->pause();
        }
    }
}

// ---------------------------------------------------------------------------

namespace {

// The ".ogg" files of a folder, in name order, with their names sans extension.
// The files of a folder (not its sub-folders), in the listing's order.
std::vector<host::DirEntry> folderFiles(const std::string& folder) {
    std::vector<host::DirEntry> out;
    for (auto& e : host::fileSystem().list(folder))
        if (!e.isDirectory) out.push_back(std::move(e));
    return out;
}

// The name without the extension when the file has that extension (the
// text from its last dot, compared as written); none otherwise.
std::optional<std::string> withExtension(const std::string& name, const std::string& ext) {
    // The extension includes its dot: "a.b.ogg" with ".ogg" gives "a.b", while "a.OGG" and "ogg"
    // give none.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.substr(dot) != ext) return std::nullopt;
    return name.substr(0, dot);
}

}  // namespace

GameAudioLoader::GameAudioLoader(std::vector<std::string> packages) {
    packages_.push_back(config().defaultEntityPackage);
    for (auto& p : packages) {
        // The name becomes part of the folder paths built below, so anything but a plain component
        // could lead out of the resources folder.
        if (!isSafePathComponent(p)) {
            print("Audio> Ignoring package '" + p + "': not a plain folder name");
            continue;
        }
        packages_.push_back(std::move(p));
    }
}

// Call this before loadNextSound(): it builds the queue that function consumes. Musics are loaded
// at once, while sounds are only listed here. A second call rebuilds the queue from its start.
void GameAudioLoader::loadClickAndMusics() {
    Config& c = config();
    const std::string menuClick = audioId("menu_click");
    if (auto sound = loadSoundFXForFile(c.soundResourcesPath + "menu_click" + c.soundExt)) {
        c.sounds[menuClick] = sound;
        print("Loaded Sound " + menuClick);
    } else {
        print("Error Loading Sound " + menuClick);
    }
    for (const auto& pkg : packages_) {
        const std::string folder = c.resourcesPath + pkg + "/Common/musics/";
        const auto files = folderFiles(folder);
        if (files.empty()) continue;
        print("Loading musics For package " + pkg);
        for (const auto& e : files) {
            const auto name = withExtension(e.name, c.musicExt);
            if (!name) continue;
            const std::string id = pkg + "/" + *name;
            if (auto m = loadMusicForFile(folder + e.name, true)) {
                c.musics[id] = m;
                print("Loaded Music " + id);
            } else {
                print("Error Loading Music " + id);
            }
        }
    }
    pendingSounds_.clear();
    next_ = 0;
    for (const auto& pkg : packages_) {
        const std::string folder = c.resourcesPath + pkg + "/Common/sounds/";
        // Marks the first listed file of each folder, so the package is announced once, even if
        // that file turns out not to be a sound.
        bool first = true;
        for (const auto& e : folderFiles(folder)) {
            pendingSounds_.push_back({pkg, e.name, folder + e.name, first});
            first = false;
        }
    }
}

bool GameAudioLoader::loadNextSound() {
    if (next_ >= pendingSounds_.size()) return false;
    // The index moves on before anything can return, so a file that is skipped or fails to load is
    // not tried again.
    const Pending& p = pendingSounds_[next_++];
    if (p.announce) print("Loading sounds For package " + p.package);
    const auto name = withExtension(p.name, config().soundExt);
    // True means that a file was taken, not that a sound was loaded; returning false here would
    // end the caller's loop early.
    if (!name) return true;
    const std::string id = p.package + "/" + *name;
    if (config().sounds.count(id)) return true;
    if (auto sound = loadSoundFXForFile(p.file)) {
        config().sounds[id] = sound;
        print("Loaded Sound " + id);
    } else {
        print("Error Loading Sound " + id);
    }
    return true;
}

}  // namespace cragholm

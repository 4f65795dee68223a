#pragma once
// The audio device: sound effects held whole in memory and streamed music.
// No SDL here; the SDL_mixer implementation lives in host/sdl and the game
// installs it at start-up. Without it, the default answers that no audio
// device exists, so the game runs silent.
#include <memory>
#include <optional>
#include <string>

#include "host/base/port.hpp"

namespace cragholm::host {

// One loaded sound effect. Volumes run from 0 to 1.
class SoundEffect {
  public:
    virtual ~SoundEffect() = default;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    // Starts one play-through (several may overlap).
    virtual void play() = 0;
};

// One streamed music. A looping music goes back to its start when it
// reaches its length less 0.1 seconds.
class MusicStream {
  public:
    virtual ~MusicStream() = default;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual bool looping() const = 0;
    // Starts it, or resumes it where it was paused.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops it; the next play starts from the beginning.
    virtual void stop() = 0;
};

// The frequency and buffer size to open the device with; nothing means the
// device's own defaults.
struct AudioOptions {
    std::optional<int> frequency;
    std::optional<int> bufferSize;
};

class Audio {
  public:
    virtual ~Audio() = default;
    // Opens the device; false when it cannot be opened.
    virtual bool start(const AudioOptions& options) = 0;
    // Nothing when the file cannot be loaded or the device is not open.
    virtual std::shared_ptr<SoundEffect> loadSound(const std::string& file) = 0;
    virtual std::shared_ptr<MusicStream> loadMusic(const std::string& file, bool looping) = 0;
};

// The default when no device layer is installed: there is no audio device.
class NoAudio final : public Audio {
  public:
    bool start(const AudioOptions&) override { return false; }
    std::shared_ptr<SoundEffect> loadSound(const std::string&) override { return nullptr; }
    std::shared_ptr<MusicStream> loadMusic(const std::string&, bool) override { return nullptr; }
};

inline Audio& audio() {
    return port<Audio>();
}

}  // namespace cragholm::host

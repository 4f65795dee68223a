#include "host/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/base/scheduler.hpp"

namespace cragholm::host {

namespace {

constexpr double kLoopLead = 0.1;  // a looping music restarts this long before its end
// A looping music restarts when it is this close to that point: its position
// moves in steps, and the step past the point would be heard.
constexpr double kLoopSlack = 0.004;
// The mixer's position moves a buffer at a time: a look that comes a little
// early tries again this much later, and the end of a music that does not
// loop is looked for this long after it is due.
constexpr double kLookAgain = 0.02;
// The share of the time left to a loop point or an end after which it is
// looked at.
constexpr double kEarlyLook = 0.9;
// How often a music of unknown length that does not loop is looked at.
constexpr double kUnknownLengthLook = 0.25;

int mixerVolume(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
}

class SdlMusic;

// Sets the one timer that looks at the music on the channel when it next
// needs it (its loop point or its end); none while nothing plays.
void rearm(const std::shared_ptr<SdlAudio::Device>& device);

}  // namespace

// The open mixer, shared by every chunk and music loaded from it so that it
// closes only after the last of them is freed.
struct SdlAudio::Device {
    bool open = false;
    SdlMusic* current = nullptr;      // the music on the mixer's music channel
    std::vector<SdlMusic*> setAside;  // playing musics a later one displaced, oldest first
    // When the music on the channel is next looked at, and on which timers.
    Scheduler::TimerId look = 0;
    Scheduler* lookTimers = nullptr;

    ~Device() {
        if (!open) return;
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {

// A sound effect is decoded whole on its first play, not when it is
// loaded: the game loads every sound of its data at start-up and plays few
// of them in a session, and decoding is most of what loading costs.
class SdlSound final : public SoundEffect {
  public:
    SdlSound(std::shared_ptr<SdlAudio::Device> d, std::string file)
        : device_(std::move(d)), file_(std::move(file)) {}
    ~SdlSound() override {
        if (chunk_) Mix_FreeChunk(chunk_);
    }
    double volume() const override { return volume_; }
    void setVolume(double v) override {
        volume_ = v;
        if (chunk_) Mix_VolumeChunk(chunk_, mixerVolume(v));
    }
    void play() override {
        if (!decode()) return;
        Mix_PlayChannel(-1, chunk_, 0);
    }

  private:
    // A file that does not decode is tried once and then stays silent.
    bool decode() {
        if (chunk_) return true;
        if (failed_) return false;
        chunk_ = Mix_LoadWAV(file_.c_str());
        if (!chunk_) {
            failed_ = true;
            SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "sound %s does not decode: %s", file_.c_str(),
                        Mix_GetError());
            return false;
        }
        Mix_VolumeChunk(chunk_, mixerVolume(volume_));
        return true;
    }

    std::shared_ptr<SdlAudio::Device> device_;
    std::string file_;
    Mix_Chunk* chunk_ = nullptr;
    bool failed_ = false;
    double volume_ = 1;
};

// Whether the file can be read and opens as a container the mixer decodes
// (Ogg or RIFF wave), checked without decoding it.
bool looksLikeAudio(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    char magic[4] = {};
    const bool read = SDL_RWread(rw, magic, 1, sizeof magic) == sizeof magic;
    SDL_RWclose(rw);
    if (!read) return false;
    const std::string head(magic, sizeof magic);
    return head == "OggS" || head == "RIFF";
}

class SdlMusic final : public MusicStream {
  public:
    enum class State { stopped, playing, paused };

    SdlMusic(std::shared_ptr<SdlAudio::Device> d, Mix_Music* m, bool looping)
        : device_(std::move(d)), music_(m), looping_(looping), length_(Mix_MusicDuration(m)) {}
    ~SdlMusic() override {
        forget();
        if (device_->current == this) {
            Mix_HaltMusic();
            device_->current = nullptr;
        }
        Mix_FreeMusic(music_);
    }

    double volume() const override { return volume_; }
    void setVolume(double v) override {
        volume_ = v;
        if (device_->current == this) Mix_VolumeMusic(mixerVolume(v));
    }
    bool looping() const override { return looping_; }

    void play() override {
        auto& dev = *device_;
        if (dev.current == this) {
            if (state_ == State::paused) {
                Mix_ResumeMusic();
                state_ = State::playing;
            } else if (state_ == State::stopped) {
                startAt(0);
            }
            rearm(device_);
            return;
        }
        if (state_ == State::playing) return;  // set aside: it comes back by itself
        if (SdlMusic* other = dev.current) {
            other->position_ = other->currentPosition();
            if (other->state_ == State::playing) dev.setAside.push_back(other);
            dev.current = nullptr;
        }
        startAt(state_ == State::paused ? position_ : 0);
        rearm(device_);
    }

    void pause() override {
        auto& dev = *device_;
        if (state_ != State::playing) return;
        state_ = State::paused;
        if (dev.current == this) {
            Mix_PauseMusic();
        } else {
            forget();  // it was set aside; it keeps its position
        }
        resumeSetAside();
        rearm(device_);
    }

    void stop() override {
        auto& dev = *device_;
        forget();
        state_ = State::stopped;
        position_ = 0;
        if (dev.current == this) {
            Mix_HaltMusic();
            dev.current = nullptr;
            resumeSetAside();
            rearm(device_);
        }
    }

    // For the music on the channel, when its timer comes due.
    void look() {
        if (state_ != State::playing) return;
        if (!Mix_PlayingMusic()) {
            // A music that does not loop played to its end.
            state_ = State::stopped;
            position_ = 0;
            device_->current = nullptr;
            resumeSetAside();
            return;
        }
        if (looping_ && length_ > kLoopLead &&
            currentPosition() >= length_ - kLoopLead - kLoopSlack) {
            Mix_SetMusicPosition(0);
        }
    }

    State state() const { return state_; }

    // Seconds until look() has something to do: the loop point of a looping
    // music, the end of one that does not loop; none (a negative value)
    // while it does not play or when the mixer's own looping is enough.
    double untilDue() const {
        if (state_ != State::playing) return -1;
        if (looping_) {
            if (length_ <= kLoopLead) return -1;  // the mixer loops it at its end
            return std::max(length_ - kLoopLead - kLoopSlack - currentPosition(), 0.0);
        }
        if (length_ <= 0) return kUnknownLengthLook;
        return std::max(length_ - currentPosition(), 0.0) + kLookAgain;
    }

  private:
    double currentPosition() const {
        const double p = Mix_GetMusicPosition(music_);
        return p > 0 ? p : 0;
    }

    void startAt(double position) {
        auto& dev = *device_;
        Mix_VolumeMusic(mixerVolume(volume_));
        // Looping musics also loop in the mixer, should a frame come late.
        if (Mix_PlayMusic(music_, looping_ ? -1 : 0) != 0) {
            state_ = State::stopped;
            return;
        }
        if (position > 0) Mix_SetMusicPosition(position);
        dev.current = this;
        state_ = State::playing;
    }

    // When the channel is free, the latest music set aside comes back.
    void resumeSetAside() {
        auto& dev = *device_;
        if (dev.current && dev.current->state_ == State::playing) return;
        if (dev.setAside.empty()) return;
        SdlMusic* next = dev.setAside.back();
        dev.setAside.pop_back();
        if (dev.current && dev.current->state_ == State::paused) {
            dev.current->position_ = dev.current->currentPosition();
        }
        dev.current = nullptr;
        next->startAt(next->position_);
    }

    void forget() {
        auto& list = device_->setAside;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

    std::shared_ptr<SdlAudio::Device> device_;
    Mix_Music* music_;
    bool looping_;
    double length_;
    double volume_ = 1;
    double position_ = 0;  // where to resume after being paused or set aside
    State state_ = State::stopped;
};

void rearm(const std::shared_ptr<SdlAudio::Device>& device) {
    auto& dev = *device;
    if (dev.look != 0 && dev.lookTimers == &scheduler()) scheduler().cancel(dev.look);
    dev.look = 0;
    if (!dev.current) return;
    double wait = dev.current->untilDue();
    if (wait < 0) return;
    // The mixer's position follows the device's clock, which may run ahead of
    // ours: look somewhat early, and then again for what is left.
    if (wait > kLookAgain) wait *= kEarlyLook;
    const std::weak_ptr<SdlAudio::Device> weak = device;
    dev.lookTimers = &scheduler();
    dev.look = scheduler().startOwned(weak, wait, [weak] {
        auto d = weak.lock();
        if (!d) return;
        d->look = 0;
        if (d->current) d->current->look();
        rearm(d);
    });
}

}  // namespace

SdlAudio::SdlAudio() : device_(std::make_shared<Device>()) {}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::start(const AudioOptions& options) {
    if (device_->open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Every sound and music of the game is Ogg Vorbis.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const int frequency = options.frequency.value_or(MIX_DEFAULT_FREQUENCY);
    const int buffer = options.bufferSize.value_or(2048);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, buffer) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_->open = true;
    return true;
}

std::shared_ptr<SoundEffect> SdlAudio::loadSound(const std::string& file) {
    if (!device_->open) return nullptr;
    if (!looksLikeAudio(file)) return nullptr;
    return std::make_shared<SdlSound>(device_, file);
}

std::shared_ptr<MusicStream> SdlAudio::loadMusic(const std::string& file, bool looping) {
    if (!device_->open) return nullptr;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) return nullptr;
    return std::make_shared<SdlMusic>(device_, music, looping);
}

}  // namespace cragholm::host

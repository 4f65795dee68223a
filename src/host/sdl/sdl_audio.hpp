#pragma once
// The audio device over SDL2_mixer: sound effects are decoded whole into
// chunks on their first play and mixed on free channels; musics are streamed. The mixer plays
// one streamed music at a time, so starting a music sets aside the one that
// was playing and resumes it, where it was, once the newer one stops or
// pauses: every music the game holds as playing keeps its place. A looping
// music goes back to its start at its length less 0.1 s, and a music that
// does not loop is noticed at its end, by one timer (host::scheduler()) due
// at that moment: nothing about the music is looked at every frame.
#include <memory>

#include "host/base/audio.hpp"

namespace cragholm::host {

class SdlAudio final : public Audio {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the mixer with Vorbis decoding; a second start while open
    // succeeds at once.
    bool start(const AudioOptions& options) override;
    std::shared_ptr<SoundEffect> loadSound(const std::string& file) override;
    std::shared_ptr<MusicStream> loadMusic(const std::string& file, bool looping) override;

    struct Device;

  private:
    std::shared_ptr<Device> device_;
};

}  // namespace cragholm::host

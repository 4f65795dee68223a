/*
 * Supplies the silent device as the audio port's default, built on first use.
 */
#include "host/base/audio.hpp"

namespace cragholm::host {

template <>
Audio& defaultPort<Audio>() {
    static NoAudio none;
    return none;
}

}  // namespace cragholm::host

// Cragholm: the start-up sequence.
#include <SDL.h>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "host/sdl/sdl_audio.hpp"

namespace {

// The engine's own messages (SDL's log) at the configured level.
void applyEngineLogLevel(cragholm::LogLevel level) {
    using cragholm::LogLevel;
    switch (level) {
        case LogLevel::none:
            SDL_LogSetAllPriority(SDL_NUM_LOG_PRIORITIES);  // above every priority: nothing
            break;
        case LogLevel::errors:
            SDL_LogSetAllPriority(SDL_LOG_PRIORITY_ERROR);
            break;
        case LogLevel::warnings:
            SDL_LogSetAllPriority(SDL_LOG_PRIORITY_WARN);
            break;
        case LogLevel::status:
            SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
            break;
    }
}

}  // namespace

int main() {
    using namespace cragholm;
    buildConfig();
    randomSeed();
    applyEngineLogLevel(config().logLevel);
    settingsLOAD();
    config().logToFile = settingsGET("log") == 1;
    if (settingsGET("low_memory") == 1) config().low_memory = true;

    host::SdlAudio audio;
    host::ScopedPort<host::Audio> audioPort(audio);
    startAudio();

    // The text table of the setting "lang" ("en" when it names no table)
    // and the fonts of that language.
    Lang::loadFromSettings();

    print("Cragholm> start-up: no further steps are built yet, exiting");
    return 0;
}

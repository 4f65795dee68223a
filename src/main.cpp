// Cragholm: the start-up sequence.
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "host/sdl/sdl_audio.hpp"

int main() {
    using namespace cragholm;
    buildConfig();
    randomSeed();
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

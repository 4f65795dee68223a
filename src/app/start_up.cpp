#include "app/start_up.hpp"

#include <SDL.h>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "core/temporary_files.hpp"
#include "host/base/environment.hpp"
#include "host/sdl/frame_loop.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_texture_housekeeping.hpp"
#include "tiralon/tl_thread.hpp"
#include "ui/ui_utils.hpp"
#include "village/hero_panel_screens.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// How the window opens: full screen on the desktop, or the size chosen in
// the documents folder's "windowed.txt"; offscreen under the tests.
TLFactoryInit windowChoice() {
    TLFactoryInit how;
    if (auto v = host::environment().variable("CRAGHOLM_TEST"); v && *v == "1")
        how.target = TLFactoryInit::Target::Offscreen;
    if (auto screen = host::environment().screenSize())
        how.platformScreen = std::make_pair(screen->width, screen->height);
    if (!config().isDevice) {
        const std::string file = config().documentDirectory + "/" + kWindowedFile;
        if (auto text = loadTextFile(file)) {
            how.windowed = parseWindowedSize(*text);
            if (!how.windowed)
                print("[WARN] Not a window size \"<w>x<h>\", opening full screen:", file);
        }
    }
    return how;
}

// The engine's own messages (SDL's log) at the configured level.
void applyEngineLogLevel(LogLevel level) {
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

int runGame() {
    buildConfig();
    // What saves killed half-way in earlier runs left behind.
    removeStaleTemporaryFiles();
    session() = Session::startingFrom(config().sessionStart);
    randomSeed();
    applyEngineLogLevel(config().logLevel);
    settingsLOAD();
    config().logToFile = settingsGET(setting_keys::log) == 1;
    if (settingsGET(setting_keys::low_memory) == 1) config().low_memory = true;

    host::SdlAudio audio;
    host::ScopedPort<host::Audio> audioPort(audio);
    TLTextureHousekeeping textureHousekeeping;
    host::ScopedPort<TextureCacheHousekeeping> textureHousekeepingPort(textureHousekeeping);
    startAudio();

    // The text table of the setting "lang" ("en" when it names no table)
    // and the fonts of that language.
    Lang::loadFromSettings();
    installHeroPanelScreens();

    // The window with its viewport, the screen, the main group and the input
    // devices; then the frame loop runs until the window is closed.
    if (!TLFactory::init(windowChoice())) return 1;
    TLMainThread::startMainThread();
    print("Cragholm> window open, design size", TLFactory::width, TLFactory::height);
    host::frameLoop().run();
    // However the loop ended (the window closed, the exit prompt), the
    // player's files being written are finished first.
    UIUtils::finishPendingWrites();
    TLFactory::shutdown();
    print("Cragholm> window closed, exiting");
    return 0;
}

}  // namespace cragholm

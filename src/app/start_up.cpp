#include "app/start_up.hpp"

#include "app/data_folder.hpp"
#include "app/game_wiring.hpp"
#include "app/start_up_sequence.hpp"

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/temporary_files.hpp"
#include "host/base/environment.hpp"
#include "host/base/file_system.hpp"
#include "host/base/process_paths.hpp"
#include "host/sdl/desktop_mode.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/frame_loop.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "host/sdl/window_icon.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_texture_housekeeping.hpp"
#include "tiralon/tl_thread.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// How the window opens: full screen on the desktop, or the size chosen in
// the documents folder's "windowed.txt"; offscreen under the tests.
bool underTests() {
    auto v = host::environment().variable("CRAGHOLM_TEST");
    return v && *v == "1";
}

TLFactoryInit windowChoice() {
    TLFactoryInit how;
    if (underTests()) how.target = TLFactoryInit::Target::Offscreen;
    if (auto screen = host::environment().screenSize()) {
        how.platformScreen = std::make_pair(screen->width, screen->height);
        print("Cragholm> screen", screen->width, screen->height);
    }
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

// The window's icon, shipped with the data.
constexpr const char* kWindowIconFile = "resources/common/Common/icon/cragholm.png";

// Moves into the folder that holds the game's data. Nothing when there is
// none anywhere; otherwise whether it is another folder than the one the
// game was started in.
std::optional<bool> enterDataFolder() {
    const DataFolderClues clues = systemDataFolderClues();
    const DataFolderSearch search = findDataFolder(clues);
    if (auto line = passedOverVariableLine(clues)) print(*line);
    if (!search.found) {
        print(noDataFolderLine(search.looked));
        return std::nullopt;
    }
    const std::string started = host::fileSystem().realPath(clues.workingFolder).value_or("");
    if (*search.found == started) return false;
    if (!host::changeWorkingFolder(*search.found)) {
        print("[ERROR] Start-up> Cannot enter the game's data folder:", *search.found);
        return std::nullopt;
    }
    print("Start-up> Game data from", *search.found);
    return true;
}

}  // namespace

int runGame() {
    // The game's data, wherever it is installed: without it there is no game.
    const auto elsewhere = enterDataFolder();
    if (!elsewhere) return 1;
    // The configuration (the overrides file and the screen's sizes), then
    // the window with its viewport, the screen, the main group and the
    // input devices. The screen is the size the desktop runs at (the kernel's
    // display files only when the video system cannot tell); the tests'
    // offscreen target keeps the size they give.
    if (!underTests()) host::useDesktopDisplayMode();
    buildConfig();
    // An installed data folder is no place for the log.
    if (*elsewhere) config().logFile = config().documentDirectory + "/" + kLogFileName;
    // What saves killed half-way in earlier runs left behind.
    removeStaleTemporaryFiles();
    session() = Session::startingFrom(config().sessionStart);
    host::SdlAudio audio;
    host::ScopedPort<host::Audio> audioPort(audio);
    TLTextureHousekeeping textureHousekeeping;
    host::ScopedPort<TextureCacheHousekeeping> textureHousekeepingPort(textureHousekeeping);
    if (!TLFactory::init(windowChoice())) return 1;
    TLMainThread::startMainThread();
    host::setWindowIcon(host::display().window(), kWindowIconFile);
    print("Cragholm> window open, design size", TLFactory::width, TLFactory::height);

    // The hooks that reach up to the screens (game_wiring.hpp), then the
    // start-up sequence with the splash; the frame loop runs until the
    // window is closed or the player quits.
    installGameScreens();
    runStartUpSequence();
    host::frameLoop().run();
    // A display server that went away ends the loop as a closed window does,
    // with an error.
    const bool displayLost = host::display().lost();
    // However the loop ended (the window closed, the exit prompt, a lost
    // display), the player's files being written are finished first.
    UIUtils::finishPendingWrites();
    TLFactory::shutdown();
    print("Cragholm> window closed, exiting");
    return displayLost ? 1 : 0;
}

}  // namespace cragholm

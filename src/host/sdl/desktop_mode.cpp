#include "host/sdl/desktop_mode.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace cragholm::host {

namespace {

// A driver that draws where nobody sees it, unless the environment chose it.
bool unseenByChance(const char* driver) {
    if (!driver) return true;
    const bool unseen = std::strcmp(driver, "offscreen") == 0 ||
                        std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return unseen && !(wanted && std::strstr(wanted, driver) != nullptr);
}

}  // namespace

std::optional<PixelSize> desktopDisplayMode() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    std::optional<PixelSize> size;
    SDL_DisplayMode mode{};
    if (!unseenByChance(SDL_GetCurrentVideoDriver()) && SDL_GetDesktopDisplayMode(0, &mode) == 0 &&
        mode.w > 0 && mode.h > 0) {
        size = PixelSize{mode.w, mode.h};
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return size;
}

namespace {

// The answer of the last query, kept until the displays change: asking
// starts and stops the video system each time when no window is open. No
// answer is never kept, so that a display that comes up later is seen.
struct KnownDesktopMode {
    std::function<std::optional<PixelSize>()> ask;
    std::optional<PixelSize> size;
};

KnownDesktopMode& knownDesktopMode() {
    static KnownDesktopMode mode;
    return mode;
}

}  // namespace

void useDesktopDisplayMode(std::function<std::optional<PixelSize>()> ask) {
    knownDesktopMode() = {std::move(ask), std::nullopt};
    SystemEnvironment::setDesktopModeQuery([] {
        auto& mode = knownDesktopMode();
        if (!mode.size && mode.ask) mode.size = mode.ask();
        return mode.size;
    });
}

void forgetDesktopDisplayMode() {
    knownDesktopMode().size.reset();
}

}  // namespace cragholm::host

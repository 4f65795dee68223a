#include "host/sdl/display_loss.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace cragholm::host {

namespace {

std::atomic<bool> lost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's fatal I/O error: the connection is gone. Returning hands over to
// the display's exit handler.
int onIOError(::Display*) {
    lost = true;
    return 0;
}

// Called in place of Xlib's exit(): returning leaves the display marked
// dead, so that every later call on it returns at once.
void onIOErrorExit(::Display*, void*) {
    lost = true;
}
#endif

}  // namespace

void watchDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(onIOError);
    XSetIOErrorExitHandler(info.info.x11.display, onIOErrorExit, nullptr);
#else
    (void)window;
#endif
}

bool displayConnectionLost() {
    return lost;
}

}  // namespace cragholm::host

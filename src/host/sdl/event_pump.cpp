#include "host/sdl/event_pump.hpp"

#include "host/sdl/desktop_mode.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/frame_loop.hpp"

namespace cragholm::host {

void SdlEventPump::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Any event (input, the window shown or resized) draws the next frame.
        frameLoop().wake();
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            frameLoop().quit();
            continue;
        }
        // SDL tells of no new resolution on the same display: a window that
        // went to another display, or changed size, asks for the desktop's
        // size again, as does any change of the displays.
        if (e.type == SDL_DISPLAYEVENT ||
            (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                                           e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)))
            forgetDesktopDisplayMode();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            devices_.setWindowSize(e.window.data1, e.window.data2);
            continue;
        }
        devices_.handle(e);
    }
    // A display server that went away ends the game like a closed window.
    if (display().checkLost()) {
        frameLoop().quit();
    }
    devices_.endOfEvents();
}

}  // namespace cragholm::host

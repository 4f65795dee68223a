/*
 * Reads a picture into a temporary surface, gives it to SDL as the window's icon and frees it
 * within the one call.
 */
#include "host/sdl/window_icon.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "host/base/log_sink.hpp"

namespace cragholm::host {

void setWindowIcon(SDL_Window* window, const std::string& picture) {
    if (!window) return;
    SDL_Surface* icon = IMG_Load(picture.c_str());
    if (!icon) {
        logSink().write("[WARN] cannot load the window icon " + picture + ": " + IMG_GetError() +
                        "\n");
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL has copied the picture by now, so nothing still needs the surface.
    SDL_FreeSurface(icon);
}

}  // namespace cragholm::host

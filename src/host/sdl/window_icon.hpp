#pragma once
// The picture a desktop shows for the game's window.
#include <string>

struct SDL_Window;

namespace cragholm::host {

// Sets the window's icon from a picture file; a missing or unreadable file
// (or no window) leaves the desktop's own icon, with a log line for the file.
void setWindowIcon(SDL_Window* window, const std::string& picture);

}  // namespace cragholm::host

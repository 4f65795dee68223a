#pragma once
// The size of the desktop the game's window goes full screen on.
#include <optional>

#include "host/base/environment.hpp"

namespace cragholm::host {

// The current mode of the first display, as the video system tells it: the
// size the desktop runs at now, whatever mode the monitor prefers. None when
// the video system cannot start, answers nothing, or runs on a driver that
// shows nothing on a screen (offscreen, dummy) that nobody asked for.
std::optional<PixelSize> desktopDisplayMode();

// Makes the desktop environment take its screen size from
// desktopDisplayMode(), with the kernel's display files as the fallback.
void useDesktopDisplayMode();

}  // namespace cragholm::host

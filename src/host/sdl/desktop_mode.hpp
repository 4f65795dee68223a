#pragma once
// The size of the desktop the game's window goes full screen on.
#include <functional>
#include <optional>

#include "host/base/environment.hpp"

namespace cragholm::host {

// The current mode of the first display, as the video system tells it: the
// size the desktop runs at now, whatever mode the monitor prefers. None when
// the video system cannot start, answers nothing, or runs on a driver that
// shows nothing on a screen (offscreen, dummy) that nobody asked for.
std::optional<PixelSize> desktopDisplayMode();

// Makes the desktop environment take its screen size from `ask` (by
// default desktopDisplayMode()), with the kernel's display files as the
// fallback. A size found is kept until forgetDesktopDisplayMode(); no
// answer is asked for again the next time.
void useDesktopDisplayMode(std::function<std::optional<PixelSize>()> ask = [] {
    return desktopDisplayMode();
});

// The displays changed (one was connected, removed or turned), the window
// went to another display, or its display's size changed: the next screen
// size asks again.
void forgetDesktopDisplayMode();

}  // namespace cragholm::host

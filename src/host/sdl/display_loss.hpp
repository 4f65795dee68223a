#pragma once
// Losing the display server under a running game (a logout, a crashed X
// server). Xlib's answer to a dead connection is to end the process through
// exit(), whose handlers would then call into SDL on the dead connection and
// hang. Watching a window's connection turns that into a flag instead: Xlib
// calls return at once from then on, and the frame loop ends the game
// through its normal shutdown.
struct SDL_Window;

namespace cragholm::host {

// Watches the connection of the window's display (X11 only; other video
// drivers report a lost display as a quit event of their own).
void watchDisplayConnection(SDL_Window* window);
// Whether the connection of a watched display (or of any X display, once a
// window is watched) has been lost.
bool displayConnectionLost();

}  // namespace cragholm::host

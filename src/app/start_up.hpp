#pragma once
// The start-up sequence: the configuration, the random generator, the
// settings, audio, the language table and the window; then the frame loop
// until the window is closed.

namespace cragholm {

// Runs the game; the process's exit code.
int runGame();

}  // namespace cragholm

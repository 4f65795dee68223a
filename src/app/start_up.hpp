#pragma once
// The program: the configuration and the window, the start-up sequence
// (start_up_sequence.hpp), then the frame loop until the window is closed
// or the player quits, and the player's files being written finished.

namespace cragholm {

// Runs the game; the process's exit code.
int runGame();

}  // namespace cragholm

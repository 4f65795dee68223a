#pragma once
// The splash screen of the start-up: the game's picture for the screen's
// shape and "Loading", on black, while a coroutine started 0.5 s later
// loads the click sound, every music and then every sound of the common
// package and of each campaign package, one sound a frame so that the
// splash keeps drawing. When the last sound is loaded the splash closes and
// `whenLoaded` runs.
#include <functional>
#include <string>
#include <vector>

#include "core/config.hpp"

namespace cragholm {

// The splash picture of the common resources for this platform and screen
// shape, and its left edge.
struct SplashPicture {
    std::string file;
    double left = 0;
};
SplashPicture splashPicture(const Config& c);

// Shows the splash and loads the audio of `packages` (after "common").
void showSplashAndLoadAudio(std::vector<std::string> packages, std::function<void()> whenLoaded);

}  // namespace cragholm

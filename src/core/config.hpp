#pragma once
#include <string>

namespace cragholm {

// The one global configuration record of the game, built at start.
// Every part reads it directly; only its run-time slots change later.
struct Config {
    // Platform flags.
    bool isDevice = false;  // running as a phone app (never on this desktop build)
    bool isSteam = false;   // the desktop store build (config-overrides sets it)

    // Set by the start-up sequence from the setting "log": append every log
    // line to "log.txt" in the working folder.
    bool logToFile = false;
};

// The game's configuration record.
Config& config();

}  // namespace cragholm

#pragma once
// The start-up sequence, once the configuration is built and the window is
// open: every service comes up in a fixed order, each step logged as
// "Start-up> <step>":
//    seed the random generator; the engine's log level; the settings; the
//    log file and low-memory switches; the analytics session; the clear
//    colour; audio; the mods; the tuning values; the loot tables; the entity
//    classes and every definition's header; the player's statistics; the
//    language and its fonts; the input hooks (back, Esc, Enter, keys) and
//    the code command's toasts; the zoom HUD; storing low-memory mode; the
//    memory tracking;
// then, on the very first launch in English, the language popup; then the
// splash while the audio loads, one sound a frame; then the release notes
// when the version changed since the last launch, and the village.
#include <string>
#include <vector>

namespace cragholm {

// Runs the steps up to the splash (or the language popup); the rest
// follows from the frame loop.
void runStartUpSequence();

// The names of the steps, in the order they run.
const std::vector<std::string>& startUpStepNames();

// What follows the loading of the audio: the release notes of the versions
// since the last one seen (when the recorded version differs from the
// running one and is not empty), then the village; or the village at once.
void finishStartUp();

}  // namespace cragholm

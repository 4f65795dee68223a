#pragma once
// The release notes: the changes of every published version for the
// platform the game runs on, newest first, on a page the player scrolls.
// The versions listed before the one the player saw last are new: their
// headers are red, the others yellow.
#include <functional>
#include <string>

namespace cragholm {

// Builds and shows the screen for a player who last saw
// `lastVersionNumber`; `onSceneCompleted` (optional) runs once when it
// closes.
void loadLastUpdatesScene(const std::string& lastVersionNumber,
                          std::function<void()> onSceneCompleted = {});

// The release-notes list of this platform: "iphone" in the iOS app,
// "desktop" on the desktop store build, else "android".
std::string releaseNotesPlatform();

}  // namespace cragholm

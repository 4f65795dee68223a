/*
 * Checks a window size against the screen and stores the choice through the presence or absence of
 * one file.
 */
#include "village/settings/window_sizes.hpp"

#include "core/config.hpp"
#include "core/log.hpp"
#include "host/base/environment.hpp"
#include "host/base/file_system.hpp"
#include "tiralon/tl_factory_layout.hpp"

namespace cragholm {

bool windowSizeFitsScreen(std::string_view size) {
    if (size == kFullScreen) return true;
    const auto wh = parseWindowedSize(std::string(size));
    if (!wh) return false;
    const auto screen = host::environment().screenSize();
    // With no screen size reported nothing can be ruled out, so the size passes.
    if (!screen) return true;
    return wh->first <= screen->width && wh->second <= screen->height;
}

bool setWindowedResolution(std::string_view size) {
    auto& files = host::fileSystem();
    // The bare name is relative to the working folder. Failing to remove that copy does not change
    // the result, which depends only on the documents file.
    if (files.exists(kWindowedFile)) files.remove(kWindowedFile);
    const std::string file = config().documentDirectory + "/" + kWindowedFile;
    if (size == kFullScreen) {
        if (!files.exists(file) || files.remove(file)) return true;
        print("[WARN] Settings> Could not delete", file);
        return false;
    }
    if (files.writeAtomic(file, std::string(size))) return true;
    print("[WARN] Settings> Could not write", file);
    return false;
}

}  // namespace cragholm

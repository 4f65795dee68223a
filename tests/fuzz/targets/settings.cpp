// The settings file: whatever it holds, loading never fails, and what was
// loaded is saved and loaded back unchanged.
#include "core/settings.hpp"
#include "core/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(settings) {
    test::HostFixture host;
    fuzz::writeFile(config().savedSettingsFilename, fuzz::text(data, size));
    settingsLOAD();
    const Json loaded = config().settings;
    for (const char* key : {"lang", "music", "sound", "log", "UDID", "no_such_key"})
        (void)settingsGET(key);
    fuzz::check(settingsSAVE(), "the settings could not be saved");
    config().settings = Config::defaultSettings();
    config().settingsLoaded = false;
    settingsLOAD();
    fuzz::check(config().settings == loaded, "saved settings load back changed");
}

}  // namespace cragholm

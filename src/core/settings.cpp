#include "core/settings.hpp"

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "host/base/environment.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

// The device id is a secret: it never shows in the log in the clear.
const char* const kDeviceIdKey = setting_keys::UDID;
// The code command remembers each used code under this prefix followed by
// the text the player typed; the typed text is a secret too.
const std::string kCodeKeyPrefix = setting_keys::cheat_prefix;
const char* const kMasked = "****";

std::string shownValue(const std::string& key, const Json& value) {
    if (key == kDeviceIdKey && !empty(value)) return kMasked;
    return valueText(value);
}

std::string shownKey(const std::string& key) {
    if (key.size() > kCodeKeyPrefix.size() &&
        key.compare(0, kCodeKeyPrefix.size(), kCodeKeyPrefix) == 0) {
        return kCodeKeyPrefix + kMasked;
    }
    return key;
}

std::string makeDeviceId() {
    auto& env = host::environment();
    std::string id = env.deviceId().value_or("");
    if (id.empty()) id = env.openDeviceId().value_or("");
    if (id.empty()) id = "gen-" + config().environment.appId + "-" + env.newGuid();
    return id;
}

// A member of the file as a setting: numbers and texts as they are, true as
// 1; anything else (false, records, lists) is not a setting.
std::optional<Json> settingValue(const Json& v) {
    if (v.is_number() || v.is_string()) return v;
    if (v.is_boolean() && v.get<bool>()) return Json(1);
    return std::nullopt;
}

// Moves a settings file that cannot be used aside, so that the next save
// does not overwrite the player's file; the defaults carry on.
void keepAside(const std::string& file, const std::string& why) {
    keepFileAside(file, "Settings", why, "using the default settings");
}

}  // namespace

Json settingsGET(const std::string& key) {
    if (key.empty()) return Json();
    settingsLOAD();
    return member(config().settings, key.c_str());
}

void settingsSET(const std::string& key, const Json& value, bool noCommit) {
    if (key.empty() || value.is_null()) return;
    Json stored = value;
    if (stored.is_boolean()) stored = stored.get<bool>() ? 1 : 0;
    if (!stored.is_number() && !stored.is_string()) {
        print("Settings> Ignoring " + shownKey(key) + ": a setting holds a number or a text");
        return;
    }
    settingsLOAD();
    Json& settings = config().settings;
    const Json old = settings.contains(key) ? settings[key] : Json("");
    settings[key] = stored;
    print("Change Settings " + shownKey(key) + "=" + shownValue(key, stored) + " (was " +
          shownValue(key, old) + ")");
    if (!noCommit && stored != old) settingsSAVE();
}

bool settingsSAVE() {
    const std::string& file = config().savedSettingsFilename;
    bool ok = false;
    if (file.empty()) {
        // The write would make its temporary file in the working folder.
        print("Settings> Not saved: no settings file name");
    } else {
        ok = writeJSONFile(file, config().settings);
    }
    print("Saved Settings, success?", ok);
    return ok;
}

void settingsLOAD() {
    Config& c = config();
    if (c.settingsLoaded) return;
    // Set first: the device id below goes through settingsSET.
    c.settingsLoaded = true;

    auto& fs = host::fileSystem();
    const std::string& file = c.savedSettingsFilename;
    if (auto text = fs.readFile(file)) {
        std::string why;
        auto decoded = parseJSON(*text, &why);
        if (decoded && decoded->is_object()) {
            for (auto it = decoded->begin(); it != decoded->end(); ++it) {
                const Json& v = it.value();
                if (!(v.is_number() && v.get<double>() == 0) && empty(v)) continue;
                auto value = settingValue(v);
                if (!value) {
                    print("Settings> Ignoring setting " + shownKey(it.key()) +
                          ": not a number or a text");
                    continue;
                }
                c.settings[it.key()] = *value;
                print("Loading Setting: " + shownKey(it.key()) + "=" +
                      shownValue(it.key(), *value));
            }
        } else {
            keepAside(file, decoded ? std::string("not a JSON object") : why);
        }
    } else if (fs.exists(file)) {
        // The next save would replace it: keep it first.
        keepAside(file, "it cannot be read");
    }

    if (empty(member(c.settings, kDeviceIdKey))) settingsSET(kDeviceIdKey, makeDeviceId());
}

}  // namespace cragholm

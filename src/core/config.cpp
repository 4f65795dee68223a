#include "core/config.hpp"

#include "core/config_log.hpp"
#include "core/config_overrides.hpp"
#include "core/files.hpp"
#include "core/log.hpp"
#include "core/screen_layout.hpp"
#include "core/setting_keys.hpp"
#include "host/base/environment.hpp"
#include "host/base/file_system.hpp"
#include "host/base/process_paths.hpp"
#include "host/base/store_services.hpp"

namespace cragholm {

Config& config() {
    static Config instance;
    return instance;
}

Json Config::defaultSettings() {
    using namespace setting_keys;
    return Json{
        {sound_fx, 1},          {music, 1},
        {lang, "en"},           {hero, ""},
        {read_tutorial, 0},     {UDID, ""},
        {bloodsplat, 1},        {dungeon_bg, 1},
        {monsters_name, 0},     {turnbased_fight, 1},
        {fight_show_stats, 1},  {store_filter_canuse, 1},
        {turnbased_dungeon, 0}, {last_version_number, ""},
        {no_combine_fights, 0},
    };
}

// ---------------------------------------------------------------------------
// Building the record.

namespace {

// A folder that cannot be made is logged; reading and writing in it then
// fail where they happen.
void makeFolder(const std::string& folder) {
    if (!host::fileSystem().makeDirs(folder)) print(config_log::kCannotMakeFolder, folder);
}

}  // namespace

void setDocumentDirectory(Config& c, const std::string& folder) {
    c.documentDirectory = folder;
    makeFolder(folder);
    if (!c.isDevice) {
        c.modsDirectory = folder + "/mods/";
        makeFolder(*c.modsDirectory);
    } else {
        c.modsDirectory.reset();
    }
    c.quicksaveFilename = folder + "/quicksave.json";
    c.savedSettingsFilename = folder + "/settings.json";
    c.heroChestFilename = folder + "/heroes_chest.json";
    c.chestMoveFilename = folder + "/heroes_chest_move.json";
    c.playerStatsFilename = folder + "/player_stats.json";
    c.savedHeroesFolder = folder + "/heroes/";
    makeFolder(c.savedHeroesFolder);
}

namespace {

// When the platform knows no screen at all (a machine without a display).
constexpr host::PixelSize kFallbackScreen{1920, 1080};

// The variables that name the documents folder.
constexpr const char* kFolderVariables[] = {"CRAGHOLM_HOME", "XDG_DATA_HOME", "HOME"};

// The platform's documents folder as an absolute path. A relative one (none
// of the variables that name it is set, or one names a relative folder) is
// made and resolved against the working folder; when no variable is set at
// all the log says where the player's files go, since nobody would look
// for them there.
std::string documentsFolder(host::Environment& env) {
    std::string folder = env.documentsDir();
    if (folder.empty() || folder.front() == '/') return folder;
    // Relative to where the game was started, not to its data folder.
    if (auto started = host::startingFolderAfterMove()) folder = *started + "/" + folder;
    auto& fs = host::fileSystem();
    fs.makeDirs(folder);
    if (auto real = fs.realPath(folder)) folder = *real;
    bool named = false;
    for (const char* name : kFolderVariables)
        if (auto value = env.variable(name); value && !value->empty()) named = true;
    if (!named) print(config_log::kDocumentsInWorkingFolder, folder);
    return folder;
}

}  // namespace

void buildConfig() {
    auto& env = host::environment();
    Config c;

    c.isIPad = env.deviceModel().value_or("").find("iPad") != std::string::npos;
    c.isDevice = env.isPhoneApp();

    // The platform's documents folder already names the game's own
    // sub-folder on the desktop.
    setDocumentDirectory(c, documentsFolder(env));
    if (!c.isDevice) {
        auto& store = host::storeServices();
        if (store.available()) {
            if (auto folder = store.modsFolder(); folder && !folder->empty()) {
                c.modsDirectorySteam = *folder + "/";
            }
        }
    }

    c.environment.appId = env.appId().value_or("test.Cragholm");
    c.environment.appDisplayName = env.appDisplayName().value_or("test.Cragholm");
    c.environment.osBrand = env.osBrand().value_or("Windows");
    c.environment.osVersion = env.osVersion().value_or("7.0");
    c.environment.deviceModel = env.deviceModel().value_or("");
    const auto platformVersion = env.appVersion();
    c.environment.appVersion = platformVersion.value_or("");

    if (auto text = loadTextFile(kConfigOverridesFile)) {
        std::string why;
        auto overrides = parseJSON(*text, &why);
        if (!overrides) {
            print(std::string(config_log::kIgnoringFile) + why);
        } else if (!overrides->is_object()) {
            print(config_log::kNotAnObject);
        } else {
            applyConfigOverrides(c, *overrides);
        }
    }

    if (c.isSteam) {
        if (!platformVersion) {
            c.environment.appVersion = loadTextFile(kVersionFile).value_or("1.0");
        }
        c.isWindows = c.environment.osBrand == "Windows";
        c.isMac = c.environment.osBrand == "OSX";
        c.isLinux = c.environment.osBrand == "Linux";
    }

    auto screen = env.screenSize();
    if (!screen) screen = env.screenResolution();
    if (!screen) screen = kFallbackScreen;
    ScreenInput in;
    in.isIPad = c.isIPad;
    in.isDevice = c.isDevice;
    in.isSteam = c.isSteam;
    in.isDev = c.isDev;
    in.isIpadKey = c.isIpad.value_or(false);
    in.width = screen->width;
    in.height = screen->height;
    const ScreenLayout layout = computeScreenLayout(in);
    c.isDev = layout.isDev;
    c.sceneSize = layout.sceneSize;
    c.screenSize = layout.screenSize;
    c.sizes[c.device] = layout.sizes;
    c.graphicsDesign = layout.graphicsDesign;
    c.combinedDungeonScreen = layout.combinedDungeonScreen;
    if (layout.fitLog) {
        print(config_log::kScreenFitted, layout.fitLog->first, layout.fitLog->second);
    }

    config() = std::move(c);
}

}  // namespace cragholm

#pragma once
// The one global configuration record of the game. buildConfig() fills it
// at start (platform flags, folders, screen and scene sizes, the overrides
// file); everything else reads it directly. After start-up only
// settingsLoaded, logToFile, low_memory, audioDisabled, GodMode, the audio
// registries and the settings (through the settings store only) change. The
// state of a running game is the Session of the world layer.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "core/screen_layout.hpp"
#include "core/session_start.hpp"
#include "host/base/audio.hpp"

namespace cragholm {

struct MiscValues;  // the game-wide tuning values (entities/registry/misc_values.hpp)

struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// The engine log's level.
enum class LogLevel { none, errors, warnings, status };

// Options of the memory tracking (false when absent).
struct TrackMemoryUsage {
    bool objects_count = false;
    bool leaks = false;
    bool histogram = false;
};

// Analytics service credentials and hosts: deployment settings, empty in
// the program (a client without them stays quiet).
struct ApsalarKeys {
    std::string apiKey;
    std::string secret;
    // The event service's host ("name" or "name:port"), reached over https.
    std::string host;
};
struct SogamoKeys {
    std::string android;
    std::string ios;
    std::string ipad;
    // The player service's authentication hosts of its "test" and "live"
    // modes, reached over https.
    std::string testHost;
    std::string liveHost;
};

// The platform's own values, with the ones it does not report filled in.
// The defaults stand for what a platform does not report.
struct PlatformInfo {
    std::string appId = "test.Cragholm";
    std::string appDisplayName = "test.Cragholm";
    std::string appVersion;
    std::string osBrand = "Windows";
    std::string osVersion = "7.0";
    std::string deviceModel;
};

enum class MusicState { playing, paused };
using SoundFX = std::shared_ptr<host::SoundEffect>;
using Music = std::shared_ptr<host::MusicStream>;

struct Config {
    // Platform flags.
    bool isIPad = false;
    bool isDevice = false;  // running as a phone app (never on this desktop build)
    bool isSteam = false;   // the desktop store build (config-overrides sets it)
    bool isDev = false;     // developer run
    bool audioDisabled = false;
    bool low_memory = false;
    bool landscape = false;
    bool stretch = false;
    bool isWindows = false;
    bool isMac = false;
    bool isLinux = false;
    std::string device = "device";
    std::string windowName = "Cragholm";
    LogLevel logLevel = LogLevel::errors;
    bool restore_quicksave = true;
    bool canQuicksave = true;
    std::optional<TrackMemoryUsage> trackMemoryUsage;
    bool GodMode = false;

    // Folders and save files (absolute; filled by buildConfig).
    std::string documentDirectory;
    std::optional<std::string> modsDirectory;       // ends with "/"; desktop only
    std::optional<std::string> modsDirectorySteam;  // ends with "/"; when the store has one
    std::string quicksaveFilename;
    std::string savedSettingsFilename;
    std::string heroChestFilename;
    // The record of a move between a hero and the chest whose two files are
    // being written (see world/progress/hero_chest_saves.hpp).
    std::string chestMoveFilename;
    std::string playerStatsFilename;
    std::string savedHeroesFolder;  // ends with "/"

    // Resource paths, relative to the working folder.
    std::string resourcesPath = "resources/";
    std::string defaultEntityPackage = "common";
    std::string defaultResourcesPath = "resources/common/";
    std::string commonResourcesPath = "resources/common/Common/";
    std::string soundResourcesPath = "resources/common/Common/sounds/";
    std::string musicResourcesPath = "resources/common/Common/musics/";
    std::string fontsResourcesPath = "resources/common/Common/fonts/";
    std::string soundExt = ".ogg";
    std::string musicExt = ".ogg";

    // Timing, limit and look constants (seconds, design units).
    double wallSize = 2;
    // Below this body the status bar lays its red wash: low enough that no
    // hero class (14 to 30 body) starts its quests shown as dying.
    double hero_dying_layer_min_body_value = 5;
    double monsterCanMoveDelay = 1;
    double monsterCanMoveAfterResurrectDelay = 10;
    double visibleMonsterAttackDelay = 2.5;
    int heroNameMaxLength = 10;
    int numTombstoneVariations = 1;
    double sound_fx_volume = 0.3;
    double music_volume = 0.15;
    double heroTurnDurationSeconds = 5;
    double monsterTurnDurationSeconds = 0.25;
    double monsterTurnDurationSecondsTurnBased = 0.5;
    double heroAttackEnableAfterMonsterAttackSeconds = 0.25;
    int minCompletedDungeonsToUnlockChest = 3;
    Color defaultClearColor{0.15, 0.16, 0.16, 1};

    // The user settings: flat keys to numbers or texts. Starts as the
    // defaults; read and written through settingsGET / settingsSET only.
    Json settings = defaultSettings();
    static Json defaultSettings();

    // Audio registries (see core/sound.hpp).
    std::map<std::string, SoundFX> sounds;
    std::map<std::string, Music> musics;
    // The active musics in the order they became active, with their marks.
    std::vector<std::pair<Music, MusicState>> activeMusics;

    // Outside links ("%s" takes the language code).
    std::string website = "https://www.cragholm.example/?lang=%s";
    std::string tutorial = "https://www.cragholm.example/tutorial/?lang=%s";
    std::string facebook = "https://www.facebook.com/cragholm.game";
    std::string twitter = "https://twitter.com/marrowfen";
    std::string marrowfen = "https://www.marrowfen.example/wordpress/games/";

    // Analytics service keys; the deployment supplies them.
    ApsalarKeys Apsalar;
    SogamoKeys Sogamo;

    // The platform's values as the game sees them.
    PlatformInfo environment;

    // Screen and scene.
    SceneSize sceneSize;
    Size screenSize;  // pixels: the viewport after the fit
    // Under `device`: design width, design height, viewport width, height.
    std::map<std::string, std::array<double, 4>> sizes;
    GraphicsDesign graphicsDesign;
    bool combinedDungeonScreen = false;

    // Run-time state.
    bool settingsLoaded = false;
    // What a session starts with (see world/session.hpp); the overrides
    // file may set it under the keys gamePaused, fight_data, game_options.
    SessionStart sessionStart;
    // Set by the start-up sequence from the setting "log": append every log
    // line to logFile.
    bool logToFile = false;
    // "log.txt" in the working folder; in the documents folder when the game
    // runs from an installed data folder (which may well be read-only).
    std::string logFile = "log.txt";

    // Read only when the overrides file supplies them.
    std::optional<int> vorb_freq;
    std::optional<int> vorb_sampling;
    std::optional<bool> loadTextureImage;
    std::optional<bool> no_developer_website;
    std::optional<bool> isIpad;  // developer window of an iPad shape; not isIPad

    // The game-wide tuning values, read at start-up; null until then or when
    // the file could not be read.
    std::shared_ptr<cragholm::MiscValues> MiscValues;
};

// The game's configuration record.
Config& config();

// Running as the iPhone or iPad app.
inline bool isIOSDevice() {
    const Config& c = config();
    return c.isDevice &&
           (c.isIPad || c.environment.osBrand == "iOS" || c.environment.osBrand == "iPhone OS" ||
            c.environment.osBrand == "iPadOS");
}

// Builds the record from the platform: flags, folders (created), paths, the
// platform values, the overrides file, the desktop store build's version
// and OS flags, and the screen and scene sizes.
void buildConfig();

// Points the documents folder and every save file at `folder` and creates
// the folders (the mods folder only off the phones).
void setDocumentDirectory(Config& c, const std::string& folder);

// The name of the overrides file and of the version file, in the working folder.
inline constexpr const char* kConfigOverridesFile = "config-overrides";
inline constexpr const char* kVersionFile = "version.txt";

}  // namespace cragholm

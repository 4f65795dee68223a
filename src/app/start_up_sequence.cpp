#include "app/start_up_sequence.hpp"

#include <SDL.h>

#include <functional>

#include "analytics/analytics.hpp"
#include "app/splash_scene.hpp"
#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/random.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "host/sdl/display.hpp"
#include "ui/hud/zoom_screen.hpp"
#include "ui/scenes/key_hooks.hpp"
#include "ui/ui_utils.hpp"
#include "village/hub/village_hub.hpp"
#include "village/info/last_updates_scene.hpp"
#include "village/settings/language_select_popup.hpp"
#include "village/village_scene.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_achievement.hpp"
#include "world/progress/hero_chest_saves.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// The engine's own messages (SDL's log) at the configured level.
void applyEngineLogLevel(LogLevel level) {
    switch (level) {
        case LogLevel::none:
            SDL_LogSetAllPriority(SDL_NUM_LOG_PRIORITIES);  // above every priority: nothing
            break;
        case LogLevel::errors:
            SDL_LogSetAllPriority(SDL_LOG_PRIORITY_ERROR);
            break;
        case LogLevel::warnings:
            SDL_LogSetAllPriority(SDL_LOG_PRIORITY_WARN);
            break;
        case LogLevel::status:
            SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
            break;
    }
}

// The entity classes of the registry.
void registerEntityClasses() {
    registerItemClasses();
    registerHeroClass();
    registerMonsterClass();
    registerCharacterClasses();
}

void loadTuningValues() {
    // The achievements of the tuning values are read as they load.
    registerAchievementReader();
    config().MiscValues = MiscValues::fromJSONFile(config().resourcesPath + "misc_values.json");
    // Without them the game runs with the common package's audio alone.
    if (!config().MiscValues)
        print("[WARN] Start-up> No tuning values: no campaign package's audio is loaded");
}

// Every class's definition headers, from the packages and the mods.
void loadDefinitionHeaders() {
    for (const auto& name : GameEntityMgr::classNames())
        GameEntityMgr::loadAllEntitiesFromClass(name, true);
}

// Back, Enter and the other keys. (The toasts of the code command and of a
// hero that could not be saved are hooks of the game's wiring,
// game_wiring.hpp.)
void hookInput() {
    hookBackEnterAndKeys();
}

void createZoomHud() {
    auto hud = loadHUDZoomScreen();
    if (hud && settingsGET(setting_keys::zoomscreen_hud) == 1) hud->show();
}

std::string settingText(const char* key) {
    const Json v = settingsGET(key);
    return v.is_string() ? v.get<std::string>() : "";
}

struct Step {
    std::string name;
    std::function<void()> run;
};

const std::vector<Step>& steps() {
    static const std::vector<Step> table = {
        {"random seed", [] { randomSeed(); }},
        {"engine log level", [] { applyEngineLogLevel(config().logLevel); }},
        {"settings", [] { settingsLOAD(); }},
        {"log file", [] { config().logToFile = settingsGET(setting_keys::log) == 1; }},
        {"unfinished chest move", finishInterruptedChestMove},
        {"low memory",
         [] {
             if (settingsGET(setting_keys::low_memory) == 1) config().low_memory = true;
         }},
        {"analytics session", [] { Analytics::startSession("live", false, false); }},
        {"clear colour",
         [] {
             const Color& c = config().defaultClearColor;
             host::display().setClearColor({c.r, c.g, c.b, c.a});
         }},
        {"audio", [] { startAudio(); }},
        {"mods", [] { GameEntityMgr::loadAllMods(); }},
        {"tuning values", loadTuningValues},
        {"loot tables", loadLootGenerator},
        {"entity classes", registerEntityClasses},
        {"definition headers", loadDefinitionHeaders},
        {"player statistics",
         [] { session().playerStats = std::make_shared<EntitiesStats>(loadPlayerStats()); }},
        {"language", [] { Lang::loadFromSettings(); }},
        {"input hooks", hookInput},
        {"zoom HUD", createZoomHud},
        {"store low memory",
         [] {
             if (config().low_memory) settingsSET(setting_keys::low_memory, 1);
         }},
        {"memory tracking",
         [] {
             // This host keeps no allocation histogram and tracks no leaks;
             // the memory report of every scene registration still runs.
             if (config().trackMemoryUsage)
                 print("Memory> Allocation histogram and leak tracking are not available here");
         }},
    };
    return table;
}

void showSplash() {
    std::vector<std::string> packages;
    if (config().MiscValues) packages = config().MiscValues->packages();
    showSplashAndLoadAudio(std::move(packages), finishStartUp);
}

// The language popup of the very first launch, in English: the choice is
// stored and loaded before the splash.
void askLanguageOrShowSplash() {
    const std::string lang = settingText(setting_keys::lang);
    if (!settingText(setting_keys::last_version_number).empty() ||
        !(lang.empty() || lang == "en")) {
        showSplash();
        return;
    }
    showPopupLanguageSelect([](const std::string& chosen) {
        const std::string code = chosen.empty() ? std::string(Lang::kFallbackCode) : chosen;
        settingsSET(setting_keys::lang, code);
        UIUtils::overrideFontsWithLanguage(Lang::load(code));
        showSplash();
    });
}

// The village, the end of the start-up; the log tells when it is open.
void openVillage() {
    loadVillageScene();
    if (VillageHub::current()) print("Start-up> village open");
}

}  // namespace

const std::vector<std::string>& startUpStepNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& s : steps())
            out.push_back(s.name);
        return out;
    }();
    return names;
}

void runStartUpSequence() {
    for (const auto& step : steps()) {
        print("Start-up> " + step.name);
        step.run();
    }
    askLanguageOrShowSplash();
}

void finishStartUp() {
    const std::string running = config().environment.appVersion;
    const std::string last = settingText(setting_keys::last_version_number);
    if (last != running) {
        settingsSET(setting_keys::last_version_number, running);
        if (!last.empty()) {
            loadLastUpdatesScene(last, openVillage);
            return;
        }
    }
    openVillage();
}

}  // namespace cragholm

#pragma once
// The game's own data for screen tests: pictures from
// resources/common/Common/, data from resources/ (no mods), English, the
// entity classes registered, the tuning values read, and a fresh player
// statistics record in the session.
#include <memory>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_achievement.hpp"
#include "world/session.hpp"

namespace cragholm::test {

struct GameDataParts {
    bool characters = false;    // the character classes registered too
    bool achievements = false;  // the tuning values' achievements read too
};

inline void useGameData(GameDataParts parts = {}) {
    Config& c = config();
    c.commonResourcesPath = "resources/common/Common/";
    c.resourcesPath = "resources/";
    c.modsDirectory.reset();
    c.modsDirectorySteam.reset();
    settingsSET(setting_keys::lang, "en", true);
    registerHeroClass();
    registerItemClasses();
    if (parts.characters) registerCharacterClasses();
    registerMonsterClass();
    if (parts.achievements) registerAchievementReader();
    c.MiscValues = MiscValues::fromJSONFile(c.resourcesPath + "misc_values.json");
    // The reader is only needed while the values are read.
    if (parts.achievements) MiscValues::setAchievementReader({});
    session().playerStats = std::make_shared<EntitiesStats>();
}

}  // namespace cragholm::test

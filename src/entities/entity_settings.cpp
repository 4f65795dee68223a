/*
 * Gives entity code its view of the configuration and the player settings.
 */
#include "entities/entity_settings.hpp"

#include "core/config.hpp"
#include "core/settings.hpp"

namespace cragholm {

const std::string& resourcesPath() {
    return config().resourcesPath;
}

const std::string& defaultEntityPackage() {
    return config().defaultEntityPackage;
}

std::string currentLang() {
    const Json lang = settingsGET("lang");
    // A language setting that is missing or not a string falls back to "en".
    return lang.is_string() ? lang.get<std::string>() : std::string("en");
}

bool monstersNameSetting() {
    return flag(settingsGET("monsters_name"));
}

}  // namespace cragholm

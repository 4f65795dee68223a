/*
 * Gives the entity code plain functions over the configuration and the settings; nothing is cached
 * here, so each call asks them again.
 */
#include "entities/registry/entity_settings.hpp"

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"

namespace cragholm {

const std::string& resourcesPath() {
    return config().resourcesPath;
}

const std::string& defaultEntityPackage() {
    return config().defaultEntityPackage;
}

std::string currentLang() {
    return Lang::settingCode();
}

bool monstersNameSetting() {
    return flag(settingsGET(setting_keys::monsters_name));
}

}  // namespace cragholm

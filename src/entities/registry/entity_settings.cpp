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
    // A setting naming no language of the game counts as the fallback
    // language, as it does for the text tables.
    const Json lang = settingsGET(setting_keys::lang);
    if (lang.is_string() && Lang::isKnownCode(lang.get_ref<const std::string&>()))
        return lang.get<std::string>();
    return std::string(Lang::kFallbackCode);
}

bool monstersNameSetting() {
    return flag(settingsGET(setting_keys::monsters_name));
}

}  // namespace cragholm

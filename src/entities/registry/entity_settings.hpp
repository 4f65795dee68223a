#pragma once
// What the entity model reads of the game's configuration and settings, in
// one place: the resource root, the default package, the current language
// and the personal-names switch (the mods folders are read from config()
// where the mods are loaded).
#include <string>

namespace cragholm {

// The resource root, ending with "/" (`resourcesPath` of the configuration).
const std::string& resourcesPath();
// The package of definitions that name none (`defaultEntityPackage`).
const std::string& defaultEntityPackage();
// The current language: the setting "lang"; "en" when it names none of
// the game's languages.
std::string currentLang();
// The setting "monsters_name" is 1: monsters take personal names.
bool monstersNameSetting();

}  // namespace cragholm

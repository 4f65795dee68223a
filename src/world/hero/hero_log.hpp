#pragma once
// The log texts of the hero's code, kept as the log has always written
// them (typos included).
#include <string>

namespace cragholm::hero_log {

// Reading a class file or a save record.
inline constexpr const char* kCannotLoadClass = "Cannot Load Hero Class source:";
inline constexpr const char* kCannotRezClass = "Cannot Rez Hero Class:";
inline constexpr const char* kErrorLoadingClass = "Error Loading Hero Class source:";
inline constexpr const char* kErrorLoadinClass = "Error loadin Hero Class source:";
inline constexpr const char* kArmorClassNotFound = "Armor class not found";
inline constexpr const char* kArmorCannotBeRezzed = "Armor cannot be rezzed";
inline constexpr const char* kInvalidArmorKind = "Invalid armor kind";
inline constexpr const char* kInvalidArmorKindInFile = "Invalid armor Kind";
inline std::string classNotFound(const std::string& cls) {
    return cls + " class not found";
}
inline std::string cannotBeRezzed(const std::string& cls) {
    return cls + " cannot be rezzed";
}

// The inventory (debug lines). `item` is "<package>::<id>".
inline std::string addingGold(long long amount) {
    return "Adding " + std::to_string(amount) + " gold to inventory";
}
// "Adding Weapon <item>", "Adding 1 Potion <item>"...
inline std::string adding(const std::string& what, const std::string& item) {
    return "Adding " + what + " " + item + " to inventory";
}
// "Adding Weapon 3 attacks for <item>", "Adding Armor 2 defenses for <item>".
inline std::string addingCharges(const std::string& cls, long long charges, const char* unit,
                                 const std::string& item) {
    return "Adding " + cls + " " + std::to_string(charges) + " " + unit + " for " + item +
           " to inventory";
}
inline std::string alreadyHas(const std::string& cls, const std::string& item) {
    return "Already has " + cls + " " + item + " in inventory";
}

// Save files and the heroes folder.
inline constexpr const char* kKeptUnresolvedItem =
    "Heroes> Kept an item whose definition did not load";
inline constexpr const char* kRefusedSaveId = "Heroes> Refused save id";
inline constexpr const char* kRefusedHeroClass = "Heroes> Refused hero class";
inline constexpr const char* kCouldNotWrite = "Heroes> Could not write hero file";
inline constexpr const char* kFrom = "from";
inline constexpr const char* kMovedHeroFile = "Heroes> Moved hero file";
inline constexpr const char* kCouldNotMoveHeroFile = "Heroes> Could not move hero file";
inline constexpr const char* kTo = "to";
// "Heroes> Cut a hero name of more than 10 characters".
inline std::string cutName(int longest) {
    return "Heroes> Cut a hero name of more than " + std::to_string(longest) + " characters";
}
inline std::string couldNotLoad(const std::string& path) {
    return "Could not load hero " + path;
}
inline std::string heroLoaded(const std::string& package, const std::string& classId,
                              const std::string& name) {
    return "Hero Loaded: " + package + "::" + classId + " -> " + name;
}

}  // namespace cragholm::hero_log

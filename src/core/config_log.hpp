/*
 * Fixed texts plus small builders that put a key's name into a message; the code applying the
 * overrides hands them to print, and nothing here keeps state.
 */
#pragma once
// The log texts of building the configuration and of its overrides file.
#include <string>

namespace cragholm::config_log {

inline constexpr const char* kIgnoringFile = "config-overrides> Ignoring the file: ";
inline constexpr const char* kNotAnObject =
    "config-overrides> Ignoring the file: not a JSON object";
inline constexpr const char* kCannotMakeFolder =
    "[ERROR] Cannot make the folder for the player's files:";
inline constexpr const char* kDocumentsInWorkingFolder =
    "[WARN] Config> CRAGHOLM_HOME, XDG_DATA_HOME and HOME are not set: the player's files go to";
inline constexpr const char* kScreenFitted = "Screen Size fixed to fit ratio:";
inline std::string overriding(const std::string& name) {
    return "Overriding " + name;
}
inline constexpr const char* kFrom = " from ";
inline constexpr const char* kTo = " to ";
// Takes a plain key, or "record.member" for a member of a record. It names only the key, so a
// refused secret's value stays out of the log.
inline std::string refusedValue(const std::string& name) {
    return "config-overrides> Ignoring " + name + ": not a value this key can hold";
}
inline std::string unknownKey(const std::string& key) {
    return "config-overrides> Ignoring " + key + ": no such configuration key";
}

}  // namespace cragholm::config_log

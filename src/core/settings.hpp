#pragma once
// The settings store: the flat record `settings` of config(), persisted as
// "settings.json" in the documents folder. Every part reads and writes the
// settings through these four operations.
#include <string>

#include "core/json.hpp"
#include "core/setting_keys.hpp"

namespace cragholm {

// The value under `key` (a number or a text), or null when absent; loads
// the file first if that has not happened. An empty key gives null at once.
Json settingsGET(const std::string& key);

// Stores `value` (number, text or flag; a flag becomes 1 or 0) under `key`,
// logs the change, and saves the file when the value changed, unless
// noCommit. A null value or an empty key does nothing.
void settingsSET(const std::string& key, const Json& value, bool noCommit = false);

// Writes the whole record to the file (atomically); true when written.
bool settingsSAVE();

// Loads the file over the defaults, once per run, and makes sure a device id
// exists. A file that does not decode into a record is kept beside as
// "settings.json.corrupt" (numbered when that is taken) and the defaults are
// used.
void settingsLOAD();

}  // namespace cragholm

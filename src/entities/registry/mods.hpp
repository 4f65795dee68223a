#pragma once
// Mods: folders that mirror the resources and add entity definitions and
// campaign packages, patch JSON files by deep merge, and replace pictures,
// particle files and whole package, quest and board files.
//
// How a reader of a resource file uses them (GameEntityMgr, game_entity_mgr.hpp):
//   - a patchable JSON file (definitions, tuning values, loot tables):
//       decode it, then GameEntityMgr::applyMods(relative path, json, nullptr);
//   - a replaceable file (package, quest or board JSON, pictures, particles):
//       auto [path, mod] = GameEntityMgr::getModFilePath(relative path);
//       read `path`; for JSON then applyMods(relative path, json, mod) so the
//       other mods holding that file deep-merge into the chosen copy.
//   The relative path always starts with "resources/" ("resources/common/
//   Monster/orc.json"), whatever folder the resources really lie in.
//
// A mod is data from outside the game: a mod folder that is a link out of
// the mods folder is skipped, its "disabled.txt" counts only inside it, and
// its listing skips entries with an unsafe name (leading dot, "\", ".."),
// links that leave the mod folder and folders already listed (link loops),
// each with a log line; the game only ever reads files its listing found.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/json.hpp"

namespace cragholm {

struct Mod {
    std::string modId;            // the folder name
    std::string folder;           // mods folder + mod id + "/"
    std::set<std::string> files;  // relative paths, "/" between folders
    // class name -> relative path -> file name, for the files lying directly
    // in the mod's "resources/common/<class name>" folder.
    std::map<std::string, std::map<std::string, std::string>> entityClasses;
    std::set<std::string> dungeonPackages;  // folders holding a "package.json"

    // The mods of one mods folder (ending in "/"), in listing order; a mod
    // holding "disabled.txt" is skipped.
    static std::vector<std::shared_ptr<Mod>> loadAllMods(const std::string& modsFolder);
    // `new`: a mod record with its files listed; null for an empty or unsafe id.
    static std::shared_ptr<Mod> create(const std::string& modId, const std::string& modsFolder);

    bool hasFile(const std::string& relativePath) const;
    // The class ids of the JSON files in the mod's folder of that class;
    // nothing for a class name the registry does not know.
    std::optional<std::set<std::string>> getEntityClasses(const std::string& className) const;
    // Deep-merges the mod's copy of the file into the JSON; true when merged.
    bool apply(const std::string& relativePath, Json& json) const;
};

// Merges `modValue` into `game` under `key` by the mods' rules: missing keys
// are added, non-empty arrays grow, records merge key by key, plain values
// are replaced; a type mismatch is logged and leaves the key unchanged. A
// null mod value is no value: nothing is added, replaced or removed.
void mergeModKey(const std::string& modId, Json& game, const std::string& key,
                 const Json& modValue);

}  // namespace cragholm

#pragma once
// Where the pictures of entities, board tiles, doors, keys, quests and
// campaign packages lie, and the particle files of potions and spells.
// Definitions never name their picture files: each path follows from the
// thing's class, package and id. Every part taken from data is cut to its
// last path component and must be a safe one; a refused path is logged
// and treated as missing (no picture).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/base/particle_designer.hpp"

namespace cragholm {

class Entity;

// The mods' file lookup: given a path relative to the working folder, the
// copy of the last loaded mod holding that relative path, else the path
// itself. The mod registry installs its lookup here when mods are loaded;
// until then (and with no mods) every path stands for itself.
using ModFileLookup = std::function<std::string(const std::string& path)>;
void setModFileLookup(ModFileLookup lookup);
std::string modFilePath(const std::string& path);

namespace EntityImages {

// "resources/<package>/<entity class>/<base class id>[_<type>].png", through
// the mods. Nothing without a base class id. An empty package is "common"
// (callers write that back on their record).
std::optional<std::string> entityImagePath(const std::string& package,
                                           const std::string& entityClass,
                                           const std::string& baseClassId,
                                           const std::string& type = "");

// "resources/<package>/<source class>/DungeonBoardTile/<image id>.jpg",
// through the mods. Nothing when the image id or the source class is empty.
std::optional<std::string> boardTileImagePath(const std::string& imageId,
                                              const std::string& sourceClass,
                                              const std::string& sourcePackage);

// "resources/<package>/<source class>/DungeonDoor/<image id>_opened.png" (or
// "_closed.png"); never from a mod.
std::optional<std::string> doorImagePath(bool open, const std::string& imageId,
                                         const std::string& sourceClass,
                                         const std::string& sourcePackage);

// "resources/common/DungeonDoorKey/<key id>.png" or "<key id>_icon.png";
// never from a mod. Nothing for an empty key id.
std::optional<std::string> doorKeyImagePath(const std::string& keyId, bool icon);

// "resources/<package>/logo.png", through the mods.
std::optional<std::string> packageLogoPath(const std::string& package);

// The particle file of a potion or spell: `pexName` when given (a path under
// "resources/", refused otherwise), else
// "resources/<package>/<entity class>/<base class id>.pex" through the mods,
// "_dev.pex" in developer builds.
std::optional<std::string> particleFilePath(const std::string& pexName, const std::string& package,
                                            const std::string& entityClass,
                                            const std::string& baseClassId, bool developerBuild);

// `imagePath` of an entity record: its picture of that type (or its plain
// picture), from its class, package and base class id. Nothing without a
// base class id. An empty package becomes "common" on the record itself.
std::optional<std::string> imagePath(Entity& entity, const std::string& type = "");

}  // namespace EntityImages

// Loads a particle system for a magic item. A file that does not load, or
// whose system reports a size or a particle count of 0 or less, or a count
// of 10000 or more, gives the fallback instead (null until one has loaded).
// The first system that loads becomes the fallback for the rest of the run.
std::shared_ptr<const host::ParticlePlugin> LoadPexPlugin(const std::string& path);
std::shared_ptr<const host::ParticlePlugin> fallbackPexPlugin();
// Forgets the fallback (tests only).
void resetFallbackPexPlugin();

}  // namespace cragholm

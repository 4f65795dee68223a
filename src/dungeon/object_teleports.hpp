#pragma once
// Teleports of the hero by a door or a piece of furniture. An object's
// `teleport` is one tile id, or a list of tile ids used up in a random order
// without repetition and then filled again from the copy kept at its first
// use (its `teleport_bak`).
#include <map>
#include <string>

#include "core/json.hpp"
#include "dungeon/fog_and_walks.hpp"

namespace cragholm {

class Furniture;

class ObjectTeleports {
  public:
    static constexpr const char* kDefaultSound = "teleport";
    explicit ObjectTeleports(FogAndWalks& fog) : fog_(fog) {}

    // The hero sent to the object's destination with its `teleport` sound
    // (the scene's "teleport" sound when it has none); nothing for an empty
    // list or no destination.
    void teleportHeroFromObject(DungeonDoor& door);
    void teleportHeroFromObject(Furniture& furniture);

  private:
    void teleport(Json& destinations, const std::string& key, const std::string& sound);
    FogAndWalks& fog_;
    // `teleport_bak` of each object that teleports through a list, by door
    // id or by the furniture's rezId.
    std::map<std::string, Json> backups_;
};

}  // namespace cragholm

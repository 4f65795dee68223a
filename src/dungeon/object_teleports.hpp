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
    ObjectTeleports(DungeonState& state, FogAndWalks& fog) : state_(state), fog_(fog) {}

    // The hero sent to the object's destination with its `teleport` sound
    // (the scene's "teleport" sound when it has none); nothing for an empty
    // list, and nothing but a log line for a destination not on the board.
    void teleportHeroFromObject(DungeonDoor& door);
    void teleportHeroFromObject(Furniture& furniture);
    // The same for an object's `teleport` value itself (kept in place while
    // its object lives) and its sound id ("" for the scene's).
    void teleportHeroFromObject(Json& teleport, const std::string& soundId);

  private:
    DungeonState& state_;
    FogAndWalks& fog_;
    // `teleport_bak` of each `teleport` list in use, by its address.
    std::map<const Json*, Json> backups_;
};

}  // namespace cragholm

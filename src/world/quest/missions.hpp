#pragma once
// The missions of a quest: what completes it. The loader hands the quest
// file's `missions` list to readMissions once the board, the placed
// entities and the doors are in place.
#include <string>
#include <vector>

#include "core/json.hpp"

namespace cragholm {

class Dungeon;

// One mission as the quest file gives it.
struct DungeonMission {
    Json json;
};

// Reads the `missions` list of a quest file into dungeon.missions, logging
// "Added Mission:" with each accepted mission; a quest left with no mission
// gets one "killall" mission. False when a mission is refused (the reader
// has logged why); the loader then refuses the quest.
bool readMissions(Dungeon& dungeon, const Json& missions);

}  // namespace cragholm

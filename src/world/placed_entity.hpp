#pragma once
// The record of an entity standing on the board: the `entityInfo` of the
// tiles it covers. One record is shared by every tile of a footprint; the
// exploration scene moves the records of the hero and of monsters from tile
// to tile as they walk.
#include <optional>
#include <string>
#include <vector>

namespace cragholm {

struct PlacedEntity {
    // The class name of the instance ("Monster", "Furniture", ...).
    std::string entityClass;
    // The instance's tag, by which missions, the action log and the
    // quick-save name it.
    std::string tag;
    bool vertical = false;
    bool mirror = false;
    // The footprint's tile ids in placement order, anchor first; empty for
    // an entity on a single tile.
    std::vector<std::string> multiTiles;
    // The `rezId` of the instance once the exploration scene has shown it
    // (its `object`); absent until then. Path finding treats an entity not
    // shown yet as blocking whatever ids it is told to ignore.
    std::optional<std::string> objectRezId;
};

}  // namespace cragholm

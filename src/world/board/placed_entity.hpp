#pragma once
// The record of an entity standing on the board: the `entityInfo` of the
// tiles it covers. One record is shared by every tile of a footprint; the
// exploration scene moves the records of the hero and of monsters from tile
// to tile as they walk.
#include <memory>
#include <string>
#include <vector>

#include "entities/registry/entity.hpp"

namespace cragholm {

struct PlacedEntity {
    // `class`: the instance made for the entry.
    std::shared_ptr<Entity> cls;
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
    // Set by the exploration scene when the entity is first shown (the same
    // instance as `cls`); null until then. Path finding treats an entity not
    // shown yet as blocking, whatever instance ids it is told to ignore.
    std::shared_ptr<Entity> object;
};

}  // namespace cragholm

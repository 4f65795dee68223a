#pragma once
// Putting a quest's entities on its board: the step of a full quest load
// that reads the five entity lists of the quest file (`entities`,
// `furnitures`, `npcs`, `traps`, `monsters`), makes an instance for each
// entry (a fixed definition, or a monster drawn by quest level and
// difficulty class) and places it on the tiles of its footprint.
//
// An entry that fails ends its own list (logged); the entities already
// placed stay, and the next list is read. A placement refused part-way
// takes back the tiles it had taken, so a refused entity never leaves a
// trace on the board.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "world/board/dungeon_layout.hpp"

namespace cragholm {

class Entity;

// The class and package the quick-save stored for a tagged entry: a
// restored quest makes that class again instead of drawing anew.
struct EntityOverride {
    std::string classId;
    std::string package;
};
// Entity class name -> tag -> the class to make.
using EntityOverrides = std::map<std::string, std::map<std::string, EntityOverride>>;

// What the lists and the doors of one full load share.
struct PlacementLoad {
    // The quest file's resources path, for the log.
    std::string fileName;
    // The quest's level for the hero it is loaded for (1 to 5).
    int questLevel = 1;
    // The quest's traits: the default traits of a monster draw.
    std::vector<std::string> questTraits;
    EntityOverrides entityOverrides;
    // The anonymous counter: each untagged entry (and door) takes its value,
    // then it counts up.
    long anonymousCounter = 0;
    // The door keys that placed entities carry in their loot.
    std::set<std::string> collectibleKeys;
};

// The index of monster classes by quest level and then difficulty class,
// class ids sorted. Built from every monster header on first use and kept
// with the registry's monster entry (an empty index when the monster class
// is not installed).
using MonsterIndex = std::map<double, std::map<double, std::vector<std::string>>>;
const MonsterIndex& monstersByQuestLevel();

class EntityPlacement {
  public:
    EntityPlacement(DungeonLayout& layout, PlacementLoad& load) : layout_(layout), load_(load) {}

    // The five lists of a quest file, in their order.
    void loadEntityLists(const Json& questFile);
    // One list; `listClass` is the class of its entries ("" for `entities`,
    // whose entries each name their own `entity_class`).
    void loadList(const Json& list, const std::string& listClass);

    // Instantiates the entry (a monster entry without `class` is drawn).
    // Null when nothing can be made (logged). The entry may gain the class
    // and package of an override.
    std::shared_ptr<Entity> makeEntity(Json& entry, const std::string& entityClass);
    // A monster drawn for the entry among the classes of its quest level and
    // difficulty class, leaving out the class ids of `previousPicks`; null
    // when none is left.
    std::shared_ptr<Entity> drawMonster(const Json& entry,
                                        const std::set<std::string>& previousPicks);
    // Places the instance at the entry's `tile`. A dry run only checks: it
    // changes nothing and logs nothing.
    bool place(const Json& entry, const std::shared_ptr<Entity>& instance,
               const std::string& entityClass, bool dryRun);

  private:
    DungeonLayout& layout_;
    PlacementLoad& load_;
};

}  // namespace cragholm

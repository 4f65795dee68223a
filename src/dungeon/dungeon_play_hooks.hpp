#pragma once
// What the play of a quest (doors, keys, traps, furniture, characters, loot
// and completion) asks of the other parts of the dungeon scene and of the
// screens it opens. The scene fills the record; an empty hook is skipped,
// except where its comment names what happens without it.
#include <functional>
#include <memory>
#include <string>

#include "world/board/dungeon_board.hpp"

namespace cragholm {

class Entity;
class Furniture;
class NonPlayingCharacter;

// What landing tiles are sought around: an entity on the board or a door.
struct JumpTarget {
    Entity* entity = nullptr;
    DungeonDoor* door = nullptr;
};

struct DungeonPlayHooks {
    using Done = std::function<void()>;

    // Pauses (true) or resumes (false) the game; pauses do not nest.
    std::function<void(bool isPaused)> pauseGame;
    // Refreshes every panel and the HUD: the key slots take the keys of the
    // quest's `collectedKeys` that have none yet, and the selected weapon.
    std::function<void(bool animated)> updateHeroInfo;
    // Refreshes the panels (forced or not, animated or not).
    std::function<void(bool force, bool animated)> heroUpdatedUpdateTabs;
    // The red hit flash.
    std::function<void()> showHeroHit;
    // The hero's body fell to 0 or less: death or resurrection.
    std::function<void()> onHeroDead;
    // The smallest distance in tiles from the hero to the entity's tiles;
    // -1 when it is not on the board.
    std::function<int(const Entity& entity)> heroDistanceWithEntity;
    // Offers the landing tiles around the target: 0 none, 1 one (the hero
    // goes there, then `done`), -1 several (the player picks one, then
    // `done`). Without the hook nobody moves and 0 is answered.
    std::function<int(JumpTarget target, bool skipHeroTile, bool requirePath, bool animate,
                      Done done)>
        heroJumpToLocation;
    // Sends the hero to the destination of a teleporting door or piece of
    // furniture (its `teleport`: one tile id, or a list used up in random
    // order), playing its `teleport` sound or the scene's.
    std::function<void(DungeonDoor& door)> teleportHeroThroughDoor;
    std::function<void(Furniture& furniture)> teleportHeroThroughFurniture;
    // A short text over a tile (size and width in design units).
    std::function<void(DungeonBoardTile& tile, const std::string& text, double size, double width)>
        showTileToast;
    // A toast strip on the HUD layer for the seconds given, at the top.
    std::function<void(const std::string& text, double seconds, int level)> showHudToast;
    // The inventory screen in shop mode with the character's shop; `closed`
    // when it closes.
    std::function<void(NonPlayingCharacter& character, Done closed)> openShop;
    // The inventory screen on its inventory tab; `closed` when it closes.
    std::function<void(Done closed)> openInventory;
    // Closes the scene, which then reports `dungeonResult`.
    Done clearScene;
};

}  // namespace cragholm

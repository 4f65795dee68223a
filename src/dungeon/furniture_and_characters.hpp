#pragma once
// Taps on furniture (searched for loot, or used as a secret passage; a
// hidden trap comes first) and on non-playing characters (talked to once,
// for a gift and their talk actions, and traded with when they keep a
// shop), once the hero stands within reach.
#include "dungeon/board_view.hpp"
#include "dungeon/doors_keys_traps.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/hero_death.hpp"
#include "dungeon/landing_tiles.hpp"
#include "dungeon/loot_and_completion.hpp"
#include "dungeon/object_teleports.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm {

class Furniture;
class NonPlayingCharacter;

class FurnitureAndCharacters {
  public:
    // A hidden trap goes to `traps`, a secret passage to `teleports`, what
    // is found or given to `loot`, and a hero left without body after a shop to
    // `death`; `landing` tells whether the entity is on the board.
    FurnitureAndCharacters(DungeonState& state, BoardView& view, DungeonHooks& hooks,
                           LandingTiles& landing, ObjectTeleports& teleports, DoorsKeysTraps& traps,
                           LootAndCompletion& loot, HeroDeath& death);

    // The handlers of a tap on a tile holding that kind of entity, within
    // the hero's reach (the taps' reach rule has been applied).
    void onFurnitureSelected(DungeonBoardTile& tile, Furniture& furniture);
    void onNPCSelected(DungeonBoardTile& tile, NonPlayingCharacter& character);

  private:
    // Taps enabled and the entity on the board: pauses the game and answers
    // true.
    bool readyToUse(const Entity& entity);
    // The search (or the passage) of a piece of furniture; `forced` shows
    // the popup even where it would search at once.
    void searchStep(Furniture& furniture, bool forced);
    void search(Furniture& furniture);
    void usePassage(Furniture& furniture);
    void runTalkActions(NonPlayingCharacter& character);
    void resume();
    // The tile of the entity's record, or null.
    DungeonBoardTile* tileOf(const Entity& entity) const;

    DungeonState& state_;
    BoardView& view_;
    DungeonHooks& hooks_;
    LandingTiles& landing_;
    ObjectTeleports& teleports_;
    DoorsKeysTraps& traps_;
    LootAndCompletion& loot_;
    HeroDeath& death_;
    host::Lifetime life_;
};

}  // namespace cragholm

#pragma once
// Taps on what stands on the board besides doors and traps: a monster
// (fought when next to the hero), furniture (searched for loot, or used as
// a secret passage; a hidden trap comes first) and non-playing characters
// (talked to once, for a gift and their talk actions, and traded with when
// they keep a shop). A handler first makes sure the hero is close enough,
// offering him the tiles around the entity when he is not.
#include "dungeon/board_view.hpp"
#include "dungeon/doors_keys_traps.hpp"
#include "dungeon/dungeon_play_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/loot_and_completion.hpp"
#include "dungeon/play_lifetime.hpp"

namespace cragholm {

class Furniture;
class Monster;
class NonPlayingCharacter;

class FurnitureAndCharacters {
  public:
    FurnitureAndCharacters(DungeonState& state, BoardView& view, DoorsKeysTraps& traps,
                           LootAndCompletion& loot, DungeonPlayHooks& hooks);

    // The handlers of a tap on a tile holding that kind of entity.
    void onMonsterSelected(DungeonBoardTile& tile, Monster& monster);
    void onFurnitureSelected(DungeonBoardTile& tile, Furniture& furniture);
    void onNPCSelected(DungeonBoardTile& tile, NonPlayingCharacter& character);

  private:
    // Out of reach or out of sight: the hero is offered the tiles around
    // the entity, and `again` runs on arrival. True when so.
    bool approach(DungeonBoardTile& tile, Entity& entity, std::function<void()> again);
    // Taps enabled, the entity on the board and within reach and sight (or
    // the hero sent next to it, `again` selecting it on arrival): pauses the
    // game and answers true.
    template <class T>
    bool readyToUse(DungeonBoardTile& tile, T& entity,
                    void (FurnitureAndCharacters::*again)(DungeonBoardTile&, T&));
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
    DoorsKeysTraps& traps_;
    LootAndCompletion& loot_;
    DungeonPlayHooks& hooks_;
    PlayLifetime life_;
};

}  // namespace cragholm

#pragma once
// What a tap on the board does. A pending choice of landing tiles takes the
// tap first; then the entity on the tapped tile decides: a monster, a piece
// of furniture, a non-playing character or a trap within reach goes to its
// handler, one out of reach makes the hero walk next to it first (and is
// selected again on arrival); the hero's own tile does nothing, any other
// entity shows "Blocked"; a free tile walks the hero there. A closed door,
// tapped through its overlay, follows the same reach rule.
//
// The handlers are the scene's, which plugs in the collaborators that own
// the rules of each kind (a test may put its own); an empty one only logs.
#include <functional>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "dungeon/landing_tiles.hpp"

namespace cragholm {

class Furniture;
class Monster;
class NonPlayingCharacter;
class Trap;

struct TapHandlers {
    // A monster next to the hero (or any in God mode): the fight, the hero
    // initiating it.
    std::function<void(Monster&)> startFight;
    // Furniture or a character next to the hero and in sight of him.
    std::function<void(DungeonBoardTile&, Furniture&)> furniture;
    std::function<void(DungeonBoardTile&, NonPlayingCharacter&)> character;
    // A trap next to the hero and in sight: the game is paused and the
    // monsters held; the handler shows the trap dialog and calls `resume`
    // when it has ended.
    std::function<void(DungeonBoardTile&, Trap&, std::function<void()> resume)> trap;
    // A closed door within reach (not yet opened, taps enabled).
    std::function<void(DungeonDoor&)> door;
};

class TapDispatch {
  public:
    static constexpr const char* kTapOverlay = "jump_location_overlay";
    static constexpr double kTapFlashSeconds = 0.25;
    TapDispatch(DungeonState& state, BoardView& view, FogAndWalks& fog, LandingTiles& landing,
                DungeonHooks& hooks, TapHandlers handlers);

    TapHandlers handlers;

    void onTileTapped(DungeonBoardTile& tile);
    void onMonsterSelected(DungeonBoardTile& tile, Monster& monster);
    void onFurnitureSelected(DungeonBoardTile& tile, Furniture& furniture);
    void onNPCSelected(DungeonBoardTile& tile, NonPlayingCharacter& npc);
    void onTrapSelected(DungeonBoardTile& tile, Trap& trap);
    // The overlay of a closed door was tapped, or the hero arrived next to a
    // door tapped from afar.
    void onDoorSelected(DungeonDoor& door);

  private:
    // Taps enabled, the entity on the board, and next to the hero and in his
    // sight (or any in God mode); otherwise the hero is sent next to it and
    // `again` selects it on arrival.
    template <class T>
    bool withinReach(DungeonBoardTile& tile, T& entity,
                     void (TapDispatch::*again)(DungeonBoardTile&, T&));
    // Within one tile of the hero and seen from his tile (no range limit).
    bool nextToAndSeen(const DungeonBoardTile& tile, const Entity& entity) const;
    // Walks the hero next to the entity; on arrival `again` runs with the
    // tile the entity then stands on, unless the walk made no progress.
    int approach(const Entity& entity, std::function<void(DungeonBoardTile&)> again);
    void flashTap(DungeonBoardTile& tile);

    DungeonState& state_;
    BoardView& view_;
    FogAndWalks& fog_;
    LandingTiles& landing_;
    DungeonHooks& hooks_;
};

}  // namespace cragholm

#pragma once
// Doors, keys and traps on the board. A closed door within reach opens
// when the hero holds its key; a blocked door never opens, a teleporting
// one sends the hero on and stays closed. Found keys open every door that asks for them and are
// never used up. A trap is met through its dialog: jump over it or disarm
// it (a toolkit helps and is used up either way); a failed disarm, or a
// trap that allows neither and is set off, costs body points.
#include <functional>
#include <optional>
#include <string>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "dungeon/hero_death.hpp"
#include "dungeon/landing_tiles.hpp"
#include "dungeon/loot_and_completion.hpp"
#include "dungeon/object_teleports.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm {

class Trap;

namespace TrapOutcome {
inline constexpr const char* jump_success = "jump_success";
inline constexpr const char* jump_fail = "jump_fail";
inline constexpr const char* disarm_success = "disarm_success";
inline constexpr const char* disarm_fail = "disarm_fail";
}  // namespace TrapOutcome

class DoorsKeysTraps {
  public:
    // Called with the outcome of the dialog, or nothing when it was closed.
    using TrapEnd = std::function<void(const std::optional<std::string>& outcome)>;

    // A jump over a trap lands through `landing`, a teleporting door sends
    // the hero through `teleports`, the missions are checked by `loot` and a
    // trap that kills hands the hero to `death`.
    DoorsKeysTraps(DungeonState& state, BoardView& view, FogAndWalks& fog, DungeonHooks& hooks,
                   LandingTiles& landing, ObjectTeleports& teleports, LootAndCompletion& loot,
                   HeroDeath& death);

    // A closed door within the hero's reach was tapped (the taps' reach
    // rule has been applied).
    void onDoorSelected(DungeonDoor& door);
    // The trap dialog for a trap on (or in furniture standing on) the tile;
    // the caller has paused the game and holds the monsters.
    void showInspectTrap(DungeonBoardTile& tile, Trap& trap, TrapEnd end);

  private:
    void openDoor(DungeonDoor& door);
    void showDoorPopup(ConfirmOptions options);
    void applyOutcome(DungeonBoardTile& tile, Trap& trap, const std::string& outcome,
                      const TrapEnd& end);
    void inflictTrapDamage(Trap& trap, const std::string& outcome, const TrapEnd& end);
    void removeTrap(Trap& trap);
    void showTileToast(DungeonBoardTile& tile, const std::string& text);

    DungeonState& state_;
    BoardView& view_;
    FogAndWalks& fog_;
    DungeonHooks& hooks_;
    LandingTiles& landing_;
    ObjectTeleports& teleports_;
    LootAndCompletion& loot_;
    HeroDeath& death_;
    host::Lifetime life_;
};

}  // namespace cragholm

#pragma once
// The magic and regeneration timer of the dungeon scene, one tick a second:
// refills the hero's stamina and mana, counts down the quest's active magic
// (by seconds, or by turn changes in a turn-based fight), shows the effects
// in the HUD's magic slots, keeps the hero's three protective status flags
// and tints his board picture by them.
#include <functional>
#include <map>
#include <string>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"

namespace cragholm {

class DungeonHud;
struct Magic;

class MagicClock {
  public:
    // The effects show in the HUD's magic slots; the panels are refreshed
    // through the scene.
    MagicClock(DungeonState& state, BoardView& view, DungeonHooks& hooks, DungeonHud& hud);

    // One tick. False once the stop flag was found set: the timer is then
    // to be dropped.
    bool tick();

    // The slot that shows an active effect (by its rezId), or 0.
    int slotOf(const Magic& magic) const;

  private:
    void regenerate(bool turnChanged);
    // True when the list of effects changed.
    bool countDown(bool turnChanged);
    void fillSlots(bool changed);
    void tintHero();

    DungeonState& state_;
    BoardView& view_;
    DungeonHooks& hooks_;
    DungeonHud& hud_;
    int lastTurn_ = -1000;
    // Effect rezId -> the slot that shows it.
    std::map<std::string, int> slots_;
};

}  // namespace cragholm

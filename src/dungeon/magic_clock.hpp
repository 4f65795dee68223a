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
#include "dungeon/dungeon_state.hpp"

namespace cragholm {

struct Magic;

class MagicClock {
  public:
    struct Hooks {
        // The HUD's magic slots (numbered from 1): show an effect (null
        // empties the slot), and rewrite a slot's counter.
        std::function<void(int slot, const Magic* magic)> setMagic;
        std::function<void(int slot, double ttl)> setDuration;
        // Brings the magic panel (or the keys panel) forward.
        std::function<void(bool magic, bool keys)> toggleMagicKeysPanel;
        // The callbacks record's onHeroInfoUpdated, with no caller, animated.
        std::function<void()> onHeroInfoUpdated;
        std::function<void(bool animated)> updateHeroInfo;
    };
    MagicClock(DungeonState& state, BoardView& view, Hooks hooks);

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
    Hooks hooks_;
    int lastTurn_ = -1000;
    // Effect rezId -> the slot that shows it.
    std::map<std::string, int> slots_;
};

}  // namespace cragholm

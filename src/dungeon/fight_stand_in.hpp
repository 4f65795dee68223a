#pragma once
// The fight that the dungeon starts until the fight scene is wired in: it
// takes the board as a fight would (taps disabled, the hero and the monster
// marked fighting), reports "monster.dead" a moment later, and the monster
// then leaves the board.
#include <functional>
#include <string>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_state.hpp"

namespace cragholm {

class Monster;

class FightStandIn {
  public:
    using After = std::function<void(double seconds, std::function<void()> fn)>;
    static constexpr double kFightSeconds = 0.25;

    FightStandIn(DungeonState& state, BoardView& view, After after)
        : state_(state), view_(view), after_(std::move(after)) {}

    // Nothing while the hero fights already or the game is paused.
    void startFight(Monster& monster);
    // Called with the result once the fight ended.
    std::function<void(Monster&, const std::string&)> onFightResult;

  private:
    DungeonState& state_;
    BoardView& view_;
    After after_;
};

}  // namespace cragholm

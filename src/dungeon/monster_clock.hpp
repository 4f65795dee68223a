#pragma once
// The monster timer of the dungeon scene, one tick a second: which revealed
// monsters the hero sees (their icons shown or hidden), which give up the
// chase, which start a fight when next to him, and a one-tile step towards
// him for the others.
//
// A monster steps only along a full path to the hero: when none exists (a
// closed door between them) it holds its tile, since the end of a partial
// path is merely the last tile searched and may lead it away.
#include <functional>
#include <memory>
#include <vector>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fight_hand_off.hpp"
#include "dungeon/fog_and_walks.hpp"

namespace cragholm {

class Monster;

class MonsterClock {
  public:
    // A monster that engages hands its fight to `fights`.
    MonsterClock(DungeonState& state, BoardView& view, FogAndWalks& walks, FightHandOff& fights);

    // One tick of the timer. False once the stop flag was found set: the
    // timer is then to be dropped.
    bool tick();

    // False when the hero or the monster fights, the monster is stepping, or
    // it cannot attack; otherwise starts a fight initiated by the monster.
    bool monsterEngageFightIfPossible(Monster& monster);

    // The marks of a revealed monster (made on first use).
    MonsterMarks& marks(const Monster& monster);

  private:
    // The revealed monsters, in rezId order.
    std::vector<std::shared_ptr<Monster>> revealedMonsters() const;
    bool heroSees(const Monster& monster, int distance);
    void step(Monster& monster);

    DungeonState& state_;
    BoardView& view_;
    FogAndWalks& walks_;
    FightHandOff& fights_;
};

}  // namespace cragholm

#pragma once
// The run-time marks the dungeon scene keeps on each revealed monster (not
// part of its definition, never saved), and the whole-second reading of the
// wall clock that the game holds compare.
#include <optional>
#include <string>

namespace cragholm {

struct PlacedEntity;
struct DungeonState;

struct MonsterMarks {
    // The hero saw it at the last tick; absent until the first tick that
    // decides (the icon drawn at its reveal stays until then).
    std::optional<bool> visible;
    // Clock seconds after which it may start a fight; 0 while unseen.
    double canAttackTime = 0;
    // It has given up the chase.
    bool stoppedMoving = false;
    // A one-tile step of it is under way.
    bool moving = false;
    // It takes part in a fight (the opponent or one of the gang).
    bool fighting = false;
    // A monster on one tile walks; one covering several never does.
    bool canMove = true;
    // Whole clock seconds before which it does not walk.
    double canMoveTime = 0;
};

// The wall clock in whole seconds (the fraction dropped).
double wholeSecondsNow();

// Gives a monster just revealed its marks: it walks when it covers one tile,
// not before the current second plus `monsterCanMoveDelay`.
void markMonsterRevealed(DungeonState& state, const PlacedEntity& record);

}  // namespace cragholm

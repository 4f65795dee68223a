#pragma once
// The state of one dungeon scene: one record, owned by the scene, that its
// collaborators (board view, fog and walks, camera and input) share. The
// quest and the hero are lent by the caller until the result is reported.
#include <map>
#include <memory>
#include <set>
#include <string>

namespace cragholm {

class Dungeon;
class Hero;
class Entity;

struct DungeonState {
    DungeonState(Dungeon& d, Hero& h) : dungeon(d), hero(h) {}

    Dungeon& dungeon;
    Hero& hero;
    // What the close reports: "hero.flee", "exit", "dungeon.completed" or
    // "hero.dead".
    std::string dungeonResult = "hero.flee";
    bool dungeonCompleted = false;
    // Taps on the board are ignored (a fight, a pause).
    bool disableTouchEvent = false;
    bool monstersMoveTimerPause = false;
    bool monstersMoveTimerStop = false;
    bool magicTTLTimerStop = false;
    double heroStartingBodyPoints = 0;
    std::string musicId = "dungeon_1";
    // Every entity on the board that has been revealed, by entity class.
    std::map<std::string, std::set<std::shared_ptr<Entity>>> rezzedEntities;
    // A reveal runs; the others wait for it.
    bool removeFogOfWarFromTileLock = false;
    // The door last tapped while out of reach (a second tap shows a toast).
    std::string lastDoorSelected;
    // Set once the start sequence has ended.
    bool started = false;
};

}  // namespace cragholm

#pragma once
// The state of one dungeon scene: one record, owned by the scene, that its
// collaborators (board view, fog and walks, camera and input) share. The
// quest and the hero are lent by the caller until the result is reported.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "dungeon/fight_launch.hpp"
#include "dungeon/monster_marks.hpp"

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
    // Set once the scene began to close: taps, keys and walks' ends are
    // ignored from then on.
    bool closing = false;

    // The fight running inside the dungeon screen, if any.
    std::optional<EmbeddedFight> heroFight;
    // The side whose turn the running fight last reported (1 the hero's, -1
    // the monster's); -1000 when no fight runs.
    int currentFightTurn = -1000;
    // Read once when the scene opens.
    bool bShowBloodSplat = true;
    bool realtimeFight = false;
    // Slots of the HUD.
    int maxNumKeySlots = 5;
    int maxNumMagicSlots = 7;
    // Drawing level of loot toasts.
    int lootToastLevel = 100;
    // Sound ids the scene plays.
    struct Sounds {
        std::string btn_click, door_open, teleport;
    } sounds;
    // `disableTouchEvent` when the running pause began.
    bool disableTouchEventBeforePause = false;
    // No monster moves or engages before these whole clock seconds.
    double blockMonsterMovementUntil = 0;
    // The marks of every revealed monster, by its rezId.
    std::map<std::string, MonsterMarks> monsterMarks;
};

}  // namespace cragholm

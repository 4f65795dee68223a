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

#include "hero_ui/hero_panel.hpp"

namespace cragholm {

class Dungeon;
class Hero;
class Entity;

// A fight shown inside the dungeon screen (the combined screen): what the
// fight's start gives back, kept while it runs. The dungeon passes its
// panels' reports on to `callbacks`, draws `layer` (a full layer id) between
// the inventory and the HUD, and calls `pauseGame` before it changes the
// shared pause flag.
struct EmbeddedFight {
    HeroInventoryCallbacks callbacks;
    std::string layer;
    std::function<void(bool paused)> pauseGame;
};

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
};

}  // namespace cragholm

#pragma once
// The screens that the dungeon opens but that lie beside it rather than
// below it; by default the game's item screens (a port: tests install their
// own). A missing service is logged and the action is skipped.
#include <functional>
#include <memory>

#include "host/base/port.hpp"

namespace cragholm {

class Dungeon;
class Hero;

struct DungeonServices {
    // The inventory screen on its inventory tab, for the hero in the quest
    // (no shop); `onClose` runs once when the player leaves it.
    std::function<void(Dungeon& dungeon, const std::shared_ptr<Hero>& hero,
                       std::function<void()> onClose)>
        loadInventoryScene;
};

// The program's services (a port: tests install their own).
inline DungeonServices& dungeonServices() {
    return host::port<DungeonServices>();
}

}  // namespace cragholm

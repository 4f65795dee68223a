#pragma once
// What the fight opens of the screens above it: the quest's menu popup.
// The dungeon lies above this layer, so it installs the service (a port;
// tests install their own). Without one the menu logs it and the fight
// goes on.
#include <functional>
#include <optional>
#include <string>

#include "host/base/port.hpp"

namespace cragholm {

class Dungeon;
class Hero;

struct FightServices {
    // The quest's menu over the fight: `onPopupClosed` gets "exit" when the
    // player chose to go back to the village, nothing when the menu was
    // closed. With `disableSave` it offers no way to quit the program.
    std::function<void(Hero& hero, Dungeon& dungeon,
                       std::function<void(std::optional<std::string>)> onPopupClosed,
                       bool disableSave)>
        showPopupDungeonMenu;
};

inline FightServices& fightServices() {
    return host::port<FightServices>();
}

}  // namespace cragholm

#pragma once
// The shared records of a running game that the configuration gives their
// start values: the overrides file may set them, and the Session of the
// world layer (world/session.hpp) starts from them.
#include <optional>
#include <string>

namespace cragholm {

struct FightData {
    std::optional<std::string> last_inventory_tab_opened;
};

struct GameOptions {
    std::optional<std::string> game_style;
    bool monsters_possessed = false;
};

struct SessionStart {
    bool startPaused = false;  // read under the key gamePaused
    FightData fight_data;
    GameOptions game_options;
};

}  // namespace cragholm

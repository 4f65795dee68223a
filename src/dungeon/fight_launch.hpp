#pragma once
// What the dungeon hands to the fight scene, and what it keeps of a fight
// that runs inside its own screen. `FightLauncher` is the one call that opens
// a fight (launchFightScene by default; a stand-in in tests); it returns at
// once.
#include <functional>
#include <memory>
#include <string>

#include "fight/scene/fight_args.hpp"
#include "hero_ui/hero_panel.hpp"

namespace cragholm {

class HeroInventoryPanel;
class HeroInfoPanel;
class HeroEquipmentPanel;

// The hero panels the dungeon shows: the status bar always, the equipment
// and inventory panels on the combined screen only. Any may be null.
struct DungeonPanels {
    std::shared_ptr<HeroInfoPanel> info;
    std::shared_ptr<HeroEquipmentPanel> equipment;
    std::shared_ptr<HeroInventoryPanel> inventory;
};

// What the dungeon hands to the fight (the fight's own arguments record).
using FightLaunch = FightArgs;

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

using FightLauncher = std::function<EmbeddedFight(FightLaunch)>;

// Opens the fight scene (loadFightScene) with the launch.
EmbeddedFight launchFightScene(FightLaunch launch);

}  // namespace cragholm

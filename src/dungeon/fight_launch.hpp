#pragma once
// What the dungeon hands to the fight scene, and what it keeps of a fight
// that runs inside its own screen. `FightLauncher` is the one call that opens
// a fight (launchFightScene by default; a stand-in in tests); it returns at
// once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hero_ui/hero_panel.hpp"
#include "tiralon/tl_factory_layout.hpp"

namespace cragholm {

class Dungeon;
class Hero;
class Monster;
class HeroInventoryPanel;
class HeroInfoPanel;
class HeroArmorsPanel;

// The hero panels the dungeon shows: the status bar always, the equipment
// and inventory panels on the combined screen only. Any may be null.
struct DungeonPanels {
    std::shared_ptr<HeroInfoPanel> info;
    std::shared_ptr<HeroArmorsPanel> armors;
    std::shared_ptr<HeroInventoryPanel> inventory;
};

struct FightLaunch {
    Dungeon* dungeon = nullptr;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Monster> monster;
    // The other monsters next to the hero; one entry per tile they stand on.
    std::vector<std::shared_ptr<Monster>> monsters_gang;
    // Called once, about 0.1 s later, with the function that starts the fight.
    std::function<void(std::function<void()> start)> onSceneLoadedCallback;
    // Called once with "monster.dead", "hero.dead" or "exit".
    std::function<void(const std::string& result)> onFightResultCallback;
    // Called with the side whose turn it now is (1 the hero's, -1 the monster's).
    std::function<void(int turn)> onFightTurnChangedCallback;
    bool disableSave = false;
    bool startWithMonster = false;
    // A fight inside the dungeon screen: the dungeon's panels it borrows, the
    // dungeon scene's id and the column it lays out in. Absent: a scene of
    // its own.
    std::shared_ptr<HeroInventoryPanel> HeroInventory;
    std::shared_ptr<HeroInfoPanel> HeroInfo;
    std::optional<std::string> dungeonSceneId;
    std::optional<SceneParams> sceneParams;
};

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

// Opens the fight scene (loadFightScene) with the launch, not as training.
EmbeddedFight launchFightScene(FightLaunch launch);

}  // namespace cragholm

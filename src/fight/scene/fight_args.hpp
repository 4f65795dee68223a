#pragma once
// What a fight is handed and what it reports: the one record a fight is
// opened with (FightArgs) and the way it ended (FightResult). Small on
// purpose: the screens that open fights include this, not the fight scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tiralon/tl_factory_layout.hpp"

namespace cragholm {

class Dungeon;
class Hero;
class Monster;
class HeroInventoryPanel;
class HeroInfoPanel;

// How a fight ended; reported exactly once.
enum class FightResult {
    monsterDead,  // the hero won
    heroDead,     // the hero has no body points left
    exit,         // the player left the quest from the fight's menu
};

// The text a result is logged, stored and counted under: "monster.dead",
// "hero.dead", "exit".
constexpr std::string_view fightResultText(FightResult result) {
    switch (result) {
        case FightResult::monsterDead:
            return "monster.dead";
        case FightResult::heroDead:
            return "hero.dead";
        case FightResult::exit:
            return "exit";
    }
    return "exit";
}

struct FightArgs {
    using StartFunction = std::function<void()>;
    // Called once the screen is built, with the function that starts the
    // fight; without one the fight starts at once.
    using LoadedCallback = std::function<void(StartFunction start)>;
    using ResultCallback = std::function<void(FightResult result)>;
    // The side whose turn begins: 1 the hero's, -1 the monster's.
    using TurnCallback = std::function<void(int turn)>;

    // The quest the fight belongs to (never null), the hero and his
    // opponent; the fight changes them in place.
    Dungeon* dungeon = nullptr;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Monster> monster;
    // The other monsters next to the hero: they give the opponent a bonus.
    std::vector<std::shared_ptr<Monster>> monsters_gang;
    LoadedCallback onSceneLoadedCallback;
    ResultCallback onFightResultCallback;
    TurnCallback onFightTurnChangedCallback;
    // No quick-save from the fight's menu, and no way to quit from it.
    bool disableSave = false;
    // The monster strikes first.
    bool startWithMonster = false;
    // Inside another screen: that scene's id, the rectangle the fight is laid
    // out in and the caller's hero panels it borrows. Without a scene id the
    // fight is a screen of its own with panels of its own.
    std::shared_ptr<HeroInventoryPanel> HeroInventory;
    std::shared_ptr<HeroInfoPanel> HeroInfo;
    std::optional<std::string> dungeonSceneId;
    std::optional<SceneParams> sceneParams;
    // The village's training fight.
    bool isTraining = false;
};

}  // namespace cragholm

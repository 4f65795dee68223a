#pragma once
// Fights seen from the dungeon: `startFight` hands the hero, the quest, the
// monster and its gang (the other monsters next to the hero) to the fight,
// shown as a screen of its own or inside the dungeon screen beside the
// hero's panels, and the result action deals with what comes back: the kill
// counted and recorded, the loot shown, the monster taken off the board, the
// hero's death, or leaving the quest.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dungeon/board_view.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fight_launch.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm {

class CameraAndInput;
class DungeonHud;
class HeroDeath;
class LootAndCompletion;
class Monster;

class FightHandOff {
  public:
    // The HUD lends its panels to a fight inside the screen, the camera
    // recentres on the hero, a kill's loot and the missions go to `loot`, and
    // a hero killed in the fight to `death`.
    FightHandOff(DungeonState& state, BoardView& view, DungeonHooks& hooks, DungeonHud& hud,
                 CameraAndInput& camera, LootAndCompletion& loot, HeroDeath& death);
    // The call that opens the fight scene.
    void setLauncher(FightLauncher launcher) { launcher_ = std::move(launcher); }

    // Hands the fight to the fight scene; nothing while the hero fights or
    // the game is paused.
    void startFight(Monster& monster, bool initiatedByMonster);
    // Takes a killed monster off the board (its tiles, stain, icon) and
    // checks the missions.
    void removeKilledMonster(Monster& monster);
    // The hero came back to life: a death inside the last fight's aftermath
    // (its loot, say) cut it short, so its end is done here. The hero and
    // his last opponent are no longer fighting, and an opponent he killed
    // leaves the board.
    void endAfterResurrection();

  private:
    // The delay between the hand-off and the fight's load, off the desktop
    // store build.
    static constexpr double kLoadDelay = 0.15;
    // Loads the fight after the delay, or once the game runs again.
    void loadWhenRunning(std::shared_ptr<Monster> monster, bool initiatedByMonster,
                         std::vector<std::shared_ptr<Monster>> gang);
    void loadFight(std::shared_ptr<Monster> monster, bool initiatedByMonster,
                   std::vector<std::shared_ptr<Monster>> gang);
    void onFightLoaded(const std::function<void()>& start, const std::shared_ptr<Monster>& monster);
    void onFightResult(FightResult result, const std::shared_ptr<Monster>& monster);
    bool insideScreen() const;
    // The dungeon's hero panels.
    DungeonPanels panels() const;

    DungeonState& state_;
    BoardView& view_;
    DungeonHooks& hooks_;
    DungeonHud& hud_;
    CameraAndInput& camera_;
    LootAndCompletion& loot_;
    HeroDeath& death_;
    FightLauncher launcher_ = launchFightScene;
    // The monster of the last fight, and the one killed whose loot is still
    // being shown (it leaves the board once the loot is done).
    std::weak_ptr<Monster> opponent_;
    std::shared_ptr<Monster> killedAwaitingLoot_;
    host::Lifetime alive_;
};

}  // namespace cragholm

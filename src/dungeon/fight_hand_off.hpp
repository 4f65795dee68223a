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
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fight_launch.hpp"
#include "host/base/lifetime.hpp"

namespace cragholm {

class Monster;

class FightHandOff {
  public:
    struct Hooks {
        // The scene's id, and its render tables while a fight loads and
        // while the scene runs (a fight inside the screen included).
        std::function<std::string()> sceneId;
        std::function<void()> showFightLoadingLayers;
        std::function<void()> showRunningLayers;
        // A delayed call that dies with the scene.
        std::function<void(double seconds, std::function<void()> fn)> after;
        std::function<void()> centerCameraOnHero;
        std::function<void(bool animated)> updateHeroInfo;
        // The dungeon's pause (true) and resume (false).
        std::function<void(bool paused)> pauseGame;
        // Shows what the monster drops with the verb ("dropped"), then calls
        // `done` (at once when it drops nothing). Absent: nothing is shown.
        std::function<void(Monster& monster, const std::string& verb, std::function<void()> done)>
            showEntityLoot;
        std::function<void()> checkDungeonCompleted;
        std::function<void()> clearScene;
        // The hero has no body points left (resurrection or the end).
        std::function<void()> onHeroDead;
        // The dungeon's hero panels.
        std::function<DungeonPanels()> panels;
    };

    FightHandOff(DungeonState& state, BoardView& view, Hooks hooks);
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

    DungeonState& state_;
    BoardView& view_;
    Hooks hooks_;
    FightLauncher launcher_ = launchFightScene;
    // The monster of the last fight, and the one killed whose loot is still
    // being shown (it leaves the board once the loot is done).
    std::weak_ptr<Monster> opponent_;
    std::shared_ptr<Monster> killedAwaitingLoot_;
    host::Lifetime alive_;
};

}  // namespace cragholm

#pragma once
// The screen on which one quest is played. loadDungeonScene opens it with a
// fully loaded quest and the hero, both lent until the result callback
// runs; the scene shows a loading veil, starts 0.1 s later (the hero on the
// entrance tile, the fog lifting around him), and reports exactly one of
// "hero.flee", "exit", "dungeon.completed", "hero.dead" 0.1 s after it began
// to close, once everything of it was released.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dungeon/board_view.hpp"
#include "dungeon/camera_and_input.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fight_hand_off.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "dungeon/hero_death.hpp"
#include "dungeon/magic_clock.hpp"
#include "dungeon/monster_clock.hpp"
#include "dungeon/play_hooks.hpp"
#include "ui/scenes/scene.hpp"

namespace cragholm {

class DungeonScene : public Scene {
  public:
    using ResultCallback = std::function<void(const std::string&)>;
    DungeonScene(Dungeon& dungeon, Hero& hero, ResultCallback onResult,
                 std::function<void()> onLoaded);

    DungeonState& state() { return state_; }
    BoardView& boardView() { return view_; }
    FogAndWalks& fog() { return fog_; }
    CameraAndInput& camera() { return camera_; }
    FightHandOff& fights() { return fights_; }
    MonsterClock& monsterClock() { return monsterClock_; }
    MagicClock& magicClock() { return magicClock_; }
    // What the HUD, panels, loot and completion install.
    PlayHooks& playHooks() { return playHooks_; }
    // The call that opens a fight.
    void setFightLauncher(FightLauncher launcher) { fights_.setLauncher(std::move(launcher)); }

    // A fight with the monster (started by a tap, or by the monster).
    void startFight(Monster& monster, bool initiatedByMonster) {
        fights_.startFight(monster, initiatedByMonster);
    }
    // The hero has no body points left: resurrection or the end.
    void onHeroDead() { death_.onHeroDead(); }

    // Closes the scene; 0.1 s later, once all is released, reports
    // `dungeonResult` (once, whatever the number of calls).
    void clearScene();
    // A tap on a board tile (the tile picture's touch-up that ended no drag).
    void onTileTapped(DungeonBoardTile& tile);

  protected:
    void build() override;
    KeyAnswer onBack() override;
    KeyAnswer onKey(int key) override;

  private:
    void startSequence();
    void cleanup();
    // Sets or clears the shared pause flag, pausing a fight inside the
    // screen first.
    void setGamePaused(bool paused);
    // A one-second timer that runs until the tick answers false.
    host::Scheduler::TimerId startClock(std::function<bool()> tick);

    DungeonState state_;
    BoardView view_;
    FogAndWalks fog_;
    CameraAndInput camera_;
    PlayHooks playHooks_;
    FightHandOff fights_;
    HeroDeath death_;
    MonsterClock monsterClock_;
    MagicClock magicClock_;
    ResultCallback onResult_;
    std::function<void()> onLoaded_;
    bool closing_ = false;
    std::optional<int> touchListener_;
};

// Opens the dungeon scene on the quest (loaded in full) for the hero.
std::shared_ptr<DungeonScene> loadDungeonScene(Dungeon& dungeon, Hero& hero,
                                               DungeonScene::ResultCallback onDungeonResultCallback,
                                               std::function<void()> onSceneLoadedCallback);

}  // namespace cragholm

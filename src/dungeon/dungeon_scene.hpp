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
#include <vector>

#include "dungeon/board_view.hpp"
#include "dungeon/camera_and_input.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fight_stand_in.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "dungeon/landing_tiles.hpp"
#include "dungeon/object_teleports.hpp"
#include "dungeon/scene_hooks.hpp"
#include "dungeon/tap_dispatch.hpp"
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
    LandingTiles& landingTiles() { return landing_; }
    ObjectTeleports& teleports() { return teleports_; }
    TapDispatch& taps() { return taps_; }
    FightStandIn& fightStandIn() { return fightStandIn_; }
    // What the on-screen controls, the panels and a fight plug in.
    DungeonHooks& hooks() { return hooks_; }

    // Pauses (true) or resumes (false) the scene: the shared pause flag, the
    // board's taps and the pause layer. Pauses do not nest; the first
    // resume ends one. A fight inside the screen is paused first.
    void pauseGame(bool isPaused);
    // The layers drawn while the scene runs (without the pause layer).
    std::vector<std::string> runningRenderTable() const;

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
    // The hero on the saved tile, the tiles discovered in the saved run
    // drawn again with their entities and marks, the missions checked.
    void restoreFromQuicksave();
    void onHeroWalkEnded(DungeonBoardTile& tile);
    void cleanup();

    DungeonState state_;
    BoardView view_;
    FogAndWalks fog_;
    CameraAndInput camera_;
    DungeonHooks hooks_;
    LandingTiles landing_;
    ObjectTeleports teleports_;
    TapDispatch taps_;
    FightStandIn fightStandIn_;
    bool touchWasDisabled_ = false;
    std::optional<int> scrollListener_;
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

#pragma once
// The screen on which one quest is played. loadDungeonScene opens it with a
// fully loaded quest and the hero, both lent until the result callback
// runs; the scene shows a loading veil, starts 0.1 s later (the hero on the
// entrance tile, the fog lifting around him), and reports exactly one of
// "hero.flee", "exit", "dungeon.completed", "hero.dead" 0.1 s after it began
// to close, once everything of it was released.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dungeon/board_view.hpp"
#include "dungeon/camera_and_input.hpp"
#include "dungeon/doors_keys_traps.hpp"
#include "dungeon/dungeon_play_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "dungeon/furniture_and_characters.hpp"
#include "dungeon/loot_and_completion.hpp"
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
    // What the play of the quest asks of the rest of the scene and of other
    // screens (the scene fills defaults for pause, toasts and teleports).
    DungeonPlayHooks& playHooks() { return playHooks_; }
    LootAndCompletion& loot() { return loot_; }
    DoorsKeysTraps& doorsKeysTraps() { return doorsKeysTraps_; }
    FurnitureAndCharacters& furnitureAndCharacters() { return furniture_; }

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
    // The scene's own answers to the play hooks (dungeon_play_defaults.cpp).
    void installPlayHooks();
    void showBoardToast(double top, double left, const std::string& text, double size,
                        double width);
    // The hero sent to a teleport's destination (one tile id, or a list).
    void teleportHero(Json& teleport, const std::string& soundId);

    DungeonState state_;
    BoardView view_;
    FogAndWalks fog_;
    CameraAndInput camera_;
    DungeonPlayHooks playHooks_;
    LootAndCompletion loot_;
    DoorsKeysTraps doorsKeysTraps_;
    FurnitureAndCharacters furniture_;
    // Taps were disabled when the pause began.
    bool touchDisabledBeforePause_ = false;
    // The full lists of the teleporting doors and furniture whose
    // destinations are being used up.
    std::map<const Json*, Json> teleportLists_;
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

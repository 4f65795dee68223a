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
#include "dungeon/doors_keys_traps.hpp"
#include "dungeon/dungeon_hooks.hpp"
#include "dungeon/dungeon_state.hpp"
#include "dungeon/fight_hand_off.hpp"
#include "dungeon/fog_and_walks.hpp"
#include "dungeon/furniture_and_characters.hpp"
#include "dungeon/hero_death.hpp"
#include "dungeon/hud/dungeon_hud.hpp"
#include "dungeon/landing_tiles.hpp"
#include "dungeon/loot_and_completion.hpp"
#include "dungeon/magic_clock.hpp"
#include "dungeon/monster_clock.hpp"
#include "dungeon/object_teleports.hpp"
#include "dungeon/tap_dispatch.hpp"
#include "hero_ui/hero_panel.hpp"
#include "ui/scenes/scene.hpp"
#include "world/session.hpp"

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
    HeroDeath& death() { return death_; }
    LootAndCompletion& loot() { return loot_; }
    DoorsKeysTraps& doorsKeysTraps() { return doorsKeysTraps_; }
    FurnitureAndCharacters& furnitureAndCharacters() { return furniture_; }
    // The call that opens a fight.
    void setFightLauncher(FightLauncher launcher) { fights_.setLauncher(std::move(launcher)); }

    // A fight with the monster (started by a tap, or by the monster).
    void startFight(Monster& monster, bool initiatedByMonster) {
        fights_.startFight(monster, initiatedByMonster);
    }
    DungeonHud& hud() { return hud_; }
    LandingTiles& landingTiles() { return landing_; }
    ObjectTeleports& teleports() { return teleports_; }
    TapDispatch& taps() { return taps_; }
    // What the collaborators ask of the scene and of the screens it opens
    // (filled by dungeon_scene_hooks.cpp; a test may put a stand-in in a
    // slot).
    DungeonHooks& hooks() { return hooks_; }

    // Closes the scene; 0.1 s later, once all is released, reports
    // `dungeonResult` (once, whatever the number of calls).
    void clearScene();
    // A tap on a board tile (the tile picture's touch-up that ended no drag).
    void onTileTapped(DungeonBoardTile& tile);

    // --- The frame (dungeon_scene_frame.cpp) ------------------------------
    // Pauses (true) or resumes (false): a running fight inside the screen
    // first, then the shared flag, board taps and the pause veil. Pauses do
    // not nest: pausing while paused changes nothing, the first resume ends
    // the pause.
    void pauseGame(bool isPaused);
    // Refreshes every panel (and a fight inside the screen), gives new keys
    // their HUD slots and redraws the selected weapon.
    void updateHeroInfo(bool animated);
    // Refreshes the panels other than `caller`.
    void heroUpdatedUpdateTabs(bool force, HeroPanel* caller, bool animated = true);
    // The red flash over the screen, 0.35 s.
    void showHeroHit();
    // Pauses, quick-saves and opens the in-dungeon menu; its "exit" closes
    // the scene with the result "exit" (unless the quest is completed).
    void showMenu();
    // Pauses and opens the inventory screen; its close resumes and
    // refreshes, and a hero left without body dies.
    void showHeroInventory();
    // The menu and inventory buttons pressed: nothing unless the button
    // exists and is shown and enabled.
    void openMenu();
    void openInventory();
    // The record the panels report through.
    const HeroInventoryCallbacks& heroInventoryCallbacks() const { return callbacks_; }
    // The render table of a running scene (the fight's layer included when
    // a fight runs inside the screen; the pause layer last while paused),
    // and the one while a fight loads.
    void showRunningLayers();
    void showFightLoadingLayers();
    // The combined desktop screen, and its right-hand column (the area a
    // fight inside the screen draws in).
    bool combinedScreen() const { return hud_.layout().platform == HudPlatform::combined; }
    SceneParams fightArea() const { return hud_.layout().column; }
    // Shown as the selected weapon when the hero holds none.
    const std::shared_ptr<Entity>& noWeaponWeapon() const { return noWeaponWeapon_; }

  protected:
    void build() override;
    KeyAnswer onBack() override;
    KeyAnswer onKey(int key) override;

  private:
    void startSequence();
    // The hero on the saved tile, the tiles discovered in the saved run
    // drawn again with their entities and marks, the missions checked.
    void restoreFromQuicksave();
    void cleanup();
    // Frame parts of the creation, the start and the close.
    void openFrame();
    void startFrame();
    void closeFrame();
    void releaseObjects() override;
    std::vector<std::string> runningLayers() const;
    void onHeroInfoUpdated(HeroPanel* caller, bool animated);
    // The inventory screen on its inventory tab for the quest's hero (no
    // shop); `closed` runs once when the player leaves it. False, logged,
    // when there is no such screen to open.
    bool openInventoryScreen(std::function<void()> closed);
    HeroInventoryCallbacks makeCallbacks();
    // The scene's answers to its collaborators (dungeon_scene_hooks.cpp),
    // and the handlers of taps on monsters, furniture, characters, traps and
    // doors.
    DungeonHooks makeHooks();
    TapHandlers makeTapHandlers();
    // A one-second timer that runs until the tick answers false.
    host::Scheduler::TimerId startClock(std::function<bool()> tick);

    DungeonState state_;
    DungeonHooks hooks_;
    BoardView view_;
    FogAndWalks fog_;
    CameraAndInput camera_;
    LandingTiles landing_;
    ObjectTeleports teleports_;
    TapDispatch taps_;
    std::optional<int> scrollListener_;
    DungeonHud hud_;
    HeroInventoryCallbacks callbacks_;
    std::shared_ptr<Entity> noWeaponWeapon_;
    LootAndCompletion loot_;
    DoorsKeysTraps doorsKeysTraps_;
    FurnitureAndCharacters furniture_;
    FightHandOff fights_;
    HeroDeath death_;
    MonsterClock monsterClock_;
    MagicClock magicClock_;
    ResultCallback onResult_;
    std::function<void()> onLoaded_;
    // This scene's pause; the veil is shown while it is held.
    PauseToken pause_;
    // A scene (a popup) is shown above this one.
    bool popupAbove() const;
    host::Task followPausingPopups();
    bool pauseTextFollowed_ = false;  // followPausingPopups runs
    std::optional<int> touchListener_;
};

// Opens the dungeon scene on the quest (loaded in full) for the hero, who
// becomes the quest's player (the hero its quick-save records).
std::shared_ptr<DungeonScene> loadDungeonScene(Dungeon& dungeon, Hero& hero,
                                               DungeonScene::ResultCallback onDungeonResultCallback,
                                               std::function<void()> onSceneLoadedCallback);

}  // namespace cragholm

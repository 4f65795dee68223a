#pragma once
// The dungeon scene's outward operations: what its collaborators (the board
// view, the walks, the camera, the HUD, the taps, the play, the fights, the
// death and the clocks) ask of the scene itself and of the screens it opens.
// The scene fills the record once, when it is made (dungeon_scene_hooks.cpp),
// and every collaborator holds it by reference, so a test that puts a
// stand-in in a slot sees every call of that operation. A collaborator that
// needs another collaborator holds that one by reference and calls it.
#include <functional>
#include <memory>
#include <string>

#include "host/base/coroutine.hpp"

namespace cragholm {

class NonPlayingCharacter;
class TLNode;

namespace host {
class Camera;
}

struct DungeonHooks {
    using Done = std::function<void()>;

    // --- The scene ----------------------------------------------------------
    // The scene's id, and the board layer's camera (null once it closed).
    std::function<std::string()> sceneId;
    std::function<std::shared_ptr<host::Camera>()> boardCamera;
    // A delayed call, and a coroutine, that die with the scene.
    std::function<void(double seconds, Done fn)> after;
    std::function<void(host::Task task)> spawn;
    // Keeps a display object under a name in the scene (tests find the
    // controls by name there).
    std::function<void(const std::string& name, const std::shared_ptr<TLNode>& node)> keep;
    // Pauses (true) or resumes (false) the game; pauses do not nest.
    std::function<void(bool paused)> pauseGame;
    // Closes the scene, which then reports `dungeonResult`.
    Done clearScene;
    // The render tables while a fight loads and while the scene runs (a
    // fight inside the screen included).
    Done showFightLoadingLayers;
    Done showRunningLayers;

    // --- The hero's panels and the HUD's frame ------------------------------
    // Refreshes every panel (and a fight inside the screen); the key slots
    // take the quest's new keys, and the selected weapon is redrawn.
    std::function<void(bool animated)> updateHeroInfo;
    // Refreshes the panels (forced or not, animated or not).
    std::function<void(bool force, bool animated)> heroUpdatedUpdateTabs;
    // The panels' report with no caller, animated.
    Done onHeroInfoUpdated;
    // The red hit flash.
    Done showHeroHit;
    // A toast strip on the HUD layer for the seconds given, at the top.
    std::function<void(const std::string& text, double seconds, int level)> showHudToast;

    // --- Other screens -----------------------------------------------------
    // Pauses, quick-saves and opens the in-dungeon menu.
    Done showMenu;
    // Pauses and opens the inventory screen; its close resumes.
    Done showHeroInventory;
    // The inventory screen in shop mode with the character's shop; `closed`
    // when it closes.
    std::function<void(NonPlayingCharacter& character, Done closed)> openShop;
    // The inventory screen on its inventory tab; `closed` when it closes
    // (at once when there is no such screen).
    std::function<void(Done closed)> openInventory;
};

}  // namespace cragholm

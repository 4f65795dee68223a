#pragma once
// The scene manager: every screen, popup and heads-up overlay is a scene
// registered here under its id, owning named layers. Two stacks hold the
// scenes on the screen, ordinary scenes and HUDs (drawn above every scene);
// whenever something that affects the picture changes, the screen's render
// table (the layers drawn, bottom first, which is also the order touches are
// looked up in, from the top) and its clear colour are rebuilt from them.
// Back (or Esc), Enter and every key go to the topmost shown scene that
// handles them, HUDs first.
//
// Screens do not call most of this directly: the Scene base (scene.hpp)
// registers, pushes and unregisters itself. `unregisterScene` answering
// false (no such scene) is every scene's close-once guard.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "host/base/port.hpp"
#include "host/sdl/layer.hpp"

namespace cragholm {

class Scene;

// What a back, Enter or key handler answers.
enum class KeyAnswer {
    handled,     // dealt with the press (true)
    notHandled,  // did not (false): a HUD's answer lets the scenes have it,
                 // but no lower scene of the same stack gets it
    nothing,     // answered nothing: ends the walk, as handled does
    noHandler,   // as if the scene had no such handler: the walk goes on below
};

namespace ScenesManager {

using BackHandler = std::function<KeyAnswer()>;
using EnterHandler = std::function<KeyAnswer()>;
using KeyHandler = std::function<KeyAnswer(int key)>;

// One registered scene.
struct SceneRecord {
    std::string id;  // also the id of the scene's own layer
    bool visible = true;
    bool exclusive = false;  // hides everything drawn below and sets the clear colour
    bool rendered = false;   // on one of the two stacks
    std::map<std::string, std::shared_ptr<host::Layer>> layers;
    std::vector<std::string> renderTable;  // its own layers it draws, bottom first
    Color clearColor;
    BackHandler onBackBtnCallback;    // none: back passes over the scene
    EnterHandler onEnterBtnCallback;  // does nothing unless the scene gives one
    KeyHandler onKeyPressedCallback;  // likewise
    bool HUD = false;
    // The scene object behind the record (none for plain registrations),
    // kept alive while the scene is registered.
    std::shared_ptr<Scene> owner;
    // Scenes drawn as layers of this one, kept alive until they close or
    // this scene is unregistered.
    std::vector<std::shared_ptr<Scene>> hosted;
};

// The manager's state.
struct Registry {
    std::map<std::string, SceneRecord> scenes;
    std::vector<std::string> scenesStack;  // bottom first
    std::vector<std::string> hudsStack;    // bottom first, above every scene
    bool DEBUG = false;                    // trace messages
};
// The program's registry (a port: each scene test gets a fresh one).
inline Registry& registry() {
    return host::port<Registry>();
}

struct SceneOptions {
    bool exclusive = false;
    bool catchAllClicks = false;
    std::optional<Color> clearColor;  // none: config().defaultClearColor
    BackHandler onBack;               // none: no back handler
    EnterHandler onEnter;             // none: the do-nothing handler
    KeyHandler onKey;                 // none: the do-nothing handler
    std::shared_ptr<Scene> owner;
};

struct LayerAndCamera {
    std::shared_ptr<host::Layer> layer;
    std::shared_ptr<host::Camera> camera;
};

// The base name, then the base with "1", "12", "123"... appended until no
// registered scene has that id.
std::string genSceneId(const std::string& base);
// The record, or null (logged) when no scene has the id.
SceneRecord* getScene(const std::string& sceneId);
// From the screen's tables by the layer id alone (the scene id is checked
// only for being registered).
std::shared_ptr<host::Layer> getLayer(const std::string& sceneId, const std::string& layerId);
std::shared_ptr<host::Camera> getLayerCamera(const std::string& sceneId,
                                             const std::string& layerId);

// A new record and the scene's own layer (id = scene id); nothing when the
// id is taken.
std::optional<LayerAndCamera> registerScene(const std::string& sceneId, SceneOptions options = {});
// A scene with every option left out, marked HUD.
std::optional<LayerAndCamera> registerHUD(const std::string& sceneId,
                                          std::shared_ptr<Scene> owner = nullptr);
bool setBackBtnCallback(const std::string& sceneId, BackHandler handler);
bool setEnterBtnCallback(const std::string& sceneId, EnterHandler handler);
bool setKeyPressedCallback(const std::string& sceneId, KeyHandler handler);
bool setSceneRenderTable(const std::string& sceneId, std::vector<std::string> layerIds);
// Unregisters every layer of the scene, takes it off the screen and drops
// its record; false when it was not registered.
bool unregisterScene(const std::string& sceneId);

std::optional<LayerAndCamera> registerLayerForScene(
    const std::string& sceneId, const std::string& layerId, bool catchAllClicks = false,
    std::shared_ptr<host::Viewport> viewport = nullptr);
bool transferLayerForScene(const std::string& fromSceneId, const std::string& toSceneId,
                           const std::string& layerId);
bool unregisterLayerForScene(const std::string& sceneId, const std::string& layerId);

// 1-based position from the bottom of its stack, or none when not there.
std::optional<int> getScenePositionOnScreen(const std::string& sceneId, bool hud = false);
bool pushSceneToScreen(const std::string& sceneId);
bool popSceneFromScreen(const std::string& sceneId);
// True when changed; false for none or the current value.
bool setSceneVisibility(const std::string& sceneId, std::optional<bool> visible);
bool setSceneExclusivity(const std::string& sceneId, std::optional<bool> exclusive);
// Rebuilds the screen's render table and clear colour from the stacks.
void updateRenderedLayers();

// The popup shortcut: registered with catch-all on (whatever the options
// say) and the default clear colour, its own layer as its render table,
// pushed. A refused registration still sets the render table of, and
// pushes, the scene already registered under the id.
void registerAndPushSingleLayerScene(const std::string& sceneId, SceneOptions options = {});

// The topmost shown HUD, then scene, that has the handler; notHandled when
// none took the press.
KeyAnswer onBackButtonPressed();
KeyAnswer onEnterButtonPressed();
KeyAnswer onKeyPressed(int key);

}  // namespace ScenesManager
}  // namespace cragholm

/*
 * Keeps the registry of scenes and turns it into the list of layers the screen draws. A scene is
 * registered with a first layer under its own id, given a render table, then pushed on the scene
 * or the HUD stack; it is drawn only when pushed, visible and with a table that names its layers.
 * Changes to a shown scene end in updateRenderedLayers(), which rebuilds the whole list from both
 * stacks, bottom to top. Back, Enter and keys walk the same stacks from the top down, HUDs first,
 * until a scene answers. Refused calls log the registry and return false or an empty value.
 */
#include "ui/scenes/scenes_manager.hpp"

#include <algorithm>

#include "core/errors.hpp"
#include "core/log.hpp"
#include "core/memory.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/frame_loop.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm {

namespace host {
template <>
ScenesManager::Registry& defaultPort<ScenesManager::Registry>() {
    // Built at the first call and then shared by the whole program.
    static ScenesManager::Registry registry;
    return registry;
}
}  // namespace host

namespace ScenesManager {

namespace {

constexpr const char* kPrefix = "ScenesManager> ";

Json colorJson(const Color& c) {
    return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

// The registry as a table, for the dump after an error.
Json registryDump() {
    const Registry& r = registry();
    Json scenes = Json::object();
    for (const auto& [id, s] : r.scenes) {
        // Layers are listed by id alone, and the back handler as whether one is set, since neither
        // object can be written as JSON.
        Json layers = Json::array();
        for (const auto& [layerId, layer] : s.layers)
            layers.push_back(layerId);
        scenes[id] = Json{{"visible", s.visible},
                          {"exclusive", s.exclusive},
                          {"rendered", s.rendered},
                          {"HUD", s.HUD},
                          {"layers", layers},
                          {"renderTable", s.renderTable},
                          {"clearColor", colorJson(s.clearColor)},
                          {"onBackBtnCallback", static_cast<bool>(s.onBackBtnCallback)}};
    }
    return Json{{"scenes", scenes}, {"scenesStack", r.scenesStack}, {"hudsStack", r.hudsStack}};
}

// An error: the message, the registry and the caller's stack.
void fail(const std::string& message) {
    // Reports without throwing, so the caller goes on and must return its own refusal.
    print(kPrefix + message);
    dumpTable(registryDump());
    dumpStacktrace();
}

template <class... Args>
void trace(const Args&... args) {
    // DEBUG silences the printing only; the callers' strings are built either way.
    if (registry().DEBUG) print(args...);
}

// The quiet search, for places where a missing id is normal: making a new id, or walking a stack
// that still names a closed scene. The pointer is dead once the record is erased.
SceneRecord* find(const std::string& sceneId) {
    auto& scenes = registry().scenes;
    auto it = scenes.find(sceneId);
    return it == scenes.end() ? nullptr : &it->second;
}

// The record, or null after logging that the id is not registered.
SceneRecord* lookup(const std::string& sceneId) {
    SceneRecord* s = find(sceneId);
    if (!s) fail("Error, Scene '" + sceneId + "' is not registered");
    return s;
}

void rebuildIfShown(const SceneRecord& s) {
    if (s.rendered) updateRenderedLayers();
}

std::vector<std::string>& stackOf(const SceneRecord& s) {
    // The HUD flag alone picks the stack, so it has to be set before the scene is pushed; a later
    // change would make a pop search the wrong stack.
    return s.HUD ? registry().hudsStack : registry().scenesStack;
}

// The walk of one stack from the top down (see onBackButtonPressed).
template <class Call>
KeyAnswer walk(const std::vector<std::string>& stack, Call&& call) {
    const std::vector<std::string> ids = stack;  // handlers may change the stack
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        // Looked up again at each step, because a handler called earlier in the walk may have
        // unregistered this scene. The record is not touched after its handler ran, for the same
        // reason.
        SceneRecord* s = find(*it);
        if (!s || !s->rendered || !s->visible || s->renderTable.empty()) continue;
        const std::optional<KeyAnswer> answer = call(*s);
        // No handler and the answer noHandler both pass on to the scene below. Any other answer,
        // `nothing` included, ends the walk.
        if (!answer || *answer == KeyAnswer::noHandler) continue;
        return *answer;
    }
    return KeyAnswer::notHandled;
}

template <class Call>
KeyAnswer dispatch(Call&& call) {
    // The same callable serves both walks, so it is passed on without being moved. notHandled from
    // the HUDs means that none of them took the input, and the scenes get their turn.
    const KeyAnswer hud = walk(registry().hudsStack, call);
    if (hud != KeyAnswer::notHandled) return hud;
    return walk(registry().scenesStack, call);
}

template <class Handler>
bool setHandler(const std::string& sceneId, Handler SceneRecord::*field, Handler handler) {
    SceneRecord* s = lookup(sceneId);
    if (!s) return false;
    // Stored as given: an empty Enter or key handler set here gets no default, unlike in
    // registerScene(), and the walk then passes over the scene.
    s->*field = std::move(handler);
    return true;
}

// A visibility or exclusivity change: true when changed, rebuilding when shown.
bool changeFlag(const std::string& sceneId, bool SceneRecord::*field, std::optional<bool> value,
                const char* what) {
    SceneRecord* s = lookup(sceneId);
    // An absent value and the value already held both count as no change: false, with no rebuild.
    if (!s || !value || *value == s->*field) return false;
    s->*field = *value;
    trace(kPrefix + std::string("Changed scene '") + sceneId + "' " + what + " to ", *value);
    rebuildIfShown(*s);
    return true;
}

}  // namespace

std::string genSceneId(const std::string& base) {
    // Each taken id gets the next number appended to the whole id so far: with "Help" and "Help1"
    // registered, the next is "Help12". The id is only found here, not reserved, until the scene
    // is registered.
    std::string id = base;
    for (int counter = 1; find(id); ++counter)
        id += std::to_string(counter);
    return id;
}

SceneRecord* getScene(const std::string& sceneId) {
    return lookup(sceneId);
}

std::shared_ptr<host::Layer> getLayer(const std::string& sceneId, const std::string& layerId) {
    // The scene id is only checked to be registered; the layer is then searched by its own id
    // among all layers of the screen.
    if (!lookup(sceneId)) return nullptr;
    auto screen = TLScreen::current();
    if (!screen) return nullptr;
    auto it = screen->layers.find(layerId);
    return it == screen->layers.end() ? nullptr : it->second;
}

std::shared_ptr<host::Camera> getLayerCamera(const std::string& sceneId,
                                             const std::string& layerId) {
    if (!lookup(sceneId)) return nullptr;
    auto screen = TLScreen::current();
    if (!screen) return nullptr;
    auto it = screen->cameras.find(layerId);
    return it == screen->cameras.end() ? nullptr : it->second;
}

std::optional<LayerAndCamera> registerScene(const std::string& sceneId, SceneOptions options) {
    if (find(sceneId)) {
        fail("Error, Scene '" + sceneId + "' is already registered");
        return std::nullopt;
    }
    SceneRecord s;
    s.id = sceneId;
    s.exclusive = options.exclusive;
    s.clearColor = options.clearColor.value_or(config().defaultClearColor);
    s.onBackBtnCallback = std::move(options.onBack);
    // Without handlers of their own, Enter and keys stop at this scene. Back gets no such default,
    // so it passes through to the scene below.
    s.onEnterBtnCallback = options.onEnter ? std::move(options.onEnter)
                                           : EnterHandler([] { return KeyAnswer::nothing; });
    s.onKeyPressedCallback = options.onKey ? std::move(options.onKey)
                                           : KeyHandler([](int) { return KeyAnswer::nothing; });
    s.owner = std::move(options.owner);
    // The record goes in before its first layer, because registerLayerForScene() looks the scene
    // up. The scene is neither pushed nor has a render table yet, so nothing of it is drawn.
    registry().scenes.emplace(sceneId, std::move(s));
    generateMemoryReport();  // only when memory tracking is configured
    trace(kPrefix + std::string("Registered scene '") + sceneId + "'");
    return registerLayerForScene(sceneId, sceneId, options.catchAllClicks);
}

std::optional<LayerAndCamera> registerHUD(const std::string& sceneId,
                                          std::shared_ptr<Scene> owner) {
    SceneOptions options;
    options.owner = std::move(owner);
    auto made = registerScene(sceneId, std::move(options));
    // Set after registering and before any push, which reads it to choose the stack.
    if (made) find(sceneId)->HUD = true;
    return made;
}

bool setBackBtnCallback(const std::string& sceneId, BackHandler handler) {
    return setHandler(sceneId, &SceneRecord::onBackBtnCallback, std::move(handler));
}

bool setEnterBtnCallback(const std::string& sceneId, EnterHandler handler) {
    return setHandler(sceneId, &SceneRecord::onEnterBtnCallback, std::move(handler));
}

bool setKeyPressedCallback(const std::string& sceneId, KeyHandler handler) {
    return setHandler(sceneId, &SceneRecord::onKeyPressedCallback, std::move(handler));
}

bool setSceneRenderTable(const std::string& sceneId, std::vector<std::string> layerIds) {
    SceneRecord* s = lookup(sceneId);
    if (!s) return false;
    s->renderTable = std::move(layerIds);
    trace(kPrefix + std::string("Updated render table for scene '") + sceneId + "'",
          Json(s->renderTable));
    // A scene not yet pushed just stores the table; entries without a registered layer are sorted
    // out at the rebuild.
    rebuildIfShown(*s);
    return true;
}

bool unregisterScene(const std::string& sceneId) {
    SceneRecord* s = lookup(sceneId);
    if (!s) return false;
    // The ids are copied first, since unregisterLayerForScene() erases from the map that is being
    // read.
    std::vector<std::string> layerIds;
    for (const auto& [layerId, layer] : s->layers)
        layerIds.push_back(layerId);
    for (const auto& layerId : layerIds)
        unregisterLayerForScene(sceneId, layerId);
    // Read now, because the record is gone by the time it is needed.
    const bool wasShown = s->rendered;
    // The scene object goes in the frame's release phase, never under the
    // code that is closing it.
    host::frameLoop().deferRelease(std::move(s->owner));
    for (auto& hosted : s->hosted)
        host::frameLoop().deferRelease(std::move(hosted));
    registry().scenes.erase(sceneId);
    trace(kPrefix + std::string("Unregistered scene '") + sceneId + "'");
    // The id is still on its stack here; this rebuild finds no record for it and drops it.
    if (wasShown) updateRenderedLayers();
    return true;
}

std::optional<LayerAndCamera> registerLayerForScene(const std::string& sceneId,
                                                    const std::string& layerId, bool catchAllClicks,
                                                    std::shared_ptr<host::Viewport> viewport) {
    SceneRecord* s = lookup(sceneId);
    auto screen = TLScreen::current();
    if (!s || !screen) return std::nullopt;
    // Layer ids are unique across the screen, not per scene, as the screen's maps have the layer
    // id as their only key.
    if (screen->layers.count(layerId)) {
        fail("Cannot register layer '" + layerId + "', it is already registered for scene '" +
             sceneId + "'");
        return std::nullopt;
    }
    // A new camera for each layer, so one layer can be scrolled without moving the others. The
    // viewport is the screen's own unless the caller brings one.
    LayerAndCamera made{std::make_shared<host::Layer>(), std::make_shared<host::Camera>()};
    made.layer->setViewport(viewport ? std::move(viewport) : screen->viewport);
    made.layer->setCamera(made.camera);
    made.layer->catchAllClicks = catchAllClicks;
    screen->layers[layerId] = made.layer;
    screen->cameras[layerId] = made.camera;
    s->layers[layerId] = made.layer;
    trace(kPrefix + std::string("Registered layer '") + layerId + "' for scene '" + sceneId + "'");
    return made;
}

bool transferLayerForScene(const std::string& fromSceneId, const std::string& toSceneId,
                           const std::string& layerId) {
    SceneRecord* from = lookup(fromSceneId);
    SceneRecord* to = lookup(toSceneId);
    if (!from || !to) return false;
    auto it = from->layers.find(layerId);
    if (it == from->layers.end()) {
        fail("Cannot transfer layer '" + layerId + "', it is not registered for scene '" +
             fromSceneId + "'");
        return false;
    }
    // Only the records change; the screen's maps know no scene. The new scene draws the layer once
    // its render table names it, and a shown old scene loses its entry at the rebuild.
    to->layers[layerId] = it->second;
    from->layers.erase(it);
    if (from->rendered || to->rendered) updateRenderedLayers();
    return true;
}

bool unregisterLayerForScene(const std::string& sceneId, const std::string& layerId) {
    SceneRecord* s = lookup(sceneId);
    if (!s) return false;
    auto it = s->layers.find(layerId);
    if (it == s->layers.end()) {
        fail("Cannot unregister layer '" + layerId + "', it is not registered for scene '" +
             sceneId + "'");
        return false;
    }
    // Emptied explicitly, because others may still hold the shared layer, such as the caller that
    // got it from the registration.
    it->second->clear();
    if (auto screen = TLScreen::current()) {
        screen->layers.erase(layerId);
        screen->cameras.erase(layerId);
    }
    s->layers.erase(it);
    return true;
}

std::optional<int> getScenePositionOnScreen(const std::string& sceneId, bool hud) {
    if (!lookup(sceneId)) return std::nullopt;
    const auto& stack = hud ? registry().hudsStack : registry().scenesStack;
    auto it = std::find(stack.begin(), stack.end(), sceneId);
    if (it == stack.end()) return std::nullopt;
    // Counted from 1 at the bottom: on the stack {"Map", "Help"}, "Help" is at 2.
    return static_cast<int>(it - stack.begin()) + 1;
}

bool pushSceneToScreen(const std::string& sceneId) {
    SceneRecord* s = lookup(sceneId);
    if (!s) return false;
    // One place per scene: a second push would list the id twice and draw its layers twice.
    if (s->rendered) {
        fail("Cannot push Scene '" + sceneId + "' to screen, already pushed");
        return false;
    }
    stackOf(*s).push_back(sceneId);
    s->rendered = true;
    trace(kPrefix + std::string("Scene '") + sceneId + "' added to screen");
    // A hidden scene adds no layers, so the rebuild can wait until it is made visible.
    if (s->visible) updateRenderedLayers();
    return true;
}

bool popSceneFromScreen(const std::string& sceneId) {
    SceneRecord* s = lookup(sceneId);
    if (!s) return false;
    if (!s->rendered) {
        fail("Cannot pop scene '" + sceneId + "' from screen, it is not on the screen");
        return false;
    }
    // The record and its layers stay registered, so the scene can be pushed again, and then lands
    // on top.
    s->rendered = false;
    auto& stack = stackOf(*s);
    stack.erase(std::remove(stack.begin(), stack.end(), sceneId), stack.end());
    trace(kPrefix + std::string("Scene ") + sceneId + " removed from screen");
    updateRenderedLayers();
    return true;
}

bool setSceneVisibility(const std::string& sceneId, std::optional<bool> visible) {
    // Hiding keeps the scene's place in the stack; while hidden it is neither drawn nor given
    // input.
    return changeFlag(sceneId, &SceneRecord::visible, visible, "visibility");
}

bool setSceneExclusivity(const std::string& sceneId, std::optional<bool> exclusive) {
    return changeFlag(sceneId, &SceneRecord::exclusive, exclusive, "exclusivity");
}

void updateRenderedLayers() {
    std::vector<std::shared_ptr<host::Layer>> layers;
    std::vector<std::string> traceList;
    Color clear = config().defaultClearColor;
    auto collect = [&](std::vector<std::string>& stack) {
        for (auto it = stack.begin(); it != stack.end();) {
            SceneRecord* s = find(*it);
            if (!s || !s->rendered) {
                // Ids left behind by unregistered scenes are removed here, during the rebuild.
                it = stack.erase(it);
                continue;
            }
            if (s->visible && !s->renderTable.empty()) {
                // An exclusive scene discards what was collected below it. With "Map", then an
                // exclusive "Help", then a popup, only the layers of "Help" and the popup remain,
                // on the clear colour of "Help". A hidden exclusive scene discards nothing.
                if (s->exclusive) {
                    clear = s->clearColor;
                    layers.clear();
                    traceList.clear();
                }
                auto& table = s->renderTable;
                for (auto l = table.begin(); l != table.end();) {
                    auto owned = l->empty() ? s->layers.end() : s->layers.find(*l);
                    if (owned == s->layers.end()) {
                        // Erased from the record's own table, not just skipped in this pass: a
                        // layer registered later under that id is drawn only after the table is
                        // set again.
                        l = table.erase(l);
                        continue;
                    }
                    layers.push_back(owned->second);
                    traceList.push_back(s->id + "/" + *l);
                    ++l;
                }
            }
            ++it;
        }
    };
    collect(registry().scenesStack);
    // Collected second, so the HUD layers come after those of every scene and are drawn above
    // them.
    collect(registry().hudsStack);
    if (auto screen = TLScreen::current()) screen->setRenderTable(std::move(layers));
    host::display().setClearColor({clear.r, clear.g, clear.b, clear.a});
    trace(kPrefix + std::string("Updated Render Table for SCREEN:"), Json(traceList));
}

void registerAndPushSingleLayerScene(const std::string& sceneId, SceneOptions options) {
    // A popup's layer always catches every touch; the screen below keeps
    // being drawn.
    options.clearColor.reset();
    options.catchAllClicks = true;
    registerScene(sceneId, std::move(options));
    // Set while the scene is not yet shown, so the push that follows makes the only rebuild.
    setSceneRenderTable(sceneId, {sceneId});
    pushSceneToScreen(sceneId);
}

KeyAnswer onBackButtonPressed() {
    return dispatch([](SceneRecord& s) -> std::optional<KeyAnswer> {
        // Passed over in favour of the scene below, as if it had answered noHandler.
        if (!s.onBackBtnCallback) return std::nullopt;
        const BackHandler handler = s.onBackBtnCallback;  // the record may go while it runs
        return handler();
    });
}

KeyAnswer onEnterButtonPressed() {
    return dispatch([](SceneRecord& s) -> std::optional<KeyAnswer> {
        if (!s.onEnterBtnCallback) return std::nullopt;
        // Copied for the same reason as the back handler: closing the scene erases the record that
        // holds the original.
        const EnterHandler handler = s.onEnterBtnCallback;
        return handler();
    });
}

KeyAnswer onKeyPressed(int key) {
    // The key goes along in the lambda, so the walk needs to know nothing of the kind of input it
    // carries.
    return dispatch([key](SceneRecord& s) -> std::optional<KeyAnswer> {
        if (!s.onKeyPressedCallback) return std::nullopt;
        const KeyHandler handler = s.onKeyPressedCallback;
        return handler(key);
    });
}

}  // namespace ScenesManager
}  // namespace cragholm

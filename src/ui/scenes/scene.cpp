/*
 * Takes a scene from opening to closing through the scene manager. start() registers it as a
 * hosted scene, a HUD, a popup or an ordinary screen, then runs build(); a popup is on the screen
 * before build(), a HUD or ordinary screen is pushed after it. Timers, delayed calls and
 * coroutines carry token_, so they share the scene's end. closeScene() works in a fixed order:
 * unregister, end the token, report, hand over the objects.
 */
#include "ui/scenes/scene.hpp"

#include <algorithm>
#include "core/delayed_call.hpp"

#include "core/log.hpp"
#include "host/sdl/frame_loop.hpp"
#include "ui/effects/clear_ui_elements.hpp"

namespace cragholm {

// When two objects were kept under one name, the later one is found; the earlier stays in objects_
// alone.
std::shared_ptr<TLNode> Scene::object(std::string_view name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

// Calls shared_from_this(), so a shared_ptr must own the scene already: open() makes the object
// first and starts it afterwards, which a constructor could not do.
void Scene::start() {
    if (options_.hostSceneId) {
        id_ = options_.baseName;
        open_ = ScenesManager::registerLayerForScene(*options_.hostSceneId, id_,
                                                     options_.catchAllClicks)
                    .has_value();
        if (!open_) {
            print("Scene> Could not open scene", id_);
            return;
        }
        hostedLayers_.push_back(id_);
        // The host's record keeps the hosted scene alive, as `owner` does for a scene with its own
        // record.
        if (auto* host = ScenesManager::getScene(*options_.hostSceneId))
            host->hosted.push_back(shared_from_this());
        build();
        return;
    }
    id_ = ScenesManager::genSceneId(options_.baseName);
    // The manager's handlers reach the scene's virtual ones while it is open.
    std::weak_ptr<Scene> weak = weak_from_this();
    // The locked pointer holds the scene for the whole call, so a handler may close its own scene.
    auto onBack = [weak] {
        auto s = weak.lock();
        return s && s->open_ ? s->onBack() : KeyAnswer::noHandler;
    };
    auto onEnter = [weak] {
        auto s = weak.lock();
        return s && s->open_ ? s->onEnter() : KeyAnswer::nothing;
    };
    auto onKey = [weak](int key) {
        auto s = weak.lock();
        return s && s->open_ ? s->onKey(key) : KeyAnswer::nothing;
    };

    if (options_.hud) {
        open_ = ScenesManager::registerHUD(id_, shared_from_this()).has_value();
        if (open_) {
            ScenesManager::setBackBtnCallback(id_, onBack);
            ScenesManager::setEnterBtnCallback(id_, onEnter);
            ScenesManager::setKeyPressedCallback(id_, onKey);
        }
    } else {
        ScenesManager::SceneOptions o;
        o.exclusive = options_.exclusive;
        o.catchAllClicks = options_.catchAllClicks;
        o.clearColor = options_.clearColor;
        o.onBack = onBack;
        o.onEnter = onEnter;
        o.onKey = onKey;
        o.owner = shared_from_this();
        if (options_.popup) {
            // This call returns nothing, so the registry is asked whether the record exists.
            ScenesManager::registerAndPushSingleLayerScene(id_, std::move(o));
            open_ = ScenesManager::registry().scenes.count(id_) != 0;
        } else {
            open_ = ScenesManager::registerScene(id_, std::move(o)).has_value();
        }
    }
    if (!open_) {
        print("Scene> Could not open scene", id_);
        return;
    }
    build();
    // A popup that set no table was already given its own layer. For the others an empty table
    // becomes {id_}, without which they would draw nothing.
    if (!options_.popup || !renderTable_.empty())
        ScenesManager::setSceneRenderTable(id_,
                                           renderTable_.empty() ? std::vector{id_} : renderTable_);
    if (!options_.popup && !options_.offScreen) ScenesManager::pushSceneToScreen(id_);
}

std::shared_ptr<host::Layer> Scene::addLayer(std::string_view suffix, bool catchAllClicks) {
    if (options_.hostSceneId) {
        auto made = ScenesManager::registerLayerForScene(*options_.hostSceneId, layerId(suffix),
                                                         catchAllClicks);
        if (!made) return nullptr;
        // Remembered because the host's record does not tell whose layer it is, and closeScene()
        // must remove just these.
        hostedLayers_.push_back(layerId(suffix));
        return made->layer;
    }
    auto made = ScenesManager::registerLayerForScene(id_, layerId(suffix), catchAllClicks);
    return made ? made->layer : nullptr;
}

void Scene::setRenderTable(const std::vector<std::string>& suffixes) {
    // With the id "Help", {"", "list"} becomes {"Help", "Helplist"}.
    renderTable_.clear();
    for (const auto& s : suffixes)
        renderTable_.push_back(layerId(s));
    // Once on the screen, the change shows at once.
    if (open_ && !options_.hostSceneId && ScenesManager::registry().scenes.count(id_))
        ScenesManager::setSceneRenderTable(id_, renderTable_);
}

TLPlaceOptions Scene::place(double top, double left, std::string_view layerSuffix) const {
    TLPlaceOptions o;
    o.layer = layerId(layerSuffix);
    o.top = top;
    o.left = left;
    return o;
}

void Scene::after(double seconds, std::function<void()> fn) {
    callWithDelay(seconds, std::move(fn), token_.token());
}

host::Scheduler::TimerId Scene::every(double seconds, std::function<void()> fn, int repeats) {
    if (seconds <= 0 || repeats < 0) {
        print("[WARN] Scene> A timer needs a span above 0 and a count of 0 or more:", id_, seconds,
              repeats);
        return 0;
    }
    return host::scheduler().startOwned(token_.token(), seconds, std::move(fn), repeats);
}

host::Coroutines::Id Scene::spawn(host::Task task) {
    return host::coroutines().spawn(token_.token(), std::move(task));
}

bool Scene::closeScene(const std::function<void()>& report) {
    auto self = shared_from_this();  // alive until the end of this call
    if (options_.hostSceneId) {
        // A hosted scene has no record of its own to find missing, so open_ is its close-once
        // guard.
        if (!open_) return false;
        for (const auto& layer : std::exchange(hostedLayers_, {}))
            ScenesManager::unregisterLayerForScene(*options_.hostSceneId, layer);
        // Released in the frame's release phase, never under the code closing it.
        auto& scenes = ScenesManager::registry().scenes;
        if (auto host = scenes.find(*options_.hostSceneId); host != scenes.end()) {
            auto& hosted = host->second.hosted;
            const auto it = std::find(hosted.begin(), hosted.end(), self);
            if (it != hosted.end()) {
                host::frameLoop().deferRelease(std::move(*it));
                hosted.erase(it);
            }
        }
    } else if (!ScenesManager::unregisterScene(id_)) {
        return false;
    }
    // Cleared before the report, so guarded handlers called from inside the callback already do
    // nothing.
    open_ = false;
    token_.end();  // its timers, delayed calls and coroutines never run again
    // The objects are still kept here, so the callback can look them up by name.
    if (report) report();
    releaseObjects();
    return true;
}

std::vector<std::shared_ptr<TLNode>> Scene::takeObjects() {
    named_.clear();
    return std::exchange(objects_, {});
}

void Scene::releaseObjects() {
    auto table = std::make_shared<UIUtils::UIElements>(takeObjects());
    // Carries no token: the scene's own has ended by now and the clearing must still run. The
    // captured table keeps the objects alive until then.
    callWithDelay(0.1, [table] { UIUtils::clearUIElements(table); });
}

}  // namespace cragholm

/*
 * Stores global listeners by slot and calls them, and gives the program one entry point,
 * TLRuntime, for adding and removing them by event name. Input events are passed to the input
 * manager's registries, while "enterFrame" goes to the main thread. Removal from a registry is in
 * two steps: the listener is marked, and a later visit by dispatch erases it.
 */
#include "tiralon/tl_listeners.hpp"

#include <vector>

#include "core/log.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

TLRuntime TLListeners;

void TLWrappedEventListener::call(TLEvent* event) {
    // The target is set anew for each listener and is null once the object is gone.
    if (event) event->target = target_.lock();
    if (event && function_) {
        auto fn = function_;  // the call may replace or drop this listener
        fn(*event);
        return;
    }
    if (!event) print("[WARN] TLWrappedEventListener: Event was nil");
    if (!function_) print("[WARN] TLWrappedEventListener: function was nil");
}

int TLGlobalListenerRegistry::add(std::shared_ptr<TLWrappedEventListener> listener) {
    // The key is the id minus one: the first listener sits in slot 0 and gets id 1. size_ is not
    // lowered when a slot is erased, so an id is not given out twice.
    slots_.emplace(size_, std::move(listener));
    return ++size_;
}

void TLGlobalListenerRegistry::scheduleRemove(std::optional<int> id) {
    if (!id) return;
    auto it = slots_.find(*id - 1);
    // Only marks the listener, which makes this usable from inside a running dispatch. An unknown
    // id is ignored.
    if (it != slots_.end()) it->second->scheduleForRemoval();
}

void TLGlobalListenerRegistry::dispatch(TLEvent& event) {
    // Works on a copy that shares ownership, so listeners may add or drop others during the pass.
    // One added meanwhile waits for the next event; one marked before its turn is skipped and
    // erased in this pass.
    std::vector<std::pair<int, std::shared_ptr<TLWrappedEventListener>>> present(slots_.begin(),
                                                                                 slots_.end());
    for (auto& [slot, listener] : present) {
        if (listener->isToRemove()) {
            auto it = slots_.find(slot);
            // A dispatch nested in a listener may already have erased the slot, so it is looked up
            // again and compared.
            if (it != slots_.end() && it->second == listener) slots_.erase(it);
            continue;
        }
        listener->call(event);
    }
}

std::optional<int> TLRuntime::addEventListener(std::string_view event,
                                               TLWrappedEventListener::Function fn,
                                               std::string listenerName) {
    if (event == "touch" || event == "scroll" || event == "keyboard") {
        return inputManager().addGlobalListenerToEvent(event, std::move(fn),
                                                       {std::move(listenerName), nullptr});
    }
    return std::nullopt;
}

std::optional<int> TLRuntime::addEventListener(std::string_view event, std::function<void()> fn,
                                               std::string listenerName) {
    if (!fn) return std::nullopt;
    if (event == "enterFrame") {
        // This id comes from the main thread, not from a registry, so it is only meaningful
        // together with "enterFrame".
        return TLMainThread::getMainThread().addEnterFrame(
            [fn = std::move(fn)](const TLFrameEvent*) { fn(); });
    }
    return addEventListener(
        event, TLWrappedEventListener::Function([fn = std::move(fn)](TLEvent&) { fn(); }),
        std::move(listenerName));
}

std::optional<int> TLRuntime::addEventListener(std::string_view event,
                                               std::shared_ptr<TLEnterFrameListener> listener,
                                               std::string) {
    if (event != "enterFrame" || !listener) return std::nullopt;
    return TLMainThread::getMainThread().addEnterFrame(
        [](const TLFrameEvent* e) {
            // The listener is handed over beside the function and comes back as the event's
            // source, so the lambda captures nothing.
            if (e && e->source) e->source->enterFrame(*e);
        },
        std::move(listener));
}

void TLRuntime::removeEventListener(std::string_view event, std::optional<int> id) {
    if (!id) return;
    if (event == "enterFrame") {
        TLMainThread::getMainThread().removeAction(*id);
    } else if (event == "touch" || event == "scroll") {
        inputManager().removeGlobalListenerToEvent(event, id);
    }
}

}  // namespace cragholm

namespace cragholm::host {
template <>
TLInputManager& defaultPort<TLInputManager>() {
    static TLInputManager manager;
    return manager;
}
}  // namespace cragholm::host

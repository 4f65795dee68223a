/*
 * Keeps three separate registries for global listeners and uses the kind string to choose among
 * them when adding, removing or dispatching.
 */
#include "tiralon/tl_input_manager.hpp"

namespace cragholm {

// Kinds match exactly; null means unknown, and callers turn that into doing nothing.
TLGlobalListenerRegistry* TLInputManager::registry(std::string_view kind) {
    if (kind == "touch") return &touch_;
    if (kind == "scroll") return &scroll_;
    if (kind == "keyboard") return &keyboard_;
    return nullptr;
}

std::optional<int> TLInputManager::addGlobalListenerToEvent(std::string_view kind,
                                                            TLWrappedEventListener::Function fn,
                                                            const ListenerOptions& options) {
    auto* r = registry(kind);
    if (!r) return std::nullopt;
    auto l = TLWrappedEventListener::create();
    l->setFunction(std::move(fn));
    // The listener locks its target at each call, so registering does not keep the object alive.
    if (options.target) l->setTarget(options.target);
    l->name = options.name;
    return r->add(std::move(l));
}

void TLInputManager::removeGlobalListenerToEvent(std::string_view kind, std::optional<int> id) {
    // Ids are counted per registry, so the kind must be the one used when adding.
    if (auto* r = registry(kind)) r->scheduleRemove(id);
}

void TLInputManager::addListenerToEvent(std::string_view event, TLWrappedEventListener::Function fn,
                                        const std::shared_ptr<TLObject>& target) {
    // The new id is not handed back to the caller.
    addGlobalListenerToEvent(event, std::move(fn), ListenerOptions{"", target});
}

void TLInputManager::dispatchGlobal(std::string_view kind, TLEvent& event) {
    if (auto* r = registry(kind)) r->dispatch(event);
}

}  // namespace cragholm

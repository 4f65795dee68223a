#include "ui/effects/clear_ui_elements.hpp"

#include "core/delayed_call.hpp"
#include "host/base/coroutine.hpp"

namespace cragholm {

namespace host {
template <>
UIUtils::EffectsState& defaultPort<UIUtils::EffectsState>() {
    static UIUtils::EffectsState state;
    return state;
}
}  // namespace host

namespace UIUtils {

namespace {

constexpr double kClearingDelay = 0.25;

// Serves the queue until it is empty: one element a frame.
host::Task clearingRoutine() {
    while (!effects().clear_routines.empty()) {
        const std::shared_ptr<UIElements> job = effects().clear_routines.front();
        effects().clear_routines.pop_front();
        // The table as it is now: elements added since the hand-over go too.
        for (std::size_t i = 0; i < job->size(); ++i) {
            if (const auto element = (*job)[i]) element->remove();
            co_await host::nextFrame();
        }
    }
}

}  // namespace

void clearUIElements(std::shared_ptr<UIElements> table, bool sync) {
    if (!table) return;
    if (sync) {
        for (const auto& element : *table)
            if (element) element->remove();
        return;
    }
    auto& queue = effects().clear_routines;
    queue.push_back(std::move(table));
    if (queue.size() == 1)
        callWithDelay(kClearingDelay, [] { host::coroutines().spawn(clearingRoutine()); });
}

}  // namespace UIUtils
}  // namespace cragholm

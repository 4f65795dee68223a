/*
 * Runs timed actions once per frame. The manager passes the clock time to each action, which turns
 * it into eased progress, applies it and finishes when its span is over. Finishing calls the stop
 * listener at most once.
 */
#include "host/sdl/action.hpp"

#include <algorithm>
#include <cmath>

#include "host/base/clock.hpp"

namespace cragholm::host {

double easeValue(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case Ease::Smooth:
            return t * t * (3.0 - 2.0 * t);
        case Ease::Flat:
            return t < 1.0 ? 0.0 : 1.0;
    }
    return t;
}

Action::Action(double startTime, double span, Ease ease)
    : start_(startTime), span_(span), ease_(ease) {}

Until Action::done() const {
    // A weak reference, so waiting does not keep the action alive; one already destroyed counts as
    // done.
    std::weak_ptr<const Action> self = weak_from_this();
    return until([self] {
        auto a = self.lock();
        return !a || !a->isBusy();
    });
}

void Action::finish() {
    if (!busy_) return;
    // Cleared before the listener runs, so a stop() from inside it returns at once.
    busy_ = false;
    // The listener may drop the last reference to this action.
    auto keep = shared_from_this();
    auto onStop = std::move(onStop_);
    onStop_ = nullptr;
    if (onStop) onStop();
}

void Action::stop() {
    finish();
}

bool Action::update(double now) {
    if (!busy_) return false;
    if (!targetAlive()) {
        busy_ = false;
        // With the target gone, the listener is dropped without being called.
        onStop_ = nullptr;
        return false;
    }
    const double t = span_ > 0 ? (now - start_) / span_ : 1.0;
    // A late frame may pass 1, but easing clamps it, so the last value applied is exactly 1.
    apply(easeValue(ease_, t));
    if (t >= 1.0) finish();
    return busy_;
}

void ActionManager::add(std::shared_ptr<Action> action) {
    if (action) running_.push_back(std::move(action));
}

void ActionManager::update() {
    const double now = clock().now();
    // Copy: actions may start or stop others while they run.
    const std::vector<std::shared_ptr<Action>> current = running_;
    // Actions added during this loop get their first update in the next call.
    for (const auto& a : current)
        a->update(now);
    std::erase_if(running_, [](const std::shared_ptr<Action>& a) { return !a->isBusy(); });
}

std::shared_ptr<Action> startEasing(double span, Ease ease, std::function<void(double)> fn) {
    // Nothing starts without a positive span: fn is not called and the caller gets null.
    if (!(span > 0)) return nullptr;
    auto a = std::make_shared<FunctionAction>(clock().now(), span, ease, std::move(fn));
    actions().add(a);
    return a;
}

template <>
ActionManager& defaultPort<ActionManager>() {
    static ActionManager manager;
    return manager;
}

}  // namespace cragholm::host

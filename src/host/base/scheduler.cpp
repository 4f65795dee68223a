/*
 * Keeps timers in a map by id and fires them against the host clock. Both start methods go through
 * add(), which checks the request and sets the due time. update() drops orphaned timers, collects
 * the due ids, then looks each up again before firing, because a callback may change the map.
 */
#include "host/base/scheduler.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "host/base/clock.hpp"

namespace cragholm::host {

Scheduler::TimerId Scheduler::start(double spanSeconds, std::function<void()> onFire, int repeats) {
    // An empty weak pointer counts as expired, so the flag must say that there is no owner.
    return add({}, false, spanSeconds, std::move(onFire), repeats);
}

Scheduler::TimerId Scheduler::startOwned(std::weak_ptr<const void> owner, double spanSeconds,
                                         std::function<void()> onFire, int repeats) {
    return add(std::move(owner), true, spanSeconds, std::move(onFire), repeats);
}

Scheduler::TimerId Scheduler::add(std::weak_ptr<const void> owner, bool hasOwner,
                                  double spanSeconds, std::function<void()> onFire, int repeats) {
    if (!onFire || repeats < 0) return 0;
    // Without a span a repeating timer would be due again at every update.
    if (repeats != 1 && !(spanSeconds > 0)) return 0;
    Timer t;
    t.span = std::max(0.0, spanSeconds);
    t.due = clock().now() + t.span;
    t.repeats = repeats;
    t.hasOwner = hasOwner;
    t.owner = std::move(owner);
    t.onFire = std::move(onFire);
    // Ids start at 1 and are not reused, so a stale id cannot reach a newer timer.
    const TimerId id = ++lastId_;
    timers_.emplace(id, std::move(t));
    return id;
}

void Scheduler::cancel(TimerId id) {
    timers_.erase(id);
}

void Scheduler::pause(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.remaining = std::max(0.0, it->second.due - clock().now());
}

void Scheduler::resume(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end() || !it->second.paused) return;
    it->second.paused = false;
    // A timer paused with 3 seconds left is due 3 seconds from now.
    it->second.due = clock().now() + it->second.remaining;
}

bool Scheduler::isActive(TimerId id) const {
    return timers_.count(id) != 0;
}

bool Scheduler::isPaused(TimerId id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second.paused;
}

double Scheduler::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& [id, t] : timers_)
        if (!t.paused) due = std::min(due, t.due);
    return due;
}

void Scheduler::update() {
    // Timers whose owner has gone are dropped unfired, paused ones too, so
    // that nothing their callbacks hold outlives the owner for long.
    std::erase_if(timers_, [](const auto& entry) {
        return entry.second.hasOwner && entry.second.owner.expired();
    });
    const double now = clock().now();
    std::vector<std::pair<double, TimerId>> due;
    for (auto& [id, t] : timers_) {
        if (!t.paused && t.due <= now) due.emplace_back(t.due, id);
    }
    // Earliest first; timers due at the same time fire in the order they were started.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // cancelled by an earlier callback
        Timer& t = it->second;
        if (t.paused) continue;
        // An earlier callback in this pass may have released the owner.
        if (t.hasOwner && t.owner.expired()) {
            timers_.erase(it);
            continue;
        }
        ++t.fired;
        const bool last = t.repeats > 0 && t.fired >= t.repeats;
        // Keep the callback alive while it runs, even if it cancels itself.
        auto fire = last ? std::move(t.onFire) : t.onFire;
        if (last) {
            timers_.erase(it);
        } else {
            // Counted from the due time, not from now, so lateness does not add up: span 1, due at
            // 5 and fired at 5.3 gives 6. A timer several spans late fires once per update until
            // it catches up.
            t.due += t.span;
        }
        // Comes last because the callback may erase this timer, leaving t and it dangling.
        fire();
    }
}

template <>
Scheduler& defaultPort<Scheduler>() {
    static Scheduler scheduler;
    return scheduler;
}

}  // namespace cragholm::host

/*
 * Keeps suspended coroutines in a map by id and resumes those whose wait is over, one pass at a
 * time. Spawning moves a frame out of its Task into an entry, which owns it from then on. While a
 * coroutine runs, current_ names it, so an awaitable can record the next wait on the right entry.
 * Each wait carries the number of the pass it began in, and a pass takes up only waits from
 * earlier passes. Frames end in destroy(), whether finished, cancelled or orphaned.
 */
#include "host/base/coroutine.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "host/base/clock.hpp"
#include "host/base/log_sink.hpp"

namespace cragholm::host {

void Task::promise_type::unhandled_exception() {
    // Nothing may escape a frame callback: report and end this coroutine.
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, the only way to learn its type here; once this
        // returns, the coroutine goes to its final suspend and runPass() destroys it.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    logSink().write("[ERROR] coroutine ended by an exception: " + what + "\n");
}

Task& Task::operator=(Task&& o) noexcept {
    // Without this test, assigning a task to itself would destroy the frame it is about to keep.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

Coroutines::~Coroutines() {
    // Starts again from the first entry each time, because destructors of a frame's locals may
    // change the map.
    while (!entries_.empty())
        destroy(entries_.begin()->first);
}

Coroutines::Id Coroutines::spawn(Task task) {
    return add({}, false, std::move(task));
}

Coroutines::Id Coroutines::spawn(std::weak_ptr<const void> owner, Task task) {
    return add(std::move(owner), true, std::move(task));
}

Coroutines::Id Coroutines::add(std::weak_ptr<const void> owner, bool hasOwner, Task task) {
    // An empty task yields id 0, which no entry has since ids count from 1.
    if (!task.valid()) return 0;
    Entry e;
    e.handle = task.release();
    e.hasOwner = hasOwner;
    e.owner = std::move(owner);
    e.wait = Wait::Start;
    // A coroutine spawned during pass 5, or after it and before pass 6, is stamped 5 and so first
    // runs in pass 6.
    e.pass = pass_;
    const Id id = ++lastId_;
    entries_.emplace(id, std::move(e));
    return id;
}

void Coroutines::destroy(Id id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Task::Handle h = it->second.handle;
    entries_.erase(it);
    // Destroying the frame runs the locals' destructors, which may call back
    // in here: the entry is gone first.
    if (h) h.destroy();
}

void Coroutines::cancel(Id id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // A running frame must not be destroyed, so its entry is only marked and runPass() destroys it
    // after resume() returns.
    if (id == current_) {
        it->second.cancelled = true;  // destroyed once it suspends
        return;
    }
    destroy(id);
}

void Coroutines::waitNextFrame() {
    waitNextFrame(nullptr);
}

void Coroutines::waitNextFrame(std::function<double()> due) {
    // Outside a running coroutine current_ is 0, which matches no entry, and the call does
    // nothing.
    auto it = entries_.find(current_);
    if (it == entries_.end()) return;
    it->second.wait = Wait::Frame;
    it->second.pass = pass_;
    it->second.frameDue = std::move(due);
}

double Coroutines::nextDue() const {
    constexpr double now = -std::numeric_limits<double>::infinity();
    // Starts at infinity and takes the earliest: a time wait due at 12.5 and a frame wait
    // answering 11 give 11.
    double due = std::numeric_limits<double>::infinity();
    for (const auto& [id, e] : entries_) {
        // Dropped unresumed on the next pass (and its frameDue may speak of
        // what is gone).
        if (e.hasOwner && e.owner.expired()) return now;
        if (e.cancelled) return now;
        switch (e.wait) {
            case Wait::Start:
            case Wait::Condition:
                return now;
            case Wait::Frame:
                if (!e.frameDue) return now;
                due = std::min(due, e.frameDue());
                break;
            case Wait::Time:
                due = std::min(due, e.due);
                break;
        }
    }
    return due;
}

void Coroutines::waitUntilTime(double clockSeconds) {
    auto it = entries_.find(current_);
    if (it == entries_.end()) return;
    it->second.wait = Wait::Time;
    it->second.pass = pass_;
    it->second.due = clockSeconds;
}

void Coroutines::waitUntil(std::function<bool()> condition) {
    auto it = entries_.find(current_);
    if (it == entries_.end()) return;
    it->second.wait = Wait::Condition;
    it->second.pass = pass_;
    it->second.condition = std::move(condition);
}

void Seconds::await_suspend(std::coroutine_handle<>) const {
    coroutines().waitUntilTime(clock().now() + span);
}

void Coroutines::runPass() {
    const std::uint64_t thisPass = ++pass_;
    // Works from a copy of the ids, since resumed coroutines may add or erase entries; ascending
    // ids mean spawn order.
    std::vector<Id> ids;
    ids.reserve(entries_.size());
    for (const auto& [id, e] : entries_)
        ids.push_back(id);
    for (Id id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        Entry& e = it->second;
        if (e.pass >= thisPass) continue;  // began waiting during this pass
        // Tested before the condition is called, as that may refer to things that went with the
        // owner.
        if (e.hasOwner && e.owner.expired()) {
            destroy(id);
            continue;
        }
        bool ready = false;
        switch (e.wait) {
            case Wait::Start:
            case Wait::Frame:
                ready = true;
                break;
            case Wait::Time:
                ready = clock().now() >= e.due;
                break;
            case Wait::Condition:
                ready = !e.condition || e.condition();
                break;
        }
        if (!ready) continue;
        // The condition may have cancelled this very coroutine.
        it = entries_.find(id);
        if (it == entries_.end()) continue;
        // Releases whatever the finished wait captured before the coroutine runs on.
        it->second.condition = nullptr;
        it->second.frameDue = nullptr;
        Task::Handle h = it->second.handle;
        // Restored after the resume, so a pass run from inside a coroutine leaves the outer one
        // current.
        const Id previous = current_;
        current_ = id;
        h.resume();
        current_ = previous;
        it = entries_.find(id);
        // If the entry went away during the resume, its frame did too, and h must not be touched.
        if (it == entries_.end()) continue;
        if (h.done() || it->second.cancelled) destroy(id);
    }
}

template <>
Coroutines& defaultPort<Coroutines>() {
    static Coroutines coroutines;
    return coroutines;
}

}  // namespace cragholm::host

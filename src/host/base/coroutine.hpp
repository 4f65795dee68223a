#pragma once
// Per-frame work as C++20 coroutines, run by the frame loop once per frame.
//
//   host::Task blink(std::shared_ptr<Thing> t) {
//       for (;;) {
//           t->toggle();
//           co_await host::seconds(0.5);
//       }
//   }
//   host::coroutines().spawn(owner, blink(thing));
//
// A spawned coroutine first runs on the next pass of the frame loop (never
// inside the call that spawned it). It may wait for the next frame, for a
// number of seconds of host::clock(), or until a condition holds (the end of
// an action). A coroutine spawned with an owner is dropped, unresumed, once
// the owner has expired, so it never runs for a screen that is gone.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "host/base/port.hpp"

namespace cragholm::host {

// A coroutine handed to Coroutines::spawn. Until then it owns its frame.
class Task {
  public:
    struct promise_type {
        Task get_return_object() {
            return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives the frame away (to the scheduler).
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    Handle handle_;
};

// The run queue of coroutines; one per program (a port, so that tests use a
// fresh one).
class Coroutines {
  public:
    using Id = std::uint64_t;  // 0 is never a valid id

    Coroutines() = default;
    Coroutines(const Coroutines&) = delete;
    Coroutines& operator=(const Coroutines&) = delete;
    ~Coroutines();

    Id spawn(Task task);
    Id spawn(std::weak_ptr<const void> owner, Task task);
    // Drops the coroutine (its locals are destroyed). A coroutine may cancel
    // itself: it is then destroyed as soon as it suspends.
    void cancel(Id id);
    std::size_t size() const { return entries_.size(); }

    // Resumes every coroutine whose wait is over. Coroutines spawned during
    // the pass, and those that start a new wait during it, are looked at by
    // the next pass.
    void runPass();

    // The clock time at which the next pass has a coroutine to resume:
    // minus infinity when one waits for the next frame, for a condition or
    // to start; infinity when none waits.
    double nextDue() const;

    // Used by the awaitables below: the wait of the running coroutine.
    void waitNextFrame();
    void waitNextFrame(std::function<double()> due);
    void waitUntilTime(double clockSeconds);
    void waitUntil(std::function<bool()> condition);
    Id current() const { return current_; }

  private:
    enum class Wait { Start, Frame, Time, Condition };
    struct Entry {
        Task::Handle handle;
        bool hasOwner = false;
        std::weak_ptr<const void> owner;
        Wait wait = Wait::Start;
        std::uint64_t pass = 0;  // the pass in which the wait began
        double due = 0;
        std::function<bool()> condition;
        // A frame wait's own answer to nextDue() (none: the next frame).
        std::function<double()> frameDue;
        bool cancelled = false;
    };
    Id add(std::weak_ptr<const void> owner, bool hasOwner, Task task);
    void destroy(Id id);

    std::map<Id, Entry> entries_;
    Id lastId_ = 0;
    Id current_ = 0;
    std::uint64_t pass_ = 0;
};

inline Coroutines& coroutines() {
    return port<Coroutines>();
}

// co_await nextFrame(): resume on the next pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const { coroutines().waitNextFrame(); }
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() {
    return {};
}

// co_await nextFrameWhen(due): resume on the next pass, as nextFrame() does;
// while the frame loop waits for work, the coroutine counts as having none
// before the clock time due() gives (infinity: none at all), so a loop that
// looks at its own work each frame does not keep the program awake.
struct NextFrameWhen {
    std::function<double()> due;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { coroutines().waitNextFrame(std::move(due)); }
    void await_resume() const noexcept {}
};
inline NextFrameWhen nextFrameWhen(std::function<double()> due) {
    return {std::move(due)};
}

// co_await seconds(s): resume on the first pass at which s seconds of
// host::clock() have passed (s of 0 or less: the next pass).
struct Seconds {
    double span;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
inline Seconds seconds(double s) {
    return {s};
}

// co_await until(cond): resume on the first pass at which cond() is true
// (looked at from the next pass on).
struct Until {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { coroutines().waitUntil(std::move(condition)); }
    void await_resume() const noexcept {}
};
inline Until until(std::function<bool()> condition) {
    return {std::move(condition)};
}

}  // namespace cragholm::host

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "host/base/port.hpp"

namespace cragholm::host {

// The host's timers, run by the frame loop once per frame (after input,
// before timed actions) against host::clock(). One thread: callbacks run
// inside update(), one after another.
//
// A timer fires when its due time has come, at whole multiples of its span
// from its start; a repeating timer fires `repeats` times (0: until
// cancelled). A timer whose owner has expired is dropped without firing,
// so a callback never outlives the screen that asked for it.
class Scheduler {
  public:
    using TimerId = std::uint64_t;  // 0 is never a valid id

    // Starts a timer. A one-shot span below 0 counts as 0 (it fires on the
    // next update); a repeating timer needs a span above 0, else nothing is
    // started and 0 is returned.
    TimerId start(double spanSeconds, std::function<void()> onFire, int repeats = 1);
    // Same, but the timer is dropped unfired once the owner has expired.
    TimerId startOwned(std::weak_ptr<const void> owner, double spanSeconds,
                       std::function<void()> onFire, int repeats = 1);
    void cancel(TimerId id);
    void pause(TimerId id);
    void resume(TimerId id);
    bool isActive(TimerId id) const;  // started, not yet finished or cancelled
    bool isPaused(TimerId id) const;

    // Fires every timer that is due now. Timers started during this call are
    // first looked at by the next one; a timer cancelled during it does not fire.
    void update();

    // The clock time at which the next timer is due (infinity: none runs).
    double nextDue() const;
    std::size_t size() const { return timers_.size(); }
    void clear() { timers_.clear(); }

  private:
    TimerId add(std::weak_ptr<const void> owner, bool hasOwner, double spanSeconds,
                std::function<void()> onFire, int repeats);

    struct Timer {
        double span = 0;
        double due = 0;
        double remaining = 0;  // while paused: time left until due
        int repeats = 1;
        int fired = 0;
        bool paused = false;
        bool hasOwner = false;
        std::weak_ptr<const void> owner;
        std::function<void()> onFire;
    };
    std::map<TimerId, Timer> timers_;
    TimerId lastId_ = 0;
};

inline Scheduler& scheduler() {
    return port<Scheduler>();
}

}  // namespace cragholm::host

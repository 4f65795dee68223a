#pragma once
// What both analytics clients share about sending. Only the phone apps
// send, as the platform itself says: no setting or override makes a desktop
// build send. One record at a time,
// with a back-off in frames after failures, and limits that keep a failing
// service from costing the player anything: the back-off stops growing at
// about a minute, a queue keeps at most kMaxQueued records (the oldest go
// first), and a record that failed kMaxAttempts times is given up, so it
// never holds the ones behind it for ever.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <limits>

#include "host/base/environment.hpp"

namespace cragholm::Analytics {

// True only inside the Android and iOS apps.
inline bool inPhoneApp() {
    return host::environment().isPhoneApp();
}

inline constexpr long kFirstBackoffFrames = 2;
inline constexpr long kMaxBackoffFrames = 3600;  // a minute at 60 frames a second
inline constexpr int kMaxAttempts = 10;
inline constexpr std::size_t kMaxQueued = 1000;

// What a sender tells the frame loop it waits for: frames now (a record to
// send), or none (the loop may rest until something is queued).
inline constexpr double kDueNow = -std::numeric_limits<double>::infinity();
inline constexpr double kNeverDue = std::numeric_limits<double>::infinity();

// The gate a sender passes every frame before it may send.
struct Backoff {
    long frames = kFirstBackoffFrames;  // frames to let pass between two attempts
    long wait = 0;                      // frames still to let pass

    // Looked at once per frame: true when this frame may send. A closed gate
    // counts one frame down; an open one starts the next wait.
    bool open() {
        if (wait > 0) {
            --wait;
            return false;
        }
        wait = frames;
        return true;
    }
    // After a failure: 2, 4, 16, 256, then the cap.
    void failed() { frames = std::min(frames * frames, kMaxBackoffFrames); }
    // After a success the next record may go in the third frame.
    void succeeded() {
        frames = kFirstBackoffFrames;
        wait = kFirstBackoffFrames;
    }
};

// Appends to a bounded queue; when it is full, the oldest records make
// room and `dropped` is called once per record given up.
template <class T, class Dropped>
void pushBounded(std::deque<T>& queue, T record, Dropped dropped) {
    while (queue.size() >= kMaxQueued) {
        dropped(queue.front());
        queue.pop_front();
    }
    queue.push_back(std::move(record));
}

}  // namespace cragholm::Analytics

#pragma once
// The animation sequences of an animated display object (frame strips and
// atlas frames): named frame orders played at so many frames a second, a
// number of passes or endlessly, with a callback when a sequence stops.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/base/lifetime.hpp"
#include "host/base/scheduler.hpp"

namespace cragholm {

struct TLAnimationSequence {
    std::string name;
    std::vector<int> frameOrder;  // deck indices shown in turn
    double speed = 24;            // frames per second
    int repeatTimes = 1;          // passes; -1 endless
    std::function<void()> onStop;
    int currentFrame = 0;  // the keyframe reached in the current pass (1-based)
    int timeRepeated = 0;  // passes completed
};

class TLAnimation {
  public:
    // `showFrame` puts a deck index on the object's drawable.
    explicit TLAnimation(std::function<void(int)> showFrame) : showFrame_(std::move(showFrame)) {}
    ~TLAnimation();
    TLAnimation(const TLAnimation&) = delete;
    TLAnimation& operator=(const TLAnimation&) = delete;

    // Appends a sequence. Without a frame order it takes the first
    // sequence's; speed 24 and one pass unless given.
    void newSequence(const std::string& name, std::optional<std::vector<int>> frameOrder = {},
                     std::optional<double> speed = {}, std::optional<int> repeatTimes = {},
                     std::function<void()> onStop = {});
    // Removes the last sequence of that name, never "default".
    void removeSequence(const std::string& name);
    // Plays the last sequence of that name ("default" when empty); a speed,
    // repeat count or callback given replaces the sequence's own. Each
    // keyframe shows the next frame of its order; once the sequence has made
    // its passes it stops at the first keyframe of the next pass and calls
    // its callback. A name no sequence has, or a speed of 0 or less, plays
    // nothing.
    void play(const std::string& name = "", std::optional<double> speed = {},
              std::optional<int> repeatTimes = {}, std::function<void()> onStop = {});
    // Stops and forgets the timer.
    void stop();
    // Pauses a running animation or resumes a paused one (only while a timer
    // exists).
    void togglePause();

    bool hasTimer() const { return timer_ != 0; }
    bool pause = false;
    std::vector<std::shared_ptr<TLAnimationSequence>> sequenceList;
    std::shared_ptr<TLAnimationSequence> currentSequence;

  private:
    void keyframe();

    std::function<void(int)> showFrame_;
    host::Scheduler::TimerId timer_ = 0;
    long long ticks_ = 0;
    host::Lifetime alive_;  // owner of the timer
};

}  // namespace cragholm

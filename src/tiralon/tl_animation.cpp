/*
 * Plays named frame orders through one scheduler timer: play picks a sequence and starts the
 * timer, each tick shows one frame, and the tick that completes the last pass stops the timer and
 * calls the callback. The position is derived from a tick counter that restarts with each started
 * play. Sequences are shared objects, so the one playing survives its removal from the list.
 */
#include "tiralon/tl_animation.hpp"

#include <algorithm>

namespace cragholm {

TLAnimation::~TLAnimation() {
    stop();
}

void TLAnimation::newSequence(const std::string& name, std::optional<std::vector<int>> frameOrder,
                              std::optional<double> speed, std::optional<int> repeatTimes,
                              std::function<void()> onStop) {
    auto s = std::make_shared<TLAnimationSequence>();
    s->name = name;
    // The first sequence's order is copied, so later changes to it do not carry over. If the list
    // is empty too, the order stays empty and play starts no timer.
    if (frameOrder)
        s->frameOrder = std::move(*frameOrder);
    else if (!sequenceList.empty())
        s->frameOrder = sequenceList.front()->frameOrder;
    s->speed = speed.value_or(24);
    s->repeatTimes = repeatTimes.value_or(1);
    s->onStop = std::move(onStop);
    sequenceList.push_back(std::move(s));
}

void TLAnimation::removeSequence(const std::string& name) {
    if (name == "default") return;
    for (auto it = sequenceList.rbegin(); it != sequenceList.rend(); ++it) {
        if ((*it)->name == name) {
            // A reverse iterator's base() points one element past the one it refers to; stepping
            // on first makes it name the match itself.
            sequenceList.erase(std::next(it).base());
            return;
        }
    }
}

void TLAnimation::play(const std::string& name, std::optional<double> speed,
                       std::optional<int> repeatTimes, std::function<void()> onStop) {
    // Comes before the lookup, so even an unknown name ends what is playing.
    stop();
    const std::string wanted = name.empty() ? "default" : name;
    std::shared_ptr<TLAnimationSequence> seq;
    for (auto it = sequenceList.rbegin(); it != sequenceList.rend() && !seq; ++it)
        if ((*it)->name == wanted) seq = *it;
    if (!seq) return;
    seq->timeRepeated = 0;
    seq->currentFrame = 0;
    // These overrides are stored in the sequence and stay in force for later plays that give none.
    if (speed) seq->speed = *speed;
    if (repeatTimes) seq->repeatTimes = *repeatTimes;
    if (onStop) seq->onStop = std::move(onStop);
    currentSequence = seq;
    // Written as a negation so that a NaN speed is refused as well. The sequence is already
    // current by now, but has no timer.
    if (!(seq->speed > 0) || seq->frameOrder.empty()) return;
    ticks_ = 0;
    timer_ = host::scheduler().startOwned(
        alive_.token(), 1.0 / seq->speed, [this] { keyframe(); }, 0);
    pause = false;
}

void TLAnimation::keyframe() {
    auto seq = currentSequence;
    if (!seq) return;
    const auto n = static_cast<long long>(seq->frameOrder.size());
    ++ticks_;
    // With 3 frames, ticks 1 to 3 give frames 1 to 3 with 0 passes done; tick 4 gives frame 1 with
    // 1 pass done. A single pass thus shows its first frame once more before it stops.
    seq->currentFrame = static_cast<int>((ticks_ - 1) % n) + 1;
    seq->timeRepeated = static_cast<int>((ticks_ - 1) / n);
    if (showFrame_) showFrame_(seq->frameOrder[static_cast<std::size_t>(seq->currentFrame - 1)]);
    if (seq->repeatTimes != -1 && seq->timeRepeated >= seq->repeatTimes) {
        // Stopping first lets the callback call play: a stop afterwards would cancel the new
        // timer. No member may be used after the callback.
        stop();
        // The callback may remove the object, and this animation with it.
        if (auto cb = seq->onStop) cb();
    }
}

// Does not call onStop and leaves currentSequence set; safe to repeat, as 0 means no timer.
void TLAnimation::stop() {
    if (timer_ != 0) host::scheduler().cancel(timer_);
    timer_ = 0;
}

void TLAnimation::togglePause() {
    if (timer_ == 0) return;
    if (pause)
        host::scheduler().resume(timer_);
    else
        host::scheduler().pause(timer_);
    pause = !pause;
}

}  // namespace cragholm

// The counted pause of the session.
#include "world/session.hpp"

#include <utility>

namespace cragholm {

PauseToken::PauseToken(std::weak_ptr<Count> count) : count_(std::move(count)), held_(true) {}

PauseToken::PauseToken(PauseToken&& other) noexcept
    : count_(std::move(other.count_)), held_(std::exchange(other.held_, false)) {}

PauseToken& PauseToken::operator=(PauseToken&& other) noexcept {
    if (this != &other) {
        // The old share ends before count_ is overwritten; otherwise its holder would stay counted
        // and the game would remain paused.
        release();
        count_ = std::move(other.count_);
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

PauseToken::~PauseToken() {
    release();
}

void PauseToken::release() {
    if (!std::exchange(held_, false)) return;
    if (auto count = count_.lock()) {
        if (count->holders > 0) --count->holders;
        // Ending one share also lifts the start pause, even while others are held: from two
        // holders, one release leaves holders at 1, which alone keeps the game paused.
        count->fromStart = false;
    }
    count_.reset();
}

PauseToken Session::takePause() {
    ++pause_->holders;
    return PauseToken(pause_);
}

}  // namespace cragholm

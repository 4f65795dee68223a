#pragma once
// The one owner token of the program. Whatever an object starts that may
// outlive a call (a timer, a delayed call, a coroutine, a popup's answer)
// carries its lifetime's token; once the lifetime has ended (its object is
// gone, or it ended it on purpose), none of that runs again.
//
//   host::scheduler().startOwned(life_.token(), 1.0, [this] { tick(); });
//   showPopupConfirm(ask, life_.guard([this](int answer) { ... }));
//
// A lifetime is not copied: a copy of its object is another owner, and
// sharing the token would let one end the other's work.
#include <memory>
#include <utility>

namespace cragholm::host {

class Lifetime {
  public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() = default;

    // The token to hand to timers, delayed calls and coroutines: it expires
    // when the lifetime ends.
    std::weak_ptr<const void> token() const { return token_; }
    bool ended() const { return !token_; }
    // Everything carrying the current token is dropped from now on.
    void end() { token_.reset(); }
    // Ends the current token and starts a fresh one.
    void renew() { token_ = std::make_shared<const int>(0); }

    // `fn`, wrapped to run only while this lifetime's current token lives.
    template <class F>
    auto guard(F fn) const {
        return [alive = token(), fn = std::move(fn)](auto&&... args) mutable {
            if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace cragholm::host

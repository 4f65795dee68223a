#pragma once
#include <functional>
#include <memory>

namespace cragholm {

// Calls `fn` once, `delaySeconds` from now, on a one-shot host timer; the
// timer is released when it fires. A delayed call cannot be cancelled: a
// callback that may outlive its screen checks that the screen still exists,
// or passes the screen as owner so that the call is dropped once it is gone.
void callWithDelay(double delaySeconds, std::function<void()> fn);
void callWithDelay(double delaySeconds, std::function<void()> fn, std::weak_ptr<const void> owner);

}  // namespace cragholm

/*
 * Passes each callback on to the host's scheduler, either with its delay alone or tied to a weak
 * owner.
 */
#include "core/delayed_call.hpp"

#include "host/base/scheduler.hpp"

namespace cragholm {

void callWithDelay(double delaySeconds, std::function<void()> fn) {
    host::scheduler().start(delaySeconds, std::move(fn));
}

void callWithDelay(double delaySeconds, std::function<void()> fn, std::weak_ptr<const void> owner) {
    host::scheduler().startOwned(std::move(owner), delaySeconds, std::move(fn));
}

}  // namespace cragholm

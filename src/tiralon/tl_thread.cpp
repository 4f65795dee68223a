/*
 * Runs two separate kinds of timed work: actions polled by a frame-loop coroutine, and timers
 * fired by the host scheduler. TLThread keeps its actions in a map by id and their calling order
 * in a list; a pass calls those that are due, and the loop then waits with the earliest due time
 * as its hint. TLTimer leaves the timing to the scheduler, tracks its tick key and stops itself
 * after the last one. The timed actions of TLMainThread are such timers, not entries of the
 * thread, whose own actions run in the loop only after startMainThread.
 */
#include "tiralon/tl_thread.hpp"

#include <algorithm>
#include <limits>

#include "core/log.hpp"
#include "host/base/clock.hpp"

namespace cragholm {

namespace {
double nowMs() {
    return host::clock().now() * 1000.0;
}
}  // namespace

bool TLWrappedTimedAction::isToCall() {
    if (!runMe) return false;
    // Both values must be -1 to mark a per-frame listener. A delay of -1 with a run limit goes on
    // to the tests below, so its limit still counts.
    if (delay == -1 && iterations == -1) return true;
    if (iterations > 0 && runCount_ >= iterations) return false;
    const double now = nowMs();
    // The first look only starts the clock. With a delay of 100, an action first seen at 5000 is
    // not due at 5100 but is at 5103; the next wait then counts from 5103, so lateness is not
    // caught up.
    if (lastTimeCheck == 0) lastTimeCheck = now;
    if (now - lastTimeCheck > delay) {
        lastTimeCheck = now;
        return true;
    }
    return false;
}

double TLWrappedTimedAction::nextDueSeconds() const {
    // These tests mirror isToCall in the same order. Change both together, or the loop may be told
    // to wait past an action that is due.
    constexpr double never = std::numeric_limits<double>::infinity();
    if (!runMe) return never;
    if (delay == -1 && iterations == -1) return -never;
    if (iterations > 0 && runCount_ >= iterations) return never;
    // Minus infinity asks for a pass without waiting, as only isToCall can record the starting
    // time.
    if (lastTimeCheck == 0) return -never;
    // Due once more than `delay` ms have passed: a microsecond after.
    return (lastTimeCheck + delay) / 1000.0 + 1e-6;
}

void TLWrappedTimedAction::call() {
    if (function_) {
        if (event && event->source) {
            function_(&*event);
        } else {
            function_(nullptr);
        }
    }
    // Counted even without a function, so a limited action still uses up its runs. The function
    // itself sees the count before this run.
    ++runCount_;
}

TLThread::TLThread() = default;
TLThread::~TLThread() = default;

int TLThread::add(std::shared_ptr<TLWrappedTimedAction> a) {
    // Ids start at 1 and are not reused, so a stale id can't reach a newer action.
    const int id = ++lastId_;
    actions_.emplace(id, std::move(a));
    order_.push_back(id);
    return id;
}

int TLThread::runFunction(double delayMs, std::function<void()> fn, int iterations) {
    auto a = TLWrappedTimedAction::create();
    a->delay = delayMs;
    a->iterations = iterations;
    // An empty function is not wrapped: the wrapper would look callable to call() and throw when
    // run.
    if (fn) a->setFunction([fn = std::move(fn)](const TLFrameEvent*) { fn(); });
    return add(std::move(a));
}

int TLThread::addEnterFrame(TLWrappedTimedAction::Function fn,
                            std::shared_ptr<TLEnterFrameListener> source) {
    auto a = TLWrappedTimedAction::create();
    a->delay = -1;
    a->iterations = -1;
    a->setFunction(std::move(fn));
    a->event = TLFrameEvent{std::move(source)};
    return add(std::move(a));
}

void TLThread::removeAction(int id) {
    if (actions_.erase(id) == 0) return;
    std::erase(order_, id);
}

void TLThread::suspendAction(int id) {
    if (auto a = action(id)) a->suspend();
}

void TLThread::resumeAction(int id) {
    if (auto a = action(id)) a->resume();
}

std::shared_ptr<TLWrappedTimedAction> TLThread::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void TLThread::runPass() {
    // The ids registered when the pass begins, in order. Walking a copy means
    // that an action removing itself (or another) neither skips nor repeats
    // the actions behind it; one registered during the pass waits a frame.
    const std::vector<int> ids = order_;
    for (int id : ids) {
        auto a = action(id);  // held while it runs, even if it removes itself
        // The lookup is made afresh for each id, so an action removed earlier in this pass comes
        // back null and is skipped.
        if (a && a->isToCall()) a->call();
    }
}

double TLThread::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (int id : order_)
        if (auto a = action(id)) due = std::min(due, a->nextDueSeconds());
    return due;
}

host::Task TLThread::loop() {
    for (;;) {
        runPass();
        // Every frame, as ever; an idle frame loop may wait for the next due action.
        co_await host::nextFrameWhen([this] { return nextDue(); });
    }
}

void TLThread::start() {
    if (started_) return;
    started_ = true;
    // The loop uses `this`, so it is spawned under the thread's own lifetime token.
    host::coroutines().spawn(alive_.token(), loop());
}

// --- TLTimer ---

bool TLTimer::init(double speedPerSecond, std::function<void()> fn, std::optional<int> iters) {
    return start(speedPerSecond, std::move(fn), iters, nullptr);
}

bool TLTimer::init(double speedPerSecond, std::function<void()> fn, std::optional<int> iters,
                   std::weak_ptr<const void> owner) {
    return start(speedPerSecond, std::move(fn), iters, &owner);
}

bool TLTimer::start(double speedPerSecond, std::function<void()> fn, std::optional<int> iters,
                    const std::weak_ptr<const void>* owner) {
    // The old timer goes before the arguments are checked, so a refused restart also leaves this
    // one stopped.
    remove();
    if (owner && owner->expired()) return false;
    // Written as a negated comparison so that NaN is refused too.
    if (!(speedPerSecond > 0) || !fn) return false;
    speed = speedPerSecond;
    funct = std::move(fn);
    if (!iters || *iters == -1) {
        iterations = 1;
        toRepeat = true;
    } else {
        iterations = *iters;
        toRepeat = false;
        if (iterations < 1) return false;
    }
    key_ = 0;
    // The host timer keeps the record alive while it runs, as the caller may
    // drop its reference to a timer that goes on for ever; an owned one lets
    // it go with its owner.
    auto self = shared_from_this();
    // The key runs from 1 to iterations: with 3 it goes 1, 2, 3, and tick stops at 3. An endless
    // timer has iterations 1, so its key is 1 at every tick.
    auto onFire = [self] { self->tick(self->key_ % self->iterations + 1); };
    const int repeats = toRepeat ? 0 : iterations;
    timer = owner ? host::scheduler().startOwned(*owner, 1.0 / speed, std::move(onFire), repeats)
                  : host::scheduler().start(1.0 / speed, std::move(onFire), repeats);
    return timer != 0;
}

void TLTimer::tick(int key) {
    key_ = key;
    // The timer is cancelled and its id cleared before the function runs, so the function may
    // start it again without that new run being cancelled here.
    if (!toRepeat && key == iterations) {
        host::scheduler().cancel(timer);
        timer = 0;
    }
    if (funct) {
        auto fn = funct;  // the call may remove or re-init this timer
        fn();
    }
}

void TLTimer::pause() {
    if (timer) host::scheduler().pause(timer);
}

void TLTimer::unpause() {
    if (timer) host::scheduler().resume(timer);
}

void TLTimer::remove() {
    if (timer) host::scheduler().cancel(timer);
    timer = 0;
}

bool TLTimer::running() const {
    return timer != 0 && host::scheduler().isActive(timer);
}

bool TLTimer::paused() const {
    return timer != 0 && host::scheduler().isPaused(timer);
}

// --- TLMainThread ---

namespace TLMainThread {

namespace {

std::shared_ptr<TLTimer> addTimer(double delaySeconds, std::function<void()> fn,
                                  std::optional<int> iterations,
                                  const std::weak_ptr<const void>* owner) {
    if (!(delaySeconds > 0)) {
        print("[WARN] TLMainThread: refused a timer with a delay of", delaySeconds);
        return nullptr;
    }
    if (iterations && *iterations != -1 && *iterations < 1) {
        print("[WARN] TLMainThread: refused a timer with a count of", *iterations);
        return nullptr;
    }
    auto t = TLTimer::create();
    // The delay becomes a speed and start() turns it back: 0.25 s gives speed 4, then an interval
    // of 1/4 s.
    const bool started = owner ? t->init(1.0 / delaySeconds, std::move(fn), iterations, *owner)
                               : t->init(1.0 / delaySeconds, std::move(fn), iterations);
    // A missing function or an owner already gone ends here as null, without a log line.
    return started ? t : nullptr;
}

}  // namespace

std::shared_ptr<TLTimer> addTimedAction(double delaySeconds, std::function<void()> fn,
                                        std::optional<int> iterations) {
    return addTimer(delaySeconds, std::move(fn), iterations, nullptr);
}

std::shared_ptr<TLTimer> addTimedAction(double delaySeconds, std::function<void()> fn,
                                        std::optional<int> iterations,
                                        std::weak_ptr<const void> owner) {
    return addTimer(delaySeconds, std::move(fn), iterations, &owner);
}

void suspendAction(const std::shared_ptr<TLTimer>& timer) {
    if (timer) timer->pause();
}

void resumeAction(const std::shared_ptr<TLTimer>& timer) {
    if (timer) timer->unpause();
}

void removeAction(const std::shared_ptr<TLTimer>& timer) {
    if (timer) timer->remove();
}

TLThread& getMainThread() {
    return host::port<TLThread>();
}

void startMainThread() {
    getMainThread().start();
}

}  // namespace TLMainThread

}  // namespace cragholm

namespace cragholm::host {
template <>
TLThread& defaultPort<TLThread>() {
    static TLThread thread;
    return thread;
}
}  // namespace cragholm::host

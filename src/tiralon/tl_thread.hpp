#pragma once
// The framework's frame loop (the main thread) with its per-frame listeners
// and wall-clock timed actions, and the repeating timers of TLMainThread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/base/coroutine.hpp"
#include "host/base/lifetime.hpp"
#include "host/base/port.hpp"
#include "host/base/scheduler.hpp"

namespace cragholm {

class TLEnterFrameListener;

// The event record handed to a per-frame listener registered as an object.
struct TLFrameEvent {
    std::shared_ptr<TLEnterFrameListener> source;
};

// A per-frame listener given as an object: its enterFrame is called each
// frame with an event whose source is the listener itself.
class TLEnterFrameListener {
  public:
    virtual ~TLEnterFrameListener() = default;
    virtual void enterFrame(const TLFrameEvent& event) = 0;
};

// One registered action of the main thread.
class TLWrappedTimedAction {
  public:
    // Called with the event when the action has one with a source, else
    // with null.
    using Function = std::function<void(const TLFrameEvent*)>;

    static std::shared_ptr<TLWrappedTimedAction> create() {
        return std::make_shared<TLWrappedTimedAction>();
    }

    // The due test: suspended actions, and limited actions that made all
    // their runs, are never due; per-frame listeners always are; a timed
    // action is due once more than `delay` ms passed since its last run (or
    // since the frame that first examined it).
    bool isToCall();
    // The clock time (seconds) from which isToCall() holds: minus infinity
    // for a per-frame listener or one never examined, infinity for one that
    // will not run again unless resumed.
    double nextDueSeconds() const;
    void call();
    void suspend() { runMe = false; }
    void resume() { runMe = true; }

    const Function& getFunction() const { return function_; }
    void setFunction(Function f) { function_ = std::move(f); }
    double getDelay() const { return delay; }
    void setDelay(double d) { delay = d; }
    int getIterations() const { return iterations; }
    void setIterations(int i) { iterations = i; }
    int runCount() const { return runCount_; }

    std::string name;
    std::optional<TLFrameEvent> event;
    double delay = 0;     // ms
    int iterations = -1;  // 0 or below: no limit
    bool runMe = true;
    double lastTimeCheck = 0;  // ms; 0 until first examined

  private:
    Function function_;
    int runCount_ = 0;
};

// The frame loop. The program has one (TLMainThread::getMainThread()).
class TLThread {
  public:
    TLThread();
    ~TLThread();
    TLThread(const TLThread&) = delete;
    TLThread& operator=(const TLThread&) = delete;

    // Registers a timed action: due after more than delayMs of wall-clock
    // time, `iterations` times (0 or below: for ever). Returns its id.
    int runFunction(double delayMs, std::function<void()> fn, int iterations = -1);
    // Registers a per-frame listener; with a source, the function is called
    // with an event whose source it is.
    int addEnterFrame(TLWrappedTimedAction::Function fn,
                      std::shared_ptr<TLEnterFrameListener> source = nullptr);
    void removeAction(int id);
    void suspendAction(int id);
    void resumeAction(int id);
    // Starts the loop (once; later calls do nothing). Its first pass runs on
    // the next frame.
    void start();

    bool started() const { return started_; }
    const std::vector<int>& orderList() const { return order_; }
    std::shared_ptr<TLWrappedTimedAction> action(int id) const;
    int lastId() const { return lastId_; }

    // One pass over the registered actions (the loop runs this each frame).
    void runPass();
    // The clock time at which the next pass has an action to call (see
    // TLWrappedTimedAction::nextDueSeconds); infinity when none is waiting.
    double nextDue() const;

  private:
    int add(std::shared_ptr<TLWrappedTimedAction> a);
    host::Task loop();

    std::map<int, std::shared_ptr<TLWrappedTimedAction>> actions_;
    std::vector<int> order_;
    int lastId_ = 0;
    bool started_ = false;
    host::Lifetime alive_;
};

// A repeating timer on a host timer: calls its function every 1/speed
// seconds, `iterations` times, or for ever.
class TLTimer : public std::enable_shared_from_this<TLTimer> {
  public:
    static std::shared_ptr<TLTimer> create() { return std::make_shared<TLTimer>(); }

    // Starts the timer (the record must be held by a shared_ptr, as create()
    // gives it). iterations absent or -1: endless. A speed that is
    // not above 0, or no function, starts nothing (returns false). The
    // running timer holds the record, so one nobody keeps goes on until
    // removed.
    bool init(double speed, std::function<void()> fn, std::optional<int> iterations = std::nullopt);
    // The same, owned: once the owner (a screen's lifetime token) is gone
    // the timer stops without another tick and lets the record go. An owner
    // that is already gone starts nothing.
    bool init(double speed, std::function<void()> fn, std::optional<int> iterations,
              std::weak_ptr<const void> owner);
    void pause();
    void unpause();
    void remove();
    // The host timer's tick at key `key` (1 to iterations).
    void tick(int key);

    bool running() const;
    bool paused() const;

    double speed = 0;
    std::function<void()> funct;
    int iterations = 1;
    bool toRepeat = false;
    host::Scheduler::TimerId timer = 0;

  private:
    bool start(double speedPerSecond, std::function<void()> fn, std::optional<int> iters,
               const std::weak_ptr<const void>* owner);
    int key_ = 0;
};

// The module that holds the main thread and starts timers.
namespace TLMainThread {
// A timer calling fn every delaySeconds, `iterations` times or for ever
// (absent or -1). A delay of 0 or less, or a count of 0 or below other than
// -1, is refused: null, with a log line.
std::shared_ptr<TLTimer> addTimedAction(double delaySeconds, std::function<void()> fn,
                                        std::optional<int> iterations = std::nullopt);
// The same, owned by a lifetime token (see TLTimer::init): it stops for good
// once the token is gone. A screen passes its own, so that no timer of a
// closed screen ticks on.
std::shared_ptr<TLTimer> addTimedAction(double delaySeconds, std::function<void()> fn,
                                        std::optional<int> iterations,
                                        std::weak_ptr<const void> owner);
void suspendAction(const std::shared_ptr<TLTimer>& timer);
void resumeAction(const std::shared_ptr<TLTimer>& timer);
void removeAction(const std::shared_ptr<TLTimer>& timer);
TLThread& getMainThread();
void startMainThread();
}  // namespace TLMainThread

}  // namespace cragholm

#pragma once
// Timed actions: a value (a prop's location, rotation, scale or colour)
// driven from its start to its end over a span of host::clock() seconds
// along an ease curve. The frame loop advances every running action once per
// frame; a coroutine can wait for one to end (co_await action->done()).
#include <functional>
#include <memory>
#include <vector>

#include "host/base/coroutine.hpp"
#include "host/base/port.hpp"

namespace cragholm::host {

enum class Ease { Linear, EaseIn, EaseOut, Smooth, Flat };

// The curve's value at t (0..1, clamped): 0 at 0, 1 at 1.
double easeValue(Ease ease, double t);

class Action : public std::enable_shared_from_this<Action> {
  public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    bool isBusy() const { return busy_; }
    double span() const { return span_; }
    // Ends the action where it stands (the listener is called).
    void stop();
    // Called once when the action ends, by reaching its end or by stop().
    void setListener(std::function<void()> onStop) { onStop_ = std::move(onStop); }
    // co_await action->done(): resumes once the action has ended.
    Until done() const;

    // Moves the action to clock time `now`; false once it has ended.
    bool update(double now);

  protected:
    Action(double startTime, double span, Ease ease);
    // Applies the eased progress (0 to 1).
    virtual void apply(double progress) = 0;
    // False once what the action drives is gone: it then ends silently.
    virtual bool targetAlive() const { return true; }

  private:
    void finish();
    double start_;
    double span_;
    Ease ease_;
    bool busy_ = true;
    std::function<void()> onStop_;
};

// A plain action over a span, calling `apply` with the eased progress; the
// building block of the prop actions and of anything else that eases.
class FunctionAction final : public Action {
  public:
    FunctionAction(double startTime, double span, Ease ease, std::function<void(double)> fn)
        : Action(startTime, span, ease), fn_(std::move(fn)) {}

  protected:
    void apply(double progress) override {
        if (fn_) fn_(progress);
    }

  private:
    std::function<void(double)> fn_;
};

// The running actions. One per program (a port: tests use a fresh one).
class ActionManager {
  public:
    // Takes the action in; it is first advanced by the next update(). A null
    // action is ignored.
    void add(std::shared_ptr<Action> action);
    // Advances every running action to host::clock() now and drops those that
    // ended. Actions added during the update are first advanced by the next.
    void update();
    std::size_t size() const { return running_.size(); }
    void clear() { running_.clear(); }

  private:
    std::vector<std::shared_ptr<Action>> running_;
};

inline ActionManager& actions() {
    return port<ActionManager>();
}

// Starts an eased action of `span` seconds from now calling fn(progress).
// A span of 0 or less is refused: nothing is started and null is returned.
std::shared_ptr<Action> startEasing(double span, Ease ease, std::function<void(double)> fn);

}  // namespace cragholm::host

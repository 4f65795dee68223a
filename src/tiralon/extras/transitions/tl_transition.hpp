#pragma once
// Animations of one display object: a move to a position, a rotation by an
// angle, a change of scale or a fade to an alpha, applied to every prop the
// object's kind is made of as timed actions of the host. A transition
// object keeps no state between runs: one object may run any number of
// animations, one after another or at once.
//
// A duration of 0 (or less) applies the change at once and completes on the
// next frame: the host refuses timed actions of no length, and a caller that
// waits for the completion must still get it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/sdl/action.hpp"

namespace cragholm {

class TLNode;
class TLGroup;

struct TLTransitionParams {
    // TLTransition::MOVE, ROTATE, SCALE or ALPHA; anything else animates nothing.
    std::string type;
    // Target of a move; the target's own position when absent.
    std::optional<double> x, y;
    // Milliseconds.
    double time = 1000;
    // Accepted and ignored: every action starts at once.
    double delay = 0;
    // Ease of moves, fades and scales (rotations use the host's default).
    host::Ease mode = host::Ease::Smooth;
    double angle = 0;
    double xScale = 0, yScale = 0;
    double alpha = -1;
    // Called with the target once the animation has stopped.
    std::function<void(const std::shared_ptr<TLNode>&)> onComplete;
};

class TLTransition {
  public:
    static constexpr const char* MOVE = "move";
    static constexpr const char* ROTATE = "rotate";
    static constexpr const char* SCALE = "scale";
    static constexpr const char* ALPHA = "alpha";

    explicit TLTransition(std::string transitionName = "") : name(std::move(transitionName)) {}

    // Starts the animation; returns the action that carries the completion
    // (the last one started), or null when nothing was started (then
    // onComplete is never called).
    std::shared_ptr<host::Action> run(const std::shared_ptr<TLNode>& target,
                                      const TLTransitionParams& params) const;

    // Run when an animation stops, before onComplete: keeps the recorded
    // position of tiled maps in step with their props.
    static void updateMapLoc(const std::shared_ptr<TLNode>& target, double x, double y,
                             double deltax, double deltay);
    // The distance between two numbers.
    static double getDelta(double a, double b) { return b >= a ? b - a : a - b; }

    // A plain action of `ms` milliseconds that calls `onStop` when it ends;
    // one of 0 or less ends on the next frame. What the director uses where
    // no animated object can carry the end of a switch.
    static std::shared_ptr<host::Action> startTimer(double ms, std::function<void()> onStop);

    std::string name;
};

}  // namespace cragholm

/*
 * Each run computes the change from the target's present state, sorts the target by its type name
 * and starts one host action per prop it is made of. A run-local helper does the starting: it
 * either starts a timed action or applies the change at once, and remembers one action to carry
 * the completion. A listener on that action first corrects the recorded positions of tiled maps
 * and then calls the caller's callback. The last function starts a plain timer with the same rule
 * for lengths of zero or less.
 */
#include "tiralon/extras/transitions/tl_transition.hpp"

#include <utility>
#include <vector>

#include "core/log.hpp"
#include "host/base/clock.hpp"
#include "host/sdl/prop.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_group.hpp"
#include "tiralon/tl_map_node.hpp"
#include "tiralon/tl_node.hpp"

namespace cragholm {

namespace {

constexpr const char* kRotateUnsupported = "[WARN] TLButton: TLTransition.ROTATE unsupported";
constexpr const char* kScaleUnsupported = "[WARN] TLButton: TLTransition.SCALE unsupported";

// Compares the exact type name, so a subclass that reports another name is not recognised. The
// static_casts to TLButton below rest on this comparison alone.
bool isKind(const TLNode& node, const char* kind) {
    return node.getType() == kind;
}
bool isPlainObject(const TLNode& node) {
    return isKind(node, "TLObject") || isKind(node, "TLText");
}
// Groups and bitmap texts move their own position prop and then their leaves.
TLGroup* asGroupKind(TLNode& node) {
    if (!isKind(node, "TLGroup") && !isKind(node, "TLBitmapText")) return nullptr;
    return dynamic_cast<TLGroup*>(&node);
}

// Tiled maps are animated through the props of their layers; their position
// is the map position they record, kept in step in updateMapLoc.
TLMapNode* asMap(TLNode& node) {
    return isKind(node, "TLMap") ? dynamic_cast<TLMapNode*>(&node) : nullptr;
}
bool isMap(TLNode& node) {
    return asMap(node) != nullptr;
}
// A node that is no map yields an empty list, so callers can loop over the result without a check.
std::vector<host::Prop*> mapLayerProps(TLNode& node) {
    auto* map = asMap(node);
    return map ? map->getAllProps() : std::vector<host::Prop*>{};
}

// Starts the timed actions of one run, or applies them at once when the run
// has no length, and remembers the last one started.
class Runner {
  public:
    Runner(double seconds, host::Ease mode) : seconds_(seconds), mode_(mode) {}

    // dx and dy are distances, not a destination: a prop at (10, 20) moved by (100, 0) ends at
    // (110, 20) on either path. A null prop is skipped, here and in the other three, because an
    // object may have no drawable.
    void move(host::Prop* p, double dx, double dy) {
        if (!p) return;
        if (instant()) {
            const auto loc = p->getLoc();
            p->setLoc(loc.x + dx, loc.y + dy);
            applied_ = true;
        } else {
            keep(p->moveLoc(dx, dy, seconds_, mode_));
        }
    }
    void rotate(host::Prop* p, double degrees) {
        if (!p) return;
        if (instant()) {
            p->setRot(p->getRot() + degrees);
            applied_ = true;
        } else {
            keep(p->moveRot(degrees, seconds_));
        }
    }
    // Unlike the other changes this one is absolute: all four colour channels end at `a`, whatever
    // they were before.
    void fade(host::Prop* p, double a) {
        if (!p) return;
        if (instant()) {
            p->setColor(a, a, a, a);
            applied_ = true;
        } else {
            keep(p->seekColor(a, a, a, a, seconds_, mode_));
        }
    }
    // The factors are added to the scale, not multiplied: a prop at scale 1 with dsx 0.5 ends at
    // 1.5, and dsx 0 leaves that axis as it is.
    void scale(host::Prop* p, double dsx, double dsy) {
        if (!p) return;
        if (instant()) {
            const auto s = p->getScl();
            p->setScl(s.x + dsx, s.y + dsy);
            applied_ = true;
        } else {
            keep(p->moveScl(dsx, dsy, seconds_, mode_));
        }
    }

    // The action that carries the completion: the last one started, or, for
    // a run of no length that changed something, one that ends next frame.
    std::shared_ptr<host::Action> carrier() {
        // Call this after all props were handled. Stays null when no prop was found, which is how
        // run() knows that nothing happened.
        if (applied_ && !last_) {
            last_ =
                std::make_shared<host::FunctionAction>(host::clock().now(), 0.0, mode_, nullptr);
            host::actions().add(last_);
        }
        return last_;
    }

  private:
    bool instant() const { return seconds_ <= 0; }
    void keep(std::shared_ptr<host::Action> a) {
        // A null action must not replace an earlier one, or a run that did start something would
        // lose its completion.
        if (a) last_ = std::move(a);
    }
    double seconds_;
    host::Ease mode_;
    bool applied_ = false;
    std::shared_ptr<host::Action> last_;
};

// Leaves of other kinds are skipped without a message. A button moves through all its props, so
// its hidden images stay aligned with the visible one.
void moveLeaf(Runner& run, TLNode& leaf, double dx, double dy) {
    if (isPlainObject(leaf)) {
        run.move(leaf.getProp(), dx, dy);
    } else if (isKind(leaf, "TLButton")) {
        for (auto* p : static_cast<TLButton&>(leaf).getAllProps())
            run.move(p, dx, dy);
    } else if (isMap(leaf)) {
        for (auto* p : mapLayerProps(leaf))
            run.move(p, dx, dy);
    }
}

// Rotation and scale: buttons are refused by the caller, so here they (and
// every other kind) are skipped.
template <typename Fn>
void eachTurnableProp(TLNode& leaf, Fn&& fn) {
    if (isPlainObject(leaf)) {
        fn(leaf.getProp());
    } else if (isMap(leaf)) {
        for (auto* p : mapLayerProps(leaf))
            fn(p);
    }
}

// Buttons are handled here first, since eachTurnableProp passes over them; a button can be faded
// though it cannot be turned or scaled.
void fadeLeaf(Runner& run, TLNode& leaf, double a) {
    if (isKind(leaf, "TLButton")) {
        for (auto* p : static_cast<TLButton&>(leaf).getAllProps())
            run.fade(p, a);
    } else if (isPlainObject(leaf) || isMap(leaf)) {
        eachTurnableProp(leaf, [&](host::Prop* p) { run.fade(p, a); });
    }
}

}  // namespace

std::shared_ptr<host::Action> TLTransition::run(const std::shared_ptr<TLNode>& target,
                                                const TLTransitionParams& params) const {
    if (!target) return nullptr;
    TLNode& node = *target;
    // Milliseconds become seconds here: a time of 500 gives 0.5, and 0 or less makes the runner
    // apply everything at once.
    Runner runner(params.time / 1000.0, params.mode);

    // An absent axis falls back to the present position, so its delta comes out as 0 and a move
    // with only x given stays level.
    const double tx = params.x ? *params.x : node.x();
    const double ty = params.y ? *params.y : node.y();
    double dx = 0, dy = 0;
    TLGroup* group = asGroupKind(node);

    if (params.type == MOVE) {
        if (isPlainObject(node) || isKind(node, "TLButton") || group) {
            // The button's position is its default image's; a group's its own.
            const double px = node.x();
            const double py = node.y();
            dx = tx - px;
            dy = ty - py;
            // Every leaf gets the group's own delta, which keeps the layout: a group at x 10 sent
            // to 110 shifts each leaf by 100, wherever it stands.
            if (group) {
                runner.move(group->prop.get(), dx, dy);
                // Written at the start even for a timed move, so until the actions end these are
                // ahead of where the prop is.
                group->lastx = tx;
                group->lasty = ty;
                for (const auto& leaf : group->getAllNonGroupChildren())
                    moveLeaf(runner, *leaf, dx, dy);
            } else {
                moveLeaf(runner, node, dx, dy);
            }
        } else if (auto* map = asMap(node)) {
            const auto [px, py] = map->getLoc();
            dx = tx - px;
            dy = ty - py;
            moveLeaf(runner, node, dx, dy);
        }
    } else if (params.type == ROTATE || params.type == SCALE) {
        const bool rotate = params.type == ROTATE;
        auto one = [&](host::Prop* p) {
            if (rotate)
                runner.rotate(p, params.angle);
            else
                runner.scale(p, params.xScale, params.yScale);
        };
        if (isKind(node, "TLButton")) {
            print(rotate ? kRotateUnsupported : kScaleUnsupported);
        } else if (isKind(node, "TLGroup") && group) {
            for (const auto& leaf : group->getAllNonGroupChildren())
                eachTurnableProp(*leaf, one);
        } else {
            eachTurnableProp(node, one);
        }
    } else if (params.type == ALPHA) {
        // A group's own prop is not faded, only its leaves. An empty group therefore starts
        // nothing, and the run returns null.
        if (group) {
            for (const auto& leaf : group->getAllNonGroupChildren())
                fadeLeaf(runner, *leaf, params.alpha);
        } else {
            fadeLeaf(runner, node, params.alpha);
        }
    }

    auto carrier = runner.carrier();
    if (!carrier) return nullptr;
    // The captured target keeps the object alive for as long as the listener exists. The map
    // positions are corrected first so that onComplete already reads the final ones.
    carrier->setListener([target, tx, ty, dx, dy, onComplete = params.onComplete] {
        updateMapLoc(target, tx, ty, dx, dy);
        if (onComplete) onComplete(target);
    });
    return carrier;
}

// A map animated directly takes the absolute position. Maps inside a group have positions of their
// own, so they add the delta: one recorded at (30, 40) in a group moved by (100, 0) becomes (130,
// 40).
void TLTransition::updateMapLoc(const std::shared_ptr<TLNode>& target, double x, double y,
                                double deltax, double deltay) {
    if (!target) return;
    if (auto* map = asMap(*target)) {
        map->setMapLoc(x, y);
    } else if (isKind(*target, "TLGroup")) {
        auto* group = dynamic_cast<TLGroup*>(target.get());
        if (!group) return;
        for (const auto& leaf : group->getAllNonGroupChildren()) {
            if (auto* inner = asMap(*leaf)) {
                const auto [mx, my] = inner->getLoc();
                inner->setMapLoc(mx + deltax, my + deltay);
            }
        }
    }
}

std::shared_ptr<host::Action> TLTransition::startTimer(double ms, std::function<void()> onStop) {
    std::shared_ptr<host::Action> timer;
    if (ms > 0) {
        timer = host::startEasing(ms / 1000.0, host::Ease::Linear, nullptr);
    } else {
        // An action built by hand has to be added to the host's actions, or it would not run and
        // onStop would not be called.
        timer = std::make_shared<host::FunctionAction>(host::clock().now(), 0.0, host::Ease::Linear,
                                                       nullptr);
        host::actions().add(timer);
    }
    if (timer) timer->setListener(std::move(onStop));
    return timer;
}

}  // namespace cragholm

/*
 * Keeps a prop's placement, answers hit tests with it and changes it over time. A change that may
 * alter the prop's box reaches its layer through touch(), while a new priority makes the layer
 * sort again. The seek and move methods capture what they need and pass a function to animate(),
 * which adds an action that calls the prop's ordinary setters, so timed changes notify the layer
 * just as direct ones do.
 */
#include "host/sdl/prop.hpp"

#include <algorithm>
#include <typeinfo>

#include "host/base/clock.hpp"
#include "host/sdl/box.hpp"
#include "host/sdl/layer.hpp"

namespace cragholm::host {

Prop::~Prop() = default;

// plainQuad_ points into the deck that deck_ owns, so the two must change together. A null deck
// clears it, since dynamic_cast of null is null.
void Prop::setDeck(std::shared_ptr<Deck> d) {
    deck_ = std::move(d);
    // A kind of prop of its own may draw otherwise.
    plainQuad_ =
        typeid(*this) == typeid(Prop) ? dynamic_cast<const QuadDeck*>(deck_.get()) : nullptr;
    touch();
}

void Prop::touch() {
    if (layer_) layer_->propTouched(*this);
}

// When there is no box, `out` is left as it was.
bool Prop::worldBox(Rect& out) const {
    Rect box;
    if (!modelBounds(box)) return false;
    out = boxThrough(modelToWorld(), box);
    return true;
}

// An unchanged priority returns early, which spares the layer a needless sort.
void Prop::setPriority(int p) {
    if (p == priority_) return;
    priority_ = p;
    if (layer_) layer_->markUnsorted();
}

// The order matters: scaling and turning happen about the prop's own origin, and the location
// comes last so that neither affects it.
Affine Prop::turnedModelToWorld() const {
    return Affine::scale(sx_, sy_)
        .then(Affine::rotateDegrees(rot_))
        .then(Affine::translate(x_, y_));
}

bool Prop::modelBounds(Rect& out) const {
    if (!deck_) return false;
    out = deck_->bounds(index_);
    return true;
}

bool Prop::containsWorldPoint(double x, double y) const {
    Rect box;
    // Without a turn the point is mapped back directly: with x_ 100 and sx_ 2, world x 110 is
    // model x 5. The zero test above keeps this from dividing by zero and the inverse below from
    // meeting a flattened map.
    if (!modelBounds(box)) return false;
    // Scaled to nothing: nothing to hit.
    if (sx_ == 0 || sy_ == 0) return false;
    if (rot_ == 0) return box.contains((x - x_) / sx_, (y - y_) / sy_);
    const Point p = modelToWorld().inverse().apply(x, y);
    return box.contains(p.x, p.y);
}

void Prop::draw(DrawList& out, const Affine& worldToWindow) const {
    if (!deck_) return;
    deck_->draw(out, modelToWorld().then(worldToWindow), color_, blend_, index_);
}

namespace {
template <class Fn>
std::shared_ptr<Action> animate(const std::shared_ptr<Prop>& prop, double span, Ease ease, Fn fn) {
    // Written this way round so that a NaN span is refused too.
    if (!(span > 0)) return nullptr;
    struct PropAction final : Action {
        PropAction(double start, double spanSeconds, Ease e, std::weak_ptr<Prop> p, Fn f)
            : Action(start, spanSeconds, e), prop(std::move(p)), fn(std::move(f)) {}
        void apply(double progress) override {
            if (auto p = prop.lock()) fn(*p, progress);
        }
        bool targetAlive() const override { return !prop.expired(); }
        std::weak_ptr<Prop> prop;
        Fn fn;
    };
    auto a = std::make_shared<PropAction>(clock().now(), span, ease, prop, std::move(fn));
    actions().add(a);
    return a;
}
}  // namespace

std::shared_ptr<Action> Prop::seekLoc(double x, double y, double span, Ease ease) {
    const double x0 = x_, y0 = y_;
    return animate(shared_from_this(), span, ease,
                   [=](Prop& p, double t) { p.setLoc(x0 + (x - x0) * t, y0 + (y - y0) * t); });
}

std::shared_ptr<Action> Prop::moveLoc(double dx, double dy, double span, Ease ease) {
    auto last = std::make_shared<double>(0.0);
    return animate(shared_from_this(), span, ease, [=](Prop& p, double t) {
        const double step = t - *last;
        *last = t;
        p.setLoc(p.x_ + dx * step, p.y_ + dy * step);
    });
}

// Angles are not wrapped: a seek from 350 to 10 turns back through 340 degrees and passes 180
// halfway.
std::shared_ptr<Action> Prop::seekRot(double degrees, double span, Ease ease) {
    const double r0 = rot_;
    return animate(shared_from_this(), span, ease,
                   [=](Prop& p, double t) { p.setRot(r0 + (degrees - r0) * t); });
}

std::shared_ptr<Action> Prop::moveRot(double degrees, double span, Ease ease) {
    auto last = std::make_shared<double>(0.0);
    return animate(shared_from_this(), span, ease, [=](Prop& p, double t) {
        p.setRot(p.rot_ + degrees * (t - *last));
        *last = t;
    });
}

std::shared_ptr<Action> Prop::seekScl(double sx, double sy, double span, Ease ease) {
    const double x0 = sx_, y0 = sy_;
    return animate(shared_from_this(), span, ease,
                   [=](Prop& p, double t) { p.setScl(x0 + (sx - x0) * t, y0 + (sy - y0) * t); });
}

// The change is added, not multiplied: a dsx of 1 takes a scale of 2 to 3.
std::shared_ptr<Action> Prop::moveScl(double dsx, double dsy, double span, Ease ease) {
    auto last = std::make_shared<double>(0.0);
    return animate(shared_from_this(), span, ease, [=](Prop& p, double t) {
        const double step = t - *last;
        *last = t;
        p.setScl(p.sx_ + dsx * step, p.sy_ + dsy * step);
    });
}

std::shared_ptr<Action> Prop::seekColor(double r, double g, double b, double a, double span,
                                        Ease ease) {
    // A copy, because color_ itself changes with every step.
    const Color c0 = color_;
    return animate(shared_from_this(), span, ease, [=](Prop& p, double t) {
        p.setColor(c0.r + (r - c0.r) * t, c0.g + (g - c0.g) * t, c0.b + (b - c0.b) * t,
                   c0.a + (a - c0.a) * t);
    });
}

}  // namespace cragholm::host

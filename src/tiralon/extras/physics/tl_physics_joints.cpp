// Joints between bodies, entered in the world's and the bodies' joint lists.
#include <box2d/box2d.h>

#include "core/log.hpp"
#include "tiralon/extras/physics/physics_log.hpp"
#include "tiralon/extras/physics/world_callbacks.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {

struct Ends {
    std::shared_ptr<TLBody> a, b;
    explicit operator bool() const { return a && b && a->body && b->body; }
};

// Logs a missing end under the joint's kind and still returns it, so the caller must test the
// result. After a true test, e.a->body and e.b->body are not null.
Ends endsOf(TLObject& a, TLObject& b, const char* kind) {
    Ends e{bodyOf(a), bodyOf(b)};
    if (!e) print(physics_log::kNotPhysical, kind);
    return e;
}

}  // namespace

// Wraps a new Box2D joint in its proxy and enters it in the world's list and in the lists of the
// bodies given. The joint must not be null, as it is dereferenced here; a and b may be, which is
// how a gear joint stays out of the bodies' lists. With inListB false, b is still stored as bodyB
// but does not list the joint.
std::shared_ptr<TLJoint> TLPhysics::addJoint(const std::string& kind, b2Joint* joint,
                                             const std::shared_ptr<TLBody>& a,
                                             const std::shared_ptr<TLBody>& b, bool inListB) {
    auto j = std::make_shared<TLJoint>();
    j->joint = joint;
    j->type = kind;
    j->bodyA = a;
    j->bodyB = b;
    // proxyOf(b2Joint*) turns this back into the proxy. The bare pointer keeps nothing alive; the
    // entry in jointlist_ made next does, so the proxy must outlast the Box2D joint.
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(j.get());
    jointlist_.push_back(j);
    // Taken after the push, so positions count from 1: the first joint gets 1, not 0, and the
    // bodies' lists count the same way.
    j->indexingloballist = static_cast<int>(jointlist_.size());
    if (a) {
        a->jointlist.push_back(j);
        j->indexinbodyAlist = static_cast<int>(a->jointlist.size());
    }
    if (b && inListB) {
        b->jointlist.push_back(j);
        j->indexinbodyBlist = static_cast<int>(b->jointlist.size());
    }
    return j;
}

namespace {
b2Vec2 at(const TLPhysics& p, double x, double y) {
    return b2Vec2(static_cast<float>(p.toMeters(x)), static_cast<float>(p.toMeters(y)));
}
b2Vec2 axis(double x, double y) {
    b2Vec2 v(static_cast<float>(x), static_cast<float>(y));
    // Box2D expects a unit axis, so just the direction of the caller's vector counts: (3, 4)
    // becomes (0.6, 0.8).
    v.Normalize();
    return v;
}
}  // namespace

// Must pass before CreateJoint is called: Box2D needs a world and refuses new joints while that
// world is stepping, for instance from a contact callback.
bool TLPhysics::canMakeJoint(const char* kind) const {
    if (!world_) {
        print(physics_log::kNoWorld);
        return false;
    }
    if (stepping_) {
        print(physics_log::kLocked, kind);
        return false;
    }
    return true;
}

// A joint of definition type Def between the bodies of two display objects:
// `init` fills the definition from the two bodies.
template <class Def, class Init>
std::shared_ptr<TLJoint> TLPhysics::makeJoint(const char* kind, TLObject& a, TLObject& b,
                                              bool inListB, Init init) {
    if (!canMakeJoint(kind)) return nullptr;
    auto e = endsOf(a, b, kind);
    if (!e) return nullptr;
    Def d;
    // Both bodies are known to exist by now, so init need not check them.
    init(d, e.a->body, e.b->body);
    return addJoint(kind, world_->CreateJoint(&d), e.a, e.b, inListB);
}

// Initialize turns the world point into a local anchor on both bodies from where they stand now,
// so they must be placed before the joint is made. The prismatic, friction, weld and wheel joints
// depend on this too.
std::shared_ptr<TLJoint> TLPhysics::createRevoluteJoint(TLObject& a, TLObject& b, double x,
                                                        double y) {
    return makeJoint<b2RevoluteJointDef>(
        "revolute", a, b, true,
        [&](auto& d, b2Body* ba, b2Body* bb) { d.Initialize(ba, bb, at(*this, x, y)); });
}

std::shared_ptr<TLJoint> TLPhysics::createDistanceJoint(TLObject& a, TLObject& b, double ax,
                                                        double ay, double bx, double by,
                                                        double frequency, double dampingRatio) {
    auto j =
        makeJoint<b2DistanceJointDef>("distance", a, b, true, [&](auto& d, b2Body* ba, b2Body* bb) {
            d.Initialize(ba, bb, at(*this, ax, ay), at(*this, bx, by));
        });
    if (!j) return nullptr;
    // applySpring takes no arguments, so both values must be on the proxy before it is called.
    j->springFrequency = frequency;
    j->springDampingRatio = dampingRatio;
    j->applySpring();
    return j;
}

std::shared_ptr<TLJoint> TLPhysics::createPrismaticJoint(TLObject& a, TLObject& b, double x,
                                                         double y, double axisX, double axisY) {
    return makeJoint<b2PrismaticJointDef>(
        "prismatic", a, b, true, [&](auto& d, b2Body* ba, b2Body* bb) {
            d.Initialize(ba, bb, at(*this, x, y), axis(axisX, axisY));
        });
}

std::shared_ptr<TLJoint> TLPhysics::createFrictionJoint(TLObject& a, TLObject& b, double x,
                                                        double y, double maxForce,
                                                        double maxTorque) {
    return makeJoint<b2FrictionJointDef>("friction", a, b, true,
                                         [&](auto& d, b2Body* ba, b2Body* bb) {
                                             d.Initialize(ba, bb, at(*this, x, y));
                                             d.maxForce = static_cast<float>(maxForce);
                                             d.maxTorque = static_cast<float>(maxTorque);
                                         });
}

std::shared_ptr<TLJoint> TLPhysics::createWeldJoint(TLObject& a, TLObject& b, double x, double y) {
    return makeJoint<b2WeldJointDef>("weld", a, b, true, [&](auto& d, b2Body* ba, b2Body* bb) {
        d.Initialize(ba, bb, at(*this, x, y));
    });
}

std::shared_ptr<TLJoint> TLPhysics::createWheelJoint(TLObject& a, TLObject& b, double x, double y,
                                                     double axisX, double axisY) {
    return makeJoint<b2WheelJointDef>("wheel", a, b, true, [&](auto& d, b2Body* ba, b2Body* bb) {
        d.Initialize(ba, bb, at(*this, x, y), axis(axisX, axisY));
    });
}

std::shared_ptr<TLJoint> TLPhysics::createPulleyJoint(TLObject& a, TLObject& b, double groundAX,
                                                      double groundAY, double groundBX,
                                                      double groundBY, double anchorAX,
                                                      double anchorAY, double anchorBX,
                                                      double anchorBY, double ratio,
                                                      double maxLengthA, double maxLengthB) {
    if (!canMakeJoint("pulley")) return nullptr;
    auto e = endsOf(a, b, "pulley");
    if (!e) return nullptr;
    // Written as a negated comparison so that NaN is refused along with zero, negatives and values
    // too small for Box2D, which asserts a ratio above b2_epsilon.
    if (!(ratio > b2_epsilon)) {
        print(physics_log::kBadShape, "a pulley ratio of 0 or less");
        return nullptr;
    }
    // Initialize measures both sides from ground point to anchor, and Box2D then keeps lengthA +
    // ratio * lengthB constant. With ratio 2 and sides of 3 m and 1 m the sum stays 5, so
    // lengthening B by 0.5 m shortens A by 1 m.
    b2PulleyJointDef d;
    d.Initialize(e.a->body, e.b->body, at(*this, groundAX, groundAY), at(*this, groundBX, groundBY),
                 at(*this, anchorAX, anchorAY), at(*this, anchorBX, anchorBY),
                 static_cast<float>(ratio));
    auto j = addJoint("pulley", world_->CreateJoint(&d), e.a, e.b, true);
    j->anchorA_X = anchorAX;
    j->anchorA_Y = anchorAY;
    j->anchorB_X = anchorBX;
    j->anchorB_Y = anchorBY;
    j->fields_["ratio"] = ratio;
    j->maxLengthA = maxLengthA;
    j->maxLengthB = maxLengthB;
    return j;
}

std::shared_ptr<TLJoint> TLPhysics::createGearJoint(TLJoint& a, TLJoint& b, double ratio) {
    if (!canMakeJoint("gear")) return nullptr;
    // Box2D can gear only revolute and prismatic joints. The null test has to come first, because
    // GetType cannot be called through a proxy that has no Box2D joint.
    auto coupled = [](const TLJoint& j) {
        return j.joint &&
               (j.joint->GetType() == e_revoluteJoint || j.joint->GetType() == e_prismaticJoint);
    };
    if (!coupled(a) || !coupled(b)) {
        print(physics_log::kGearKinds);
        return nullptr;
    }
    b2GearJointDef d;
    d.joint1 = a.joint;
    d.joint2 = b.joint;
    // The gear acts on the second body of both joints, so the order of ends in the earlier create
    // calls matters: with a fixed body as A and a wheel as B, it is the wheels that are geared.
    d.bodyA = a.joint->GetBodyB();
    d.bodyB = b.joint->GetBodyB();
    // Box2D holds coordinate1 + ratio * coordinate2 constant: with ratio 2, a turn of 0.5 rad in b
    // goes with -1 rad in a.
    d.ratio = static_cast<float>(ratio);
    auto j = addJoint("gear", world_->CreateJoint(&d), nullptr, nullptr, false);
    // Keeps both source proxies alive as long as the gear's own. shared_from_this needs them to be
    // owned by a shared_ptr, as those from addJoint are.
    j->gearJointA = a.shared_from_this();
    j->gearJointB = b.shared_from_this();
    return j;
}

std::shared_ptr<TLJoint> TLPhysics::createMouseJoint(TLObject& a, TLObject& b, double targetX,
                                                     double targetY, double maxForce,
                                                     double frequency, double dampingRatio) {
    auto j = makeJoint<b2MouseJointDef>("mouse", a, b, false, [&](auto& d, b2Body* ba, b2Body* bb) {
        // The mouse definition has no Initialize, so its fields are set by hand. Box2D pulls body
        // B towards the target; body A is the reference end.
        d.bodyA = ba;
        d.bodyB = bb;
        d.target = at(*this, targetX, targetY);
        d.maxForce = static_cast<float>(maxForce);
    });
    if (!j) return nullptr;
    j->springFrequency = frequency;
    j->springDampingRatio = dampingRatio;
    j->applySpring();
    return j;
}

std::shared_ptr<TLJoint> TLPhysics::createRopeJoint(TLObject& a, TLObject& b, double maxLength,
                                                    double ax, double ay, double bx, double by) {
    // A distance joint that only keeps its bodies from parting further than
    // the maximum; the anchors are each body's own point.
    auto j =
        makeJoint<b2DistanceJointDef>("rope", a, b, true, [&](auto& d, b2Body* ba, b2Body* bb) {
            // Initialize is not used here, because it would take the anchors as world points and
            // fix the length at their present distance.
            d.bodyA = ba;
            d.bodyB = bb;
            d.localAnchorA = at(*this, ax, ay);
            d.localAnchorB = at(*this, bx, by);
            // With the minimum below the maximum and no stiffness, Box2D applies just the limits:
            // at a maximum of 5 m the bodies move freely when 3 m apart and are stopped at 5 m.
            d.minLength = 0;
            d.maxLength = static_cast<float>(toMeters(maxLength));
            d.length = d.maxLength;
            d.stiffness = 0;
            d.damping = 0;
        });
    if (!j) return nullptr;
    j->fields_["length"] = maxLength;
    return j;
}

}  // namespace cragholm

/*
 * Drives one Box2D joint through a record that can outlive it. assign and read work by property
 * name: they pick the action from the type string, call the matching setter or getter, and keep
 * the last value in fields_, where names with no action are simply stored. Operations on the world
 * joint first check its own type tag, so once the pointer is null they answer nothing or do
 * nothing. Design units and degrees become metres and radians on the way in and are turned back on
 * the way out, while forces and torques pass unscaled. Spring frequency and damping ratio stay in
 * the record and reach the world through applySpring.
 */
#include "tiralon/extras/physics/tl_joint.hpp"

#include <box2d/box2d.h>

#include <cfloat>

#include "tiralon/extras/physics/tl_physics.hpp"
#include "tiralon/extras/physics/units.hpp"
#include "tiralon/extras/physics/world_callbacks.hpp"

namespace cragholm {

using physics_units::toDegrees;
using physics_units::toRadians;

namespace {

// Box2D keeps the motor's impulse from the last step and multiplies it by this inverse step to
// report a force or torque. With a step of 1/60 s the factor is 60, so an impulse of 0.5 reads as
// 30.
constexpr float kInvDt = static_cast<float>(1.0 / TLPhysics::kStep);

float f(double v) {
    return static_cast<float>(v);
}
double units(double meters) {
    return physics().toUnits(meters);
}
float meters(double u) {
    return f(physics().toMeters(u));
}

// The static_cast is valid only because the type tag has been compared first. A null joint or
// another kind gives null, which is the one test the operations below need for both a removed
// joint and a wrong kind.
template <class J>
J* as(b2Joint* j, b2JointType t) {
    return j && j->GetType() == t ? static_cast<J*>(j) : nullptr;
}

b2RevoluteJoint* revolute(b2Joint* j) {
    return as<b2RevoluteJoint>(j, e_revoluteJoint);
}
b2PrismaticJoint* prismatic(b2Joint* j) {
    return as<b2PrismaticJoint>(j, e_prismaticJoint);
}
b2WheelJoint* wheel(b2Joint* j) {
    return as<b2WheelJoint>(j, e_wheelJoint);
}
b2DistanceJoint* distance(b2Joint* j) {
    return as<b2DistanceJoint>(j, e_distanceJoint);
}
b2MouseJoint* mouse(b2Joint* j) {
    return as<b2MouseJoint>(j, e_mouseJoint);
}
b2FrictionJoint* friction(b2Joint* j) {
    return as<b2FrictionJoint>(j, e_frictionJoint);
}
b2PulleyJoint* pulley(b2Joint* j) {
    return as<b2PulleyJoint>(j, e_pulleyJoint);
}
b2GearJoint* gear(b2Joint* j) {
    return as<b2GearJoint>(j, e_gearJoint);
}

}  // namespace

// --- springs: the world takes stiffness and damping ---

void TLJoint::applySpring() {
    // Must run again after either spring value or the length changes, since the world joint holds
    // only the derived numbers.
    if (!joint) return;
    float stiffness = 0, damping = 0;
    // The result depends on the masses of both bodies at this moment; a later mass change is not
    // picked up until the next call. Two bodies of mass 2 act as a mass of 1, so 1 Hz with a
    // damping ratio of 0.5 gives a stiffness of about 39.5 and a damping of about 6.28.
    b2LinearStiffness(stiffness, damping, f(springFrequency), f(springDampingRatio),
                      joint->GetBodyA(), joint->GetBodyB());
    // The type string is tested as well as the world joint, so a record of another type backed by
    // a distance joint keeps its own length limits.
    if (auto* d = distance(joint); d && type == "distance") {
        if (springFrequency > 0) {
            // A spring about its length; with no frequency, a rigid rod.
            d->SetMinLength(0);
            // With equal minimum and maximum lengths Box2D holds the length and ignores the
            // stiffness, so the range is opened wide to let the spring act.
            d->SetMaxLength(FLT_MAX);
        } else {
            d->SetMinLength(d->GetLength());
            d->SetMaxLength(d->GetLength());
        }
        d->SetStiffness(stiffness);
        d->SetDamping(damping);
    } else if (auto* m = mouse(joint)) {
        m->SetStiffness(stiffness);
        m->SetDamping(damping);
    }
}

// --- properties ---

void TLJoint::assign(const std::string& p, double v) {
    // Stored before any action, so the value can be read back even when the type has no use for
    // the name or the world joint is gone.
    fields_[p] = v;
    // Flags travel as numbers: 0 is off and anything else is on.
    const bool on = v != 0;
    if (type == "revolute" || type == "prismatic" || type == "wheel") {
        if (p == "isMotorEnabled") return setMotorEnabled(on);
        // This also sets the motor's maximum to 1e15, replacing an earlier cap. To limit the
        // motor, assign maxMotorTorque or maxMotorForce after motorSpeed.
        if (p == "motorSpeed") return setMotor(v, 1e15);
    }
    if (type == "revolute") {
        if (p == "maxMotorTorque") return setMaxMotorTorque(v);
        if (p == "isLimitEnabled") return setLimitEnabled(on);
    } else if (type == "prismatic" || type == "wheel") {
        if (p == "maxMotorForce") return setMaxMotorForce(v);
        // For a wheel the name is only stored; setLimitEnabled is the call that reaches its world
        // joint.
        if (type == "prismatic" && p == "isLimitEnabled") return setLimitEnabled(on);
    } else if (type == "distance") {
        if (p == "length") return setLength(v);
        if (p == "frequency") return setFrequency(v);
        if (p == "dampingRatio") return setDampingRatio(v);
    } else if (type == "friction") {
        if (p == "maxForce") return setMaxForce(v);
        if (p == "maxTorque") return setMaxTorque(v);
    } else if (type == "gear") {
        if (p == "ratio") return setRatio(v);
    } else if (type == "mouse") {
        if (p == "maxForce") return setMaxForce(v);
        if (p == "frequency") return setFrequency(v);
        if (p == "dampingRatio") return setDampingRatio(v);
    }
}

double TLJoint::read(const std::string& p) {
    // An empty answer leaves the stored value alone, so after removal a read still returns the
    // last value assigned or fetched.
    auto refresh = [&](std::optional<double> v) {
        if (v) fields_[p] = *v;
    };
    auto flag = [&](std::optional<bool> v) {
        if (v) fields_[p] = *v ? 1 : 0;
    };
    if (type == "revolute" || type == "prismatic" || type == "wheel") {
        if (p == "motorSpeed") refresh(getMotorSpeed());
        if (p == "jointSpeed") refresh(getJointSpeed());
    }
    if (type == "revolute") {
        if (p == "motorTorque") refresh(getMotorTorque());
        if (p == "isLimitEnabled") flag(isLimitEnabled());
        if (p == "jointAngle") refresh(getJointAngle());
    } else if (type == "prismatic" || type == "wheel") {
        if (p == "motorForce") refresh(getMotorForce());
        if (p == "jointTranslation") refresh(getJointTranslation());
        if (type == "prismatic" && p == "isLimitEnabled") flag(isLimitEnabled());
    } else if (type == "distance") {
        if (p == "length") refresh(getLength());
        if (p == "frequency") refresh(getFrequency());
        if (p == "dampingRatio") refresh(getDampingRatio());
    } else if (type == "friction") {
        if (p == "maxForce") refresh(getMaxForce());
        if (p == "maxTorque") refresh(getMaxTorque());
    } else if (type == "pulley") {
        if (p == "length1") refresh(getLength1());
        if (p == "length2") refresh(getLength2());
        if (p == "ratio") refresh(getRatio());
        // A read returns one number, so the full pair is left in the public member and the field
        // receives x alone: an anchor at (120, 40) reads as 120, with 40 to be taken from
        // groundAnchorA. Once the world joint is gone the pair becomes empty, but the last x stays
        // in fields_.
        if (p == "groundAnchorA") groundAnchorA = getGroundAnchorA();
        if (p == "groundAnchorB") groundAnchorB = getGroundAnchorB();
        if (p == "groundAnchorA" && groundAnchorA) fields_[p] = groundAnchorA->first;
        if (p == "groundAnchorB" && groundAnchorB) fields_[p] = groundAnchorB->first;
    } else if (type == "gear") {
        if (p == "ratio") refresh(getRatio());
    } else if (type == "mouse") {
        if (p == "maxForce") refresh(getMaxForce());
        if (p == "frequency") refresh(getFrequency());
        if (p == "dampingRatio") refresh(getDampingRatio());
    }
    // Names without a refresh above, such as isMotorEnabled, give the last assigned value; a name
    // never stored gives 0.
    auto it = fields_.find(p);
    return it == fields_.end() ? 0 : it->second;
}

// --- removal ---

void TLJoint::remove() {
    // During a world step removeJoint only queues the joint, so removed() can stay false until the
    // step ends. Gear joints that couple this one are removed before it.
    if (removed_) return;
    physics().removeJoint(*this);
}

// --- one kind's operations ---

std::optional<double> TLJoint::getJointAngle() const {
    if (auto* r = revolute(joint); r && type == "revolute") return toDegrees(r->GetJointAngle());
    return {};
}

std::optional<double> TLJoint::getMotorTorque() const {
    if (auto* r = revolute(joint); r && type == "revolute") return r->GetMotorTorque(kInvDt);
    return {};
}

void TLJoint::setMaxMotorTorque(std::optional<double> v) {
    // An absent value counts as 0, which leaves the motor no torque to work with.
    if (auto* r = revolute(joint); r && type == "revolute") r->SetMaxMotorTorque(f(v.value_or(0)));
}

void TLJoint::setRotationLimits(std::optional<double> lower, std::optional<double> upper) {
    // Only the type is checked here; setLimit handles absent bounds and the change to radians.
    if (type == "revolute") setLimit(lower, upper);
}

std::optional<std::pair<double, double>> TLJoint::getRotationLimits() const {
    if (auto* r = revolute(joint); r && type == "revolute")
        return std::pair{toDegrees(r->GetLowerLimit()), toDegrees(r->GetUpperLimit())};
    return {};
}

std::optional<double> TLJoint::getLength() const {
    if (auto* d = distance(joint); d && type == "distance") return units(d->GetLength());
    return {};
}

void TLJoint::setLength(std::optional<double> v) {
    auto* d = distance(joint);
    if (!d || type != "distance") return;
    d->SetLength(meters(v.value_or(0)));
    // Also recomputes the spring, using the bodies' present masses.
    applySpring();  // a rigid rod's limits follow its length
}

void TLJoint::setLimits(std::optional<double> lower, std::optional<double> upper) {
    if (type == "prismatic") setLimit(lower, upper);
}

std::optional<std::pair<double, double>> TLJoint::getLimits() const {
    if (auto* p = prismatic(joint); p && type == "prismatic")
        return std::pair{units(p->GetLowerLimit()), units(p->GetUpperLimit())};
    return {};
}

std::optional<double> TLJoint::getMaxTorque() const {
    if (auto* fr = friction(joint); fr && type == "friction") return fr->GetMaxTorque();
    return {};
}

void TLJoint::setMaxTorque(std::optional<double> v) {
    if (auto* fr = friction(joint); fr && type == "friction") fr->SetMaxTorque(f(v.value_or(0)));
}

std::optional<std::pair<double, double>> TLJoint::getGroundAnchorA() const {
    if (auto* p = pulley(joint))
        return std::pair{units(p->GetGroundAnchorA().x), units(p->GetGroundAnchorA().y)};
    return {};
}

std::optional<std::pair<double, double>> TLJoint::getGroundAnchorB() const {
    if (auto* p = pulley(joint))
        return std::pair{units(p->GetGroundAnchorB().x), units(p->GetGroundAnchorB().y)};
    return {};
}

std::optional<double> TLJoint::getLength1() const {
    // The current distance from the body's anchor to its ground anchor, so it changes as the
    // bodies move.
    if (auto* p = pulley(joint)) return units(p->GetCurrentLengthA());
    return {};
}

std::optional<double> TLJoint::getLength2() const {
    if (auto* p = pulley(joint)) return units(p->GetCurrentLengthB());
    return {};
}

std::optional<double> TLJoint::getRatio() const {
    // A pulley's ratio can be read but not set, because Box2D fixes it at creation; setRatio
    // therefore looks for a gear only.
    if (auto* p = pulley(joint)) return p->GetRatio();
    if (auto* g = gear(joint)) return g->GetRatio();
    return {};
}

void TLJoint::setRatio(std::optional<double> v) {
    // An absent ratio is ignored here, unlike the setters that take it as 0.
    if (auto* g = gear(joint); g && v) g->SetRatio(f(*v));
}

std::shared_ptr<TLJoint> TLJoint::getJointA() const {
    // The gear holds its joints weakly, so the answer is null once the coupled joint's record has
    // been freed.
    return type == "gear" ? gearJointA.lock() : nullptr;
}

std::shared_ptr<TLJoint> TLJoint::getJointB() const {
    return type == "gear" ? gearJointB.lock() : nullptr;
}

std::optional<std::pair<double, double>> TLJoint::getTarget() const {
    if (auto* m = mouse(joint)) return std::pair{units(m->GetTarget().x), units(m->GetTarget().y)};
    return {};
}

void TLJoint::setTarget(double x, double y) {
    // The target is a point in the world, not an offset from the body.
    if (auto* m = mouse(joint)) m->SetTarget(b2Vec2(meters(x), meters(y)));
}

// --- any kind: what the world joint has ---

std::optional<double> TLJoint::getJointSpeed() const {
    // The unit follows the motion: degrees per second for a revolute joint or a wheel's spin,
    // design units per second for a prismatic joint's slide.
    if (auto* r = revolute(joint)) return toDegrees(r->GetJointSpeed());
    if (auto* p = prismatic(joint)) return units(p->GetJointSpeed());
    if (auto* w = wheel(joint)) return toDegrees(w->GetJointAngularSpeed());
    return {};
}

std::optional<double> TLJoint::getMotorSpeed() const {
    if (auto* r = revolute(joint)) return toDegrees(r->GetMotorSpeed());
    if (auto* p = prismatic(joint)) return units(p->GetMotorSpeed());
    if (auto* w = wheel(joint)) return toDegrees(w->GetMotorSpeed());
    return {};
}

std::optional<double> TLJoint::getLowerLimit() const {
    if (auto* r = revolute(joint)) return toDegrees(r->GetLowerLimit());
    if (auto* p = prismatic(joint)) return units(p->GetLowerLimit());
    // A wheel's limits bound its travel along the axis, so they are lengths, although its motor
    // speed is an angle per second.
    if (auto* w = wheel(joint)) return units(w->GetLowerLimit());
    return {};
}

std::optional<double> TLJoint::getUpperLimit() const {
    if (auto* r = revolute(joint)) return toDegrees(r->GetUpperLimit());
    if (auto* p = prismatic(joint)) return units(p->GetUpperLimit());
    if (auto* w = wheel(joint)) return units(w->GetUpperLimit());
    return {};
}

std::optional<bool> TLJoint::isLimitEnabled() const {
    if (auto* r = revolute(joint)) return r->IsLimitEnabled();
    if (auto* p = prismatic(joint)) return p->IsLimitEnabled();
    if (auto* w = wheel(joint)) return w->IsLimitEnabled();
    return {};
}

std::optional<bool> TLJoint::isMotorEnabled() const {
    if (auto* r = revolute(joint)) return r->IsMotorEnabled();
    if (auto* p = prismatic(joint)) return p->IsMotorEnabled();
    if (auto* w = wheel(joint)) return w->IsMotorEnabled();
    return {};
}

void TLJoint::setLimit(std::optional<double> lower, std::optional<double> upper) {
    // Without a lower bound nothing changes, even if an upper one is given.
    if (!lower) return;
    // A lone lower bound serves as both ends: setLimit(30) on a revolute joint gives 30 to 30
    // degrees. Box2D asserts that the lower bound does not exceed the upper, so callers must pass
    // them in order. The limits take effect only while they are enabled.
    const double lo = *lower, hi = upper.value_or(*lower);
    if (auto* r = revolute(joint))
        r->SetLimits(f(toRadians(lo)), f(toRadians(hi)));
    else if (auto* p = prismatic(joint))
        p->SetLimits(meters(lo), meters(hi));
    else if (auto* w = wheel(joint))
        w->SetLimits(meters(lo), meters(hi));
}

void TLJoint::setLimitEnabled(bool v) {
    // Switching the limit off keeps its bounds, so switching it on again restores the same range.
    if (auto* r = revolute(joint))
        r->EnableLimit(v);
    else if (auto* p = prismatic(joint))
        p->EnableLimit(v);
    else if (auto* w = wheel(joint))
        w->EnableLimit(v);
}

void TLJoint::setMotorEnabled(bool v) {
    // Speed and maximum are kept while the motor is off, so they may be set before or after this
    // call.
    if (auto* r = revolute(joint))
        r->EnableMotor(v);
    else if (auto* p = prismatic(joint))
        p->EnableMotor(v);
    else if (auto* w = wheel(joint))
        w->EnableMotor(v);
}

void TLJoint::setMotor(std::optional<double> speed, double maximum) {
    // Without a speed the maximum is not applied either. With one, both are overwritten, but the
    // motor is not switched on; that takes setMotorEnabled. On a revolute joint 180 degrees per
    // second becomes about 3.14 radians per second.
    if (!speed) return;
    if (auto* r = revolute(joint)) {
        r->SetMotorSpeed(f(toRadians(*speed)));
        r->SetMaxMotorTorque(f(maximum));
    } else if (auto* p = prismatic(joint)) {
        p->SetMotorSpeed(meters(*speed));
        p->SetMaxMotorForce(f(maximum));
    } else if (auto* w = wheel(joint)) {
        w->SetMotorSpeed(f(toRadians(*speed)));
        w->SetMaxMotorTorque(f(maximum));
    }
}

std::optional<double> TLJoint::getDampingRatio() const {
    // The number comes from the record, but only while a matching world joint exists; after
    // removal the answer is empty.
    if (distance(joint) && type == "distance") return springDampingRatio;
    if (mouse(joint)) return springDampingRatio;
    return {};
}

std::optional<double> TLJoint::getFrequency() const {
    if (distance(joint) && type == "distance") return springFrequency;
    if (mouse(joint)) return springFrequency;
    return {};
}

void TLJoint::setDampingRatio(std::optional<double> v) {
    // Leaving before the store keeps the record's spring values untouched on joints that have no
    // spring.
    if (!(distance(joint) && type == "distance") && !mouse(joint)) return;
    springDampingRatio = v.value_or(0);
    // Damping is derived from the frequency too, so at frequency 0 the ratio is remembered but
    // yields no damping until a frequency is set.
    applySpring();
}

void TLJoint::setFrequency(std::optional<double> v) {
    if (!(distance(joint) && type == "distance") && !mouse(joint)) return;
    springFrequency = v.value_or(0);
    applySpring();
}

std::optional<double> TLJoint::getJointTranslation() const {
    if (auto* p = prismatic(joint)) return units(p->GetJointTranslation());
    // Travel along the wheel's axis, not its rotation.
    if (auto* w = wheel(joint)) return units(w->GetJointTranslation());
    return {};
}

// A wheel's motor drives its rotation: its force is its torque.
std::optional<double> TLJoint::getMotorForce() const {
    if (auto* p = prismatic(joint)) return p->GetMotorForce(kInvDt);
    if (auto* w = wheel(joint)) return w->GetMotorTorque(kInvDt);
    return {};
}

void TLJoint::setMaxMotorForce(std::optional<double> v) {
    if (auto* p = prismatic(joint))
        p->SetMaxMotorForce(f(v.value_or(0)));
    else if (auto* w = wheel(joint))
        w->SetMaxMotorTorque(f(v.value_or(0)));
}

std::optional<double> TLJoint::getMaxForce() const {
    // Forces are given as Box2D holds them, with no change of units.
    if (auto* fr = friction(joint)) return fr->GetMaxForce();
    if (auto* m = mouse(joint)) return m->GetMaxForce();
    return {};
}

void TLJoint::setMaxForce(std::optional<double> v) {
    if (auto* fr = friction(joint))
        fr->SetMaxForce(f(v.value_or(0)));
    else if (auto* m = mouse(joint))
        m->SetMaxForce(f(v.value_or(0)));
}

}  // namespace cragholm

/*
 * Wraps one Box2D body, converting positions, velocities and angles from design units and degrees
 * to metres and radians on the way in and back on the way out. Box2D keeps the motion state; the
 * world that made the body supplies the unit scale and tells whether a step is running. Moves,
 * enabling and mass changes asked for during a step are dropped. Without a Box2D body, reads of
 * its state give zero or false and writes to it do nothing. After a move by hand, syncSprite
 * carries the result to the drawable.
 */
#include "tiralon/extras/physics/tl_body.hpp"

#include <box2d/box2d.h>

#include "core/log.hpp"
#include "tiralon/extras/physics/physics_log.hpp"
#include "tiralon/extras/physics/tl_physics.hpp"
#include "tiralon/extras/physics/units.hpp"
#include "tiralon/extras/rectangle/tl_rectangle.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

using physics_units::toDegrees;
using physics_units::toRadians;

namespace {
float f(double v) {
    return static_cast<float>(v);
}
}  // namespace

void TLBody::setCollisionListener(CollisionListener listener) {
    collision = std::move(listener);
    // This call gives the dispatcher only to fixtures already in fixturelist, and to none when the
    // body has no world.
    addEventListener("collision");
}

void TLBody::remove() {
    if (removed_) return;
    // A body with a world is taken down by that world; without one there is only the flag to set.
    if (physics_) {
        physics_->removeBody(*this);
    } else {
        removed_ = true;
    }
}

// --- properties ---

void TLBody::assignLinearVelocityX(double v) {
    linearVelocityX = v;
    // The Y component goes out as last written or read, or stays the body's own if no value is
    // stored.
    setLinearVelocity(v, linearVelocityY);
}

void TLBody::assignLinearVelocityY(double v) {
    linearVelocityY = v;
    setLinearVelocity(linearVelocityX, v);
}

double TLBody::readLinearVelocityX() {
    // Storing both components refreshes the pair that the next single-component write sends along.
    const auto [vx, vy] = getLinearVelocity();
    linearVelocityX = vx;
    linearVelocityY = vy;
    return vx;
}

double TLBody::readLinearVelocityY() {
    const auto [vx, vy] = getLinearVelocity();
    linearVelocityX = vx;
    linearVelocityY = vy;
    return vy;
}

void TLBody::assignIsSleepingAllowed(bool v) {
    isSleepingAllowedValue = v;
    print(physics_log::kSleepingAllowed);
}

bool TLBody::readIsSleepingAllowed() {
    print(physics_log::kSleepingAllowed);
    return isSleepingAllowedValue;
}

void TLBody::assignBodyType(const std::string& v) {
    bodyType = v;
    print(physics_log::kBodyType);
}

const std::string& TLBody::readBodyType() {
    print(physics_log::kBodyType);
    return bodyType;
}

std::any TLBody::readUserdata() const {
    if (auto s = sprite.lock()) return s->userdata;
    return {};
}

// --- operations ---

void TLBody::addEventListener(const std::string& t) {
    if (t != "collision" || !physics_) return;
    for (auto& fx : fixturelist) {
        fx->dispatch = TLFixture::Dispatch::Body;
        fx->phases = physics_->collisionTypeAllowed();
    }
}

bool TLBody::isAwake() const {
    return body && body->IsAwake();
}
void TLBody::setAwake(bool v) {
    if (body) body->SetAwake(v);
}
bool TLBody::isActive() const {
    return body && body->IsEnabled();
}
void TLBody::setActive(bool v) {
    // Box2D does not allow enabling or disabling a body while the world is stepping, so such a
    // call is ignored.
    if (body && !(physics_ && physics_->stepping())) body->SetEnabled(v);
}
bool TLBody::isBullet() const {
    return body && body->IsBullet();
}
void TLBody::setBullet(bool v) {
    if (body) body->SetBullet(v);
}
bool TLBody::isFixedRotation() const {
    return body && body->IsFixedRotation();
}
void TLBody::setFixedRotation(bool v) {
    if (body) body->SetFixedRotation(v);
}
double TLBody::getAngularVelocity() const {
    return body ? toDegrees(body->GetAngularVelocity()) : 0;
}
void TLBody::setAngularVelocity(double v) {
    if (body) body->SetAngularVelocity(f(toRadians(v)));
}
double TLBody::getAngularDamping() const {
    return body ? body->GetAngularDamping() : 0;
}
void TLBody::setAngularDamping(double v) {
    if (body) body->SetAngularDamping(f(v));
}
double TLBody::getLinearDamping() const {
    return body ? body->GetLinearDamping() : 0;
}
void TLBody::setLinearDamping(double v) {
    if (body) body->SetLinearDamping(f(v));
}

std::pair<double, double> TLBody::getLinearVelocity() const {
    if (!body) return {0, 0};
    const b2Vec2 v = body->GetLinearVelocity();
    return {physics_->toUnits(v.x), physics_->toUnits(v.y)};
}

void TLBody::setLinearVelocity(std::optional<double> vx, std::optional<double> vy) {
    if (!body) return;
    // A component never written nor read keeps the body's own.
    const b2Vec2 now = body->GetLinearVelocity();
    body->SetLinearVelocity(
        b2Vec2(vx ? f(physics_->toMeters(*vx)) : now.x, vy ? f(physics_->toMeters(*vy)) : now.y));
}

void TLBody::setSensor(bool v) {
    for (auto& fx : fixturelist) {
        fx->sensor = v;
        fx->setSensor(v);
    }
}

double TLBody::getAngle() const {
    return body ? toDegrees(body->GetAngle()) : 0;
}

std::pair<double, double> TLBody::getPosition() const {
    if (!body) return {0, 0};
    const b2Vec2 p = body->GetPosition();
    return {physics_->toUnits(p.x), physics_->toUnits(p.y)};
}

// The centre of mass, which need not be the origin that getPosition reports; applyForce and
// applyLinearImpulse act there by default.
std::pair<double, double> TLBody::getWorldCenter() const {
    if (!body) return {0, 0};
    const b2Vec2 p = body->GetWorldCenter();
    return {physics_->toUnits(p.x), physics_->toUnits(p.y)};
}

std::pair<double, double> TLBody::getLocalCenter() const {
    if (!body) return {0, 0};
    const b2Vec2 p = body->GetLocalCenter();
    return {physics_->toUnits(p.x), physics_->toUnits(p.y)};
}

void TLBody::setTransform(std::optional<double> x, std::optional<double> y,
                          std::optional<double> angle) {
    if (!body || !x) return;
    // Box2D locks the world during a step, collision callbacks included, and a body may not be
    // moved then.
    if (physics_->stepping()) {
        print(physics_log::kLocked, "setTransform");
        return;
    }
    const b2Vec2 p = body->GetPosition();
    const float px = f(physics_->toMeters(*x));
    const float py = y ? f(physics_->toMeters(*y)) : p.y;
    // The angle counts only when y is given too: x = 10 with no y and an angle of 90 moves x
    // alone.
    const float a = (y && angle) ? f(toRadians(*angle)) : body->GetAngle();
    body->SetTransform(b2Vec2(px, py), a);
    // A body moved by hand is simulated again: asleep, it would keep its
    // contacts where it was.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    // Updates the drawable now; otherwise it would show the old place until the next sync after a
    // step.
    syncSprite();
}

// One coordinate or the angle moves; the body's origin keeps the rest (so a
// body whose centre of mass is off its origin does not drift).
void TLBody::setX(double v) {
    setTransform(v, getY(), getAngle());
}

void TLBody::setY(double v) {
    setTransform(getX(), v, getAngle());
}

void TLBody::setAngle(double degrees) {
    setTransform(getX(), getY(), degrees);
}

void TLBody::resetMassData() {
    if (body && !physics_->stepping()) body->ResetMassData();
}

void TLBody::setMassData(double mass, std::optional<double> inertia, std::optional<double> centerX,
                         std::optional<double> centerY) {
    if (!body || physics_->stepping()) return;
    b2MassData md;
    // Starts from the current mass data, so values not given survive. A centre without an inertia
    // is ignored: mass 2 with only centerX 5 changes just the mass.
    body->GetMassData(&md);
    md.mass = f(mass);
    if (inertia) {
        // Box2D takes this inertia about the body's origin, not about its centre of mass.
        md.I = f(*inertia);
        if (centerX) md.center.x = f(physics_->toMeters(*centerX));
        if (centerY) md.center.y = f(physics_->toMeters(*centerY));
    }
    body->SetMassData(&md);
}

double TLBody::getMass() const {
    return body ? body->GetMass() : 0;
}

double TLBody::getInertia() const {
    return body ? body->GetInertia() : 0;
}

void TLBody::applyForce(double fx, double fy, std::optional<double> px, std::optional<double> py) {
    if (!body) return;
    b2Vec2 at = body->GetWorldCenter();
    // px alone moves the point sideways at the height of the centre of mass; py without px is
    // ignored. A force off the centre can also turn the body. The final true below wakes a
    // sleeping body.
    if (px) at.x = f(physics_->toMeters(*px));
    if (px && py) at.y = f(physics_->toMeters(*py));
    body->ApplyForce(b2Vec2(f(fx), f(fy)), at, true);
}

void TLBody::applyLinearImpulse(double ix, double iy, std::optional<double> px,
                                std::optional<double> py) {
    if (!body) return;
    b2Vec2 at = body->GetWorldCenter();
    if (px) at.x = f(physics_->toMeters(*px));
    if (px && py) at.y = f(physics_->toMeters(*py));
    // An impulse changes the velocity at once, where a force acts over the following step.
    body->ApplyLinearImpulse(b2Vec2(f(ix), f(iy)), at, true);
}

void TLBody::applyTorque(double v) {
    if (body) body->ApplyTorque(f(v), true);
}

void TLBody::applyAngularImpulse(double v) {
    if (body) body->ApplyAngularImpulse(f(v), true);
}

std::shared_ptr<TLFixture> TLBody::fixtureNamed(const std::string& fixtureName) const {
    // Names need not be unique: the first match in list order is returned.
    for (auto& fx : fixturelist)
        if (fx->getName() == fixtureName) return fx;
    return nullptr;
}

void TLBody::syncSprite() const {
    if (!body) return;
    host::Prop* prop = nullptr;
    // A live display object wins over a rectangle, even when it has no drawable; then nothing
    // moves.
    if (auto s = sprite.lock())
        prop = s->prop.get();
    else if (auto r = rectangle.lock())
        prop = r->getProp();
    if (!prop) return;
    const auto [px, py] = getPosition();
    prop->setLoc(px, py);
    prop->setRot(getAngle());
}

}  // namespace cragholm

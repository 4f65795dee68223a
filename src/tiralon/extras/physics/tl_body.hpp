#pragma once
// One rigid body of the physics world (made by TLPhysics): its record, the
// body's properties (each write acts on the world body at once, each read
// fetches the live value) and operations. Positions are in design units,
// angles in degrees, velocities in design units (degrees) a second; masses,
// forces and impulses are the world's own. A display object made physical
// forwards its location, rotation, collision listener and removal here; so
// does an image rectangle given a body.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tiralon/extras/physics/tl_fixture.hpp"
#include "tiralon/tl_physical_body.hpp"

class b2Body;

namespace cragholm {

class TLJoint;
class TLPhysics;
class TLRectangle;

class TLBody final : public TLPhysicalBody, public std::enable_shared_from_this<TLBody> {
  public:
    // --- the record ---
    std::weak_ptr<TLObject> sprite;  // none for a body made from a map object
    // The image rectangle it carries instead of a display object.
    std::weak_ptr<TLRectangle> rectangle;
    b2Body* body = nullptr;  // none once removed
    std::string type;        // "dynamic", "static" or "kinematic"
    std::string name;
    std::string bodyType;  // stored only
    bool isSleepingAllowedValue = true;
    int indexinlist = 0;  // position in the world's body list, from 1
    std::vector<std::shared_ptr<TLFixture>> fixturelist;
    std::vector<std::shared_ptr<TLJoint>> jointlist;
    CollisionListener collision;
    std::optional<bool> isFromObjectLayer;
    std::any userdata;  // bodies without a display object; see readUserdata
    std::optional<double> linearVelocityX, linearVelocityY;  // as last written or read

    // --- TLPhysicalBody ---
    double x() override { return getX(); }
    double y() override { return getY(); }
    double rotation() override { return getAngle(); }
    void assignX(double v) override { setX(v); }
    void assignY(double v) override { setY(v); }
    void assignRotation(double degrees) override { setAngle(degrees); }
    void setCollisionListener(CollisionListener listener) override;
    void remove() override;
    bool removed() const { return removed_; }

    // --- properties with actions ---
    void assignLinearVelocityX(double v);
    void assignLinearVelocityY(double v);
    double readLinearVelocityX();
    double readLinearVelocityY();
    // Whether a body may sleep and its type are fixed once it is made: these
    // log and keep the value.
    void assignIsSleepingAllowed(bool v);
    bool readIsSleepingAllowed();
    void assignBodyType(const std::string& v);
    const std::string& readBodyType();
    // The display object's userdata (none without one).
    std::any readUserdata() const;

    // --- operations ---
    // "collision" installs the body's own dispatcher on every fixture with
    // the world's current phase filter; other types are ignored.
    void addEventListener(const std::string& type);
    bool isAwake() const;
    void setAwake(bool v);
    bool isActive() const;
    void setActive(bool v);
    bool isBullet() const;
    void setBullet(bool v);
    bool isFixedRotation() const;
    void setFixedRotation(bool v);
    double getAngularVelocity() const;
    void setAngularVelocity(double v);
    double getAngularDamping() const;
    void setAngularDamping(double v);
    double getLinearDamping() const;
    void setLinearDamping(double v);
    std::pair<double, double> getLinearVelocity() const;
    void setLinearVelocity(std::optional<double> vx, std::optional<double> vy);
    // Every fixture, in the world and in its record.
    void setSensor(bool v);
    double getAngle() const;
    std::pair<double, double> getPosition() const;
    std::pair<double, double> getWorldCenter() const;
    std::pair<double, double> getLocalCenter() const;
    double getX() const { return getPosition().first; }
    double getY() const { return getPosition().second; }
    // The leading values given, up to the first absent one; none at all
    // when x is absent. What is not given keeps its value.
    void setTransform(std::optional<double> x = {}, std::optional<double> y = {},
                      std::optional<double> angle = {});
    // One coordinate or the angle; the rest of the transform stays.
    void setX(double v);
    void setY(double v);
    void setAngle(double degrees);
    void resetMassData();
    // The mass alone, or with an inertia the whole mass data (an absent
    // centre coordinate keeps the current one).
    void setMassData(double mass, std::optional<double> inertia = {},
                     std::optional<double> centerX = {}, std::optional<double> centerY = {});
    double getMass() const;
    double getInertia() const;
    // At the point given (the centre of mass when absent).
    void applyForce(double fx, double fy, std::optional<double> px = {},
                    std::optional<double> py = {});
    void applyLinearImpulse(double ix, double iy, std::optional<double> px = {},
                            std::optional<double> py = {});
    void applyTorque(double v);
    void applyAngularImpulse(double v);
    // The fixture carrying that name, if any.
    std::shared_ptr<TLFixture> fixtureNamed(const std::string& fixtureName) const;

    // Whether what it carries (a display object or an image rectangle) is
    // still alive: only then does its collision listener hear of contacts.
    bool carriesDisplay() const { return !sprite.expired() || !rectangle.expired(); }
    // Moves the display object's or the rectangle's drawable to the body
    // (after each step).
    void syncSprite() const;

  private:
    friend class TLPhysics;
    TLPhysics* physics_ = nullptr;  // the world that made it
    bool removed_ = false;
};

}  // namespace cragholm

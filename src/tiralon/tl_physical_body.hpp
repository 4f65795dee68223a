#pragma once
// What a display object or an image rectangle asks of a physics body
// attached to it (the physics library, tiralon/extras/physics, makes them;
// the game attaches none).
// While the object is physical, its x, y and rotation are the body's, its
// "collision" listener is the body's, and removing the object removes the
// body. Everything else a body offers (velocities, forces, fixtures) is
// reached through the body itself: TLBody in the physics library.
#include <functional>
#include <memory>
#include <string>

namespace cragholm {

class TLObject;
class TLFixture;

// One contact as one body's collision listener hears of it.
struct TLCollisionEvent {
    std::string phase;  // "begin", "end", "pre_solve", "post_solve"
    // The listener's display object and the other body's (none for a body
    // carrying an image rectangle or made from a map object).
    std::shared_ptr<TLObject> self;
    std::shared_ptr<TLObject> other;
    TLFixture* selfFixture = nullptr;  // the listener's fixture of the contact
    TLFixture* otherFixture = nullptr;
    double force = 0;     // the contact's normal impulse
    double friction = 0;  // the same value as force
};

class TLPhysicalBody {
  public:
    using CollisionListener = std::function<void(const TLCollisionEvent&)>;

    virtual ~TLPhysicalBody() = default;

    // The body origin in design units, and its angle in degrees.
    virtual double x() = 0;
    virtual double y() = 0;
    virtual double rotation() = 0;
    // Move or turn the body at once.
    virtual void assignX(double v) = 0;
    virtual void assignY(double v) = 0;
    virtual void assignRotation(double degrees) = 0;
    // The body's collision listener (an empty one stops it): told of the
    // contacts of this body's fixtures only, while what the body carries (a
    // display object or an image rectangle) is alive.
    virtual void setCollisionListener(CollisionListener listener) = 0;
    // Takes the body and its joints out of the world; the object stops being
    // physical and shows nothing. A second call does nothing.
    virtual void remove() = 0;
};

}  // namespace cragholm

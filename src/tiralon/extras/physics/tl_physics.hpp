#pragma once
// The framework's one 2D physics world (over Box2D) and its bookkeeping: the
// ordered lists of bodies and joints, bodies made for display objects and
// map objects, the world-wide and per-body collision dispatch, the world
// settings, and the fixed 1/60-s step run from the frame loop.
//
// Design units: positions are in the screen's units (y downwards), turned
// into the world's metres by the factor setMeters(m) sets to m / 1000 (0.06
// at start). Angles are in degrees.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/base/port.hpp"
#include "tiralon/extras/physics/tl_body.hpp"
#include "tiralon/extras/physics/tl_fixture.hpp"
#include "tiralon/extras/physics/tl_joint.hpp"

class b2World;

namespace cragholm {

namespace host {
class FrameLoop;
class Layer;
class Prop;
}  // namespace host

class TLRectangle;

// One contact as the world listener hears of it.
struct TLWorldCollisionEvent {
    std::string phase;
    std::shared_ptr<TLObject> object1, object2;  // none for a body without one
    TLFixture* fixture1 = nullptr;
    TLFixture* fixture2 = nullptr;
    double force = 0, friction = 0;
};

// A map object's rectangle: top-left corner, size, name.
struct TLMapObjectRect {
    double x = 0, y = 0, width = 0, height = 0;
    std::string name;
};

class TLPhysics {
  public:
    using WorldListener = std::function<void(const TLWorldCollisionEvent&)>;
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 4;

    TLPhysics();
    ~TLPhysics();
    TLPhysics(const TLPhysics&) = delete;
    TLPhysics& operator=(const TLPhysics&) = delete;

    // --- the world ---
    // A new world with gravity (0, 10), running, factor 0.06; an argument
    // only logs. The lists stay as they are. Installs the frame loop's step.
    void start(std::optional<bool> noSleep = {});
    void stop();
    bool started() const;
    bool running() const { return running_; }
    // While this answers true (the game is paused) the world does not step.
    void setPausedWhile(std::function<bool()> paused) { paused_ = std::move(paused); }
    bool paused() const { return paused_ && paused_(); }
    void setGravity(double gx, double gy);
    std::pair<double, double> getGravity() const;
    void setMeters(double meters);
    std::optional<double> getMeters() const { return units_; }
    double metersPerUnit() const { return factor_; }
    void setIterations(int velocity, int position);
    // The world's sleep settings are fixed: the values are kept and returned
    // (logged once).
    void setTimeToSleep(std::optional<double> v);
    double getTimeToSleep() const { return timeToSleep_; }
    void setLinearSleepTolerance(std::optional<double> v);
    double getLinearSleepTolerance() const { return linearSleepTolerance_; }
    void setAngularSleepTolerance(std::optional<double> v);
    double getAngularSleepTolerance() const { return angularSleepTolerance_; }
    void setAutoClearForces(bool v);
    bool getAutoClearForces() const;

    // --- bodies and joints ---
    const std::vector<std::shared_ptr<TLBody>>& getBodyList() const { return bodylist_; }
    const std::vector<std::shared_ptr<TLJoint>>& getJointList() const { return jointlist_; }
    // A body for a display object (its centre, size and rotation) with the
    // fixtures described (one full rectangle when none); type "dynamic",
    // "static" or "kinematic". Null (logged) without a world, for an unknown
    // type or a fixture that cannot be made.
    std::shared_ptr<TLBody> createBodyFromImage(const std::shared_ptr<TLObject>& object,
                                                const std::string& type = "dynamic",
                                                std::vector<TLFixtureDef> fixtures = {});
    std::shared_ptr<TLBody> createBodyFromImage(const std::shared_ptr<TLObject>& object,
                                                std::vector<TLFixtureDef> fixtures) {
        return createBodyFromImage(object, "dynamic", std::move(fixtures));
    }
    // A body for an image rectangle (its centre and picture size): it moves
    // the rectangle's picture, hears its "collision" listener and goes when
    // the rectangle does.
    std::shared_ptr<TLBody> createBodyFromImage(const std::shared_ptr<TLRectangle>& rectangle,
                                                const std::string& type = "dynamic",
                                                std::vector<TLFixtureDef> fixtures = {});
    std::shared_ptr<TLBody> createBodyFromImage(const std::shared_ptr<TLRectangle>& rectangle,
                                                std::vector<TLFixtureDef> fixtures) {
        return createBodyFromImage(rectangle, "dynamic", std::move(fixtures));
    }
    // A body at the centre of a map object's rectangle.
    std::shared_ptr<TLBody> createBodyFromMapObject(const TLMapObjectRect& object,
                                                    const std::string& type = "dynamic",
                                                    std::vector<TLFixtureDef> fixtures = {});

    // Joints between physical display objects (null, logged, when one has no
    // body). Defaults as the arguments show.
    std::shared_ptr<TLJoint> createRevoluteJoint(TLObject& a, TLObject& b, double x, double y);
    std::shared_ptr<TLJoint> createDistanceJoint(TLObject& a, TLObject& b, double ax, double ay,
                                                 double bx, double by, double frequency = 30,
                                                 double dampingRatio = 0);
    std::shared_ptr<TLJoint> createPrismaticJoint(TLObject& a, TLObject& b, double x, double y,
                                                  double axisX, double axisY);
    std::shared_ptr<TLJoint> createFrictionJoint(TLObject& a, TLObject& b, double x, double y,
                                                 double maxForce = 1000000,
                                                 double maxTorque = 1000000);
    std::shared_ptr<TLJoint> createWeldJoint(TLObject& a, TLObject& b, double x, double y);
    std::shared_ptr<TLJoint> createWheelJoint(TLObject& a, TLObject& b, double x, double y,
                                              double axisX, double axisY);
    std::shared_ptr<TLJoint> createPulleyJoint(TLObject& a, TLObject& b, double groundAX,
                                               double groundAY, double groundBX, double groundBY,
                                               double anchorAX, double anchorAY, double anchorBX,
                                               double anchorBY, double ratio,
                                               double maxLengthA = 100, double maxLengthB = 100);
    // Couples two revolute or prismatic joints.
    std::shared_ptr<TLJoint> createGearJoint(TLJoint& a, TLJoint& b, double ratio);
    std::shared_ptr<TLJoint> createMouseJoint(TLObject& a, TLObject& b, double targetX,
                                              double targetY, double maxForce,
                                              double frequency = 30, double dampingRatio = 0.2);
    std::shared_ptr<TLJoint> createRopeJoint(TLObject& a, TLObject& b, double maxLength,
                                             double ax = 0, double ay = 0, double bx = 0,
                                             double by = 0);

    // --- collisions ---
    // "all", "begin", "end", "pre_solve", "post_solve": the phases of the
    // handlers installed from now on; any other name changes nothing.
    void setCollisions(const std::string& name);
    int collisionTypeAllowed() const { return phases_; }
    // "collision": the world listener, installed on every fixture of every
    // body now and of the bodies made later; other types are ignored.
    void addEventListener(const std::string& type, WorldListener listener);

    // --- drawing ---
    // The layer draws the world's shapes, joints and centres of mass from
    // now on (null: no layer draws them).
    void setDebugDraw(const std::shared_ptr<host::Layer>& layer);

    // --- the frame loop ---
    // Steps the world at 1/60 s for the time passed since the last frame (at
    // most kMaxStepsPerFrame steps), then moves every display object to its
    // body. Nothing while stopped or paused.
    void update();
    // One step of the world, with the removals asked for inside it after it.
    void step();
    // The world locked: inside a step (removals then wait for its end).
    bool stepping() const { return stepping_; }

    // --- used by TLBody and TLJoint ---
    b2World* world() const { return world_.get(); }
    void removeBody(TLBody& body);
    void removeJoint(TLJoint& joint);
    double toMeters(double units) const { return units * factor_; }
    double toUnits(double meters) const { return meters / factor_; }

  private:
    class Contacts;
    class Destruction;
    class DebugDraw;
    friend class Contacts;
    friend class Destruction;

    void dispatch(const std::string& phase, int phaseBit, TLFixture& fixture, TLFixture& other,
                  double impulse, bool worldAlreadyTold);
    void install(TLFixture& fixture, TLFixture::Dispatch d) const;
    // A world that is not locked and a known type (logged otherwise).
    bool canMakeBody(const std::string& type) const;
    // Where a body comes from: its name, the box of its fixtures, its centre
    // and angle; display: a display object or a rectangle (whose fixture
    // descriptions may name fixtures and move circles).
    struct BodySource {
        std::string name;
        double width = 0, height = 0, x = 0, y = 0, rotation = 0;
        bool display = false;
    };
    std::shared_ptr<TLBody> makeBody(const BodySource& source, const std::string& type,
                                     std::vector<TLFixtureDef> fixtures);
    // A world that is not locked (logged otherwise).
    bool canMakeJoint(const char* kind) const;
    template <class Def, class Init>
    std::shared_ptr<TLJoint> makeJoint(const char* kind, TLObject& a, TLObject& b, bool inListB,
                                       Init init);
    std::shared_ptr<TLJoint> addJoint(const std::string& kind, b2Joint* joint,
                                      const std::shared_ptr<TLBody>& a,
                                      const std::shared_ptr<TLBody>& b, bool inListB);
    void forgetJoint(TLJoint& joint);
    void renumberBodies();
    void flushRemovals();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Contacts> contacts_;
    std::unique_ptr<Destruction> destruction_;
    std::vector<std::shared_ptr<TLBody>> bodylist_;
    std::vector<std::shared_ptr<TLJoint>> jointlist_;
    std::vector<std::shared_ptr<TLBody>> pendingBodies_;
    std::vector<std::shared_ptr<TLJoint>> pendingJoints_;
    WorldListener worldListener_;
    bool collisionListenerExists_ = false;
    int phases_ = collision_phase::kAll;
    std::optional<double> units_;
    double factor_ = 0.06;
    int velocityIterations_ = 8, positionIterations_ = 3;
    double timeToSleep_, linearSleepTolerance_, angularSleepTolerance_;
    bool sleepLogged_ = false;
    bool running_ = false;
    bool stepping_ = false;
    std::function<bool()> paused_;
    std::optional<double> lastTime_;
    double accumulator_ = 0;
    std::shared_ptr<host::Prop> debugProp_;
    host::FrameLoop* loop_ = nullptr;  // where the step is installed
};

// The program's one physics world (a test holds a ScopedPort of its own).
inline TLPhysics& physics() {
    return host::port<TLPhysics>();
}

// The body of a physical display object (null when it has none).
std::shared_ptr<TLBody> bodyOf(const TLObject& object);

}  // namespace cragholm

// The world: stepping from the frame loop, settings, bodies made for display
// objects and their removal.
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "tiralon/extras/physics/physics_fixture.hpp"

namespace cragholm {
namespace {

using test::PhysicsFixture;

// The helper body() hands back the display object, not the physics body; the tests reach the
// latter through bodyOf().
class PhysicsWorldTest : public PhysicsFixture {};

// Follows a fall from start to rest over 600 frames, long enough for the crate to land, settle and
// fall asleep.
TEST_F(PhysicsWorldTest, ABoxDroppedOnStaticGroundComesToRestOnIt) {
    auto ground = body(320, 900, 600, 40, "static");
    auto crate = body(320, 100, 40, 40);
    ASSERT_TRUE(crate->isPhysical);
    frames(30);
    EXPECT_GT(crate->y(), 100);  // falling down the screen
    frames(570);
    // Ground top at 880, the box's half height 20 (plus the world's skin).
    EXPECT_NEAR(crate->y(), 860, 1.0);
    EXPECT_NEAR(crate->x(), 320, 0.5);
    EXPECT_NEAR(crate->rotation(), 0, 0.5);
    EXPECT_FALSE(bodyOf(*crate)->isAwake());  // at rest, the world put it to sleep
    // The drawable follows the body.
    EXPECT_NEAR(crate->getProp()->getLoc().y, crate->y(), 1e-6);
    // A static body is not moved by gravity or by the crate landing on it.
    EXPECT_NEAR(ground->y(), 900, 1e-4);
}

// Speed under constant gravity counts the steps taken: each adds 10 / 60 m/s, so the velocity
// tells how many ran without looking into the world.
TEST_F(PhysicsWorldTest, StepsAtSixtyASecondWhateverTheFrameRate) {
    auto crate = body(320, 100, 40, 40);
    auto b = bodyOf(*crate);
    frame();  // the first frame only starts the clock
    frame(1.0 / 30);
    frame(1.0 / 30);
    // Four steps of 1/60 s under 10 m/s²: v = 4/6 m/s = 11.1 units/s.
    EXPECT_NEAR(b->readLinearVelocityY(), 4 * (10.0 / 60) / 0.06, 0.01);
    // A stall of seconds steps at most four times, and drops the rest.
    frame(5.0);
    EXPECT_NEAR(b->readLinearVelocityY(), 8 * (10.0 / 60) / 0.06, 0.01);
}

// The pause condition is asked again as frames go by, so flipping the local variable is enough to
// let the world run.
TEST_F(PhysicsWorldTest, StandsStillWhilePausedOrStopped) {
    bool paused = true;
    world.setPausedWhile([&] { return paused; });
    auto crate = body(320, 100, 40, 40);
    frames(60);
    EXPECT_DOUBLE_EQ(crate->y(), 100);
    paused = false;
    // The first frame after the pause only restarts the clock and the second makes one step, hence
    // about 2.78 units a second. Had the pause been caught up, the speed would be higher.
    frames(2);  // the time of the pause is not caught up
    EXPECT_NEAR(bodyOf(*crate)->readLinearVelocityY(), (10.0 / 60) / 0.06, 0.01);
    world.stop();
    const double y = crate->y();
    frames(10);
    EXPECT_DOUBLE_EQ(crate->y(), y);
}

// Covers the factor between design units and metres. With it at 0.12, x = 100 is stored as 12 m
// and must read back as 100.
TEST_F(PhysicsWorldTest, StartSettingsAndTheUnitsFactor) {
    EXPECT_EQ(world.getGravity(), (std::pair<double, double>{0, 10}));
    EXPECT_FALSE(world.getMeters());
    EXPECT_DOUBLE_EQ(world.metersPerUnit(), 0.06);
    world.setMeters(120);
    EXPECT_EQ(world.getMeters(), 120);
    EXPECT_DOUBLE_EQ(world.metersPerUnit(), 0.12);
    // Made after setMeters, so that its position is converted with the new factor.
    auto crate = body(100, 200, 20, 20);
    EXPECT_NEAR(bodyOf(*crate)->body->GetPosition().x, 12, 1e-5);
    EXPECT_NEAR(crate->x(), 100, 1e-4);
    world.start(true);
    EXPECT_TRUE(log.contains("noSleep not available at the moment"));
}

// Three setters are called, one of them with an empty value, yet the notice may appear once only,
// hence the count instead of a plain search.
TEST_F(PhysicsWorldTest, SleepSettingsAreKeptAndLoggedOnce) {
    world.setTimeToSleep(2);
    world.setLinearSleepTolerance(0.5);
    world.setAngularSleepTolerance({});
    EXPECT_DOUBLE_EQ(world.getTimeToSleep(), 2);
    EXPECT_DOUBLE_EQ(world.getLinearSleepTolerance(), 0.5);
    int lines = 0;
    for (auto& l : log.lines)
        lines += l.find("sleep settings are fixed") != std::string::npos;
    EXPECT_EQ(lines, 1);
    world.setAutoClearForces(false);
    EXPECT_FALSE(world.getAutoClearForces());
}

// A kinematic body is not pulled by gravity and no frame runs, so any change of place comes from
// the calls themselves.
TEST_F(PhysicsWorldTest, TheDisplayObjectForwardsItsLocationToTheBody) {
    auto crate = body(100, 200, 20, 20, "kinematic");
    auto b = bodyOf(*crate);
    EXPECT_EQ(b->type, "kinematic");
    crate->assignX(150);
    EXPECT_NEAR(b->getX(), 150, 1e-4);
    EXPECT_NEAR(b->getY(), 200, 1e-4);
    crate->setLocation(40, 50);
    crate->assignRotation(90);
    EXPECT_NEAR(crate->x(), 40, 1e-4);
    EXPECT_NEAR(crate->y(), 50, 1e-4);
    EXPECT_NEAR(b->getAngle(), 90, 1e-4);
    EXPECT_NEAR(crate->getProp()->getRot(), 90, 1e-4);
    // Moving one coordinate keeps the other and the angle.
    b->setX(70);
    EXPECT_NEAR(b->getY(), 50, 1e-4);
    EXPECT_NEAR(b->getAngle(), 90, 1e-4);
    b->assignLinearVelocityX(30);
    (void)b->readLinearVelocityX();
    // Writing y must leave the x velocity of 30 alone, as the two are parts of one Box2D vector.
    b->assignLinearVelocityY(-12);
    EXPECT_NEAR(b->readLinearVelocityX(), 30, 1e-4);
    EXPECT_NEAR(b->readLinearVelocityY(), -12, 1e-4);
}

// The circle's centre lies (30, 40) units, a distance of 50, from the body's origin. Position
// means the origin, so a turn swings the centre of mass round it while x and y stay put.
TEST_F(PhysicsWorldTest, ABodyWhoseCentreOfMassIsOffItsOriginDoesNotDriftWhenMoved) {
    TLFixtureDef offCentre;
    offCentre.radius = 10;
    offCentre.center = std::pair{30.0, 40.0};
    auto ball = body(100, 200, 20, 20, "dynamic", {offCentre});
    auto b = bodyOf(*ball);
    b->setX(120);
    EXPECT_NEAR(b->getY(), 200, 1e-4);
    b->setAngle(45);
    EXPECT_NEAR(b->getX(), 120, 1e-4);
    EXPECT_NEAR(b->getY(), 200, 1e-4);
}

TEST_F(PhysicsWorldTest, BodyOnlyPropertiesLogAndKeepTheirValue) {
    auto b = bodyOf(*body(100, 200, 20, 20));
    b->assignIsSleepingAllowed(false);
    EXPECT_FALSE(b->readIsSleepingAllowed());
    // The wrapper stores and returns the new type, but the Box2D body stays dynamic; the log line
    // is what tells a caller so.
    b->assignBodyType("static");
    EXPECT_EQ(b->readBodyType(), "static");
    EXPECT_EQ(b->body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(log.contains("isSleepingAllowed not available at the moment"));
    EXPECT_TRUE(log.contains("bodyType not available at the moment"));
}

// The indices must close up after a removal: the third body moves from index 3 to 2.
TEST_F(PhysicsWorldTest, RemovingTheSecondOfThreeBodiesRenumbersTheRest) {
    auto a = body(100, 100, 20, 20), b = body(200, 100, 20, 20), c = body(300, 100, 20, 20);
    // Keeps the wrapper alive past the removal, so that its cleared pointers can be looked at.
    auto bodyB = bodyOf(*b);
    b->remove();
    const auto& list = world.getBodyList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], bodyOf(*a));
    EXPECT_EQ(list[1], bodyOf(*c));
    EXPECT_EQ(list[0]->indexinlist, 1);
    EXPECT_EQ(list[1]->indexinlist, 2);
    EXPECT_FALSE(b->isPhysical);
    // Box2D frees the fixtures with their body, so both pointers must be null or later calls would
    // reach freed memory.
    EXPECT_EQ(bodyB->body, nullptr);
    EXPECT_EQ(bodyB->fixturelist[0]->fixture, nullptr);
    bodyB->remove();  // once only
    EXPECT_EQ(world.getBodyList().size(), 2u);
    frames(3);  // the world steps on without it
}

// A map object is placed by its top left corner and a body by its centre: 32 + 16 / 2 = 40 and 64
// + 8 / 2 = 68.
TEST_F(PhysicsWorldTest, ABodyOfAMapObjectSitsAtTheRectanglesCentre) {
    auto b = world.createBodyFromMapObject({32, 64, 16, 8, "ledge"}, "static");
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->getX(), 40, 1e-4);
    EXPECT_NEAR(b->getY(), 68, 1e-4);
    EXPECT_EQ(b->fixturelist[0]->getName(), "ledge");
    b->remove();
    EXPECT_TRUE(world.getBodyList().empty());
}

TEST_F(PhysicsWorldTest, NothingIsMadeWithoutAWorldOrWithAnUnknownType) {
    // Never started, so it has no Box2D world to make a body in.
    TLPhysics idle;
    EXPECT_FALSE(idle.createBodyFromImage(box(10, 10, 4, 4)));
    EXPECT_TRUE(log.contains("no world"));
    EXPECT_FALSE(world.createBodyFromImage(box(10, 10, 4, 4), "floating"));
    EXPECT_TRUE(log.contains("unknown body type"));
    EXPECT_TRUE(world.getBodyList().empty());
}

}  // namespace
}  // namespace cragholm

// Fixtures made from descriptions: defaults, shapes, refusals, setters.
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "tiralon/extras/physics/physics_fixture.hpp"

namespace cragholm {
namespace {

using test::PhysicsFixture;

// The base starts a world for each test, and googletest builds a new object per test, so each body
// list begins empty and counts need no allowance for earlier tests.
class PhysicsFixturesTest : public PhysicsFixture {};

// One description and what it should turn into. Only shape and radius are spelled out, since the
// other expectations are read from def itself: a member left empty there stands for its default.
struct ShapeCase {
    const char* what;
    TLFixtureDef def;
    std::string shape;  // the fixture's shape
    double radius;      // a circle's radius in design units (0: a box)
};

// Runs each description through the creation call that takes no type, on a box of 40 by 30 units,
// and compares both the wrapper and the Box2D fixture behind it.
TEST_F(PhysicsFixturesTest, DescriptionsGetTheDefaultsAndTheirShapes) {
    TLFixtureDef onlyRadius;
    onlyRadius.radius = 10;
    TLFixtureDef circleNoRadius;
    circleNoRadius.shape = "circle";
    TLFixtureDef given;
    given.density = 2;
    given.friction = 0.8;
    given.restitution = 0.5;
    given.sensor = true;
    given.filter = TLFixtureFilter{4, 2, -1};
    given.pe_fixture_id = "wheel";
    const ShapeCase cases[] = {
        {"nothing given: the whole rectangle", TLFixtureDef{}, "rectangle", 0},
        {"only a radius: a circle", onlyRadius, "circle", 10},
        {"a circle without radius: half the height", circleNoRadius, "circle", 15},
        {"values given are kept", given, "rectangle", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto obj = box(100, 100, 40, 30);
        // Gives the fallback for the fixture's name something to find: a description without
        // pe_fixture_id takes the display object's name.
        obj->name = "crate";
        auto b = world.createBodyFromImage(obj, {c.def});
        ASSERT_TRUE(b);
        ASSERT_EQ(b->fixturelist.size(), 1u);
        const ::cragholm::TLFixture& f = *b->fixturelist[0];
        EXPECT_EQ(f.shape, c.shape);
        // The stored index counts from 1, while the vector holding the fixture counts from 0.
        EXPECT_EQ(f.indexinlist, 1);
        EXPECT_EQ(f.parentBody.lock(), b);
        const b2Fixture& w = *f.fixture;
        // value_or carries the default being tested: density 1, friction 0.3, restitution 0, no
        // sensor. A description that gives a value must see that value instead.
        EXPECT_FLOAT_EQ(w.GetDensity(), static_cast<float>(c.def.density.value_or(1)));
        EXPECT_FLOAT_EQ(w.GetFriction(), static_cast<float>(c.def.friction.value_or(0.3)));
        EXPECT_FLOAT_EQ(w.GetRestitution(), static_cast<float>(c.def.restitution.value_or(0)));
        EXPECT_EQ(w.IsSensor(), c.def.sensor.value_or(false));
        EXPECT_EQ(w.GetFilterData().categoryBits, c.def.filter ? 4 : 1);
        EXPECT_EQ(w.GetFilterData().maskBits, c.def.filter ? 2 : 0xFFFF);
        EXPECT_EQ(w.GetFilterData().groupIndex, c.def.filter ? -1 : 0);
        EXPECT_EQ(f.getName(), c.def.pe_fixture_id.value_or("crate"));
        if (c.radius > 0) {
            ASSERT_EQ(w.GetType(), b2Shape::e_circle);
            // At 0.06 m a unit, a radius of 10 becomes 0.6 m, and the one taken from half the
            // height, 30 / 2 = 15, becomes 0.9 m.
            EXPECT_NEAR(w.GetShape()->m_radius, c.radius * 0.06, 1e-5);
        } else {
            ASSERT_EQ(w.GetType(), b2Shape::e_polygon);
            // The transform neither moves nor turns, so the bounds are those of the shape itself:
            // 2.42 m by 1.82 m with the skin.
            b2AABB box;
            w.GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            // The world adds its skin of 0.01 m on each side.
            EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 40 * 0.06 + 0.02, 1e-3);
            EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 30 * 0.06 + 0.02, 1e-3);
        }
    }
}

// The order of the descriptions decides the order of the fixtures, and with it their index; the
// type must reach the Box2D body as well.
TEST_F(PhysicsFixturesTest, TypeAndSeveralDescriptionsInOrder) {
    TLFixtureDef a, b;
    a.pe_fixture_id = "a";
    b.pe_fixture_id = "b";
    b.radius = 5;
    auto body = world.createBodyFromImage(box(10, 10, 20, 20), "kinematic", {a, b});
    ASSERT_TRUE(body);
    EXPECT_EQ(body->body->GetType(), b2_kinematicBody);
    ASSERT_EQ(body->fixturelist.size(), 2u);
    EXPECT_EQ(body->fixturelist[0]->getName(), "a");
    EXPECT_EQ(body->fixturelist[1]->getName(), "b");
    EXPECT_EQ(body->fixturelist[1]->indexinlist, 2);
    EXPECT_EQ(body->fixtureNamed("b"), body->fixturelist[1]);
}

// A convex polygon of up to eight points works on a moving body. The other two outlines are tried
// twice, first moving and then static, to show that the refusal depends on the body's type and not
// on the points alone.
TEST_F(PhysicsFixturesTest, PolygonsConvexConcaveAndLarge) {
    TLFixtureDef triangle, concave, octagonPlus;
    triangle.polygon = std::vector<double>{0, -10, 10, 10, -10, 10};
    // The fourth point, (0, 0), pulls the lower edge of the square in to its centre, which makes
    // the outline concave.
    concave.polygon = std::vector<double>{-10, -10, 10, -10, 10, 10, 0, 0, -10, 10};
    std::vector<double> nine;
    // Nine points evenly spread on a circle of radius 20: convex, so that only their number, one
    // above eight, can be the reason for the refusal.
    for (int i = 0; i < 9; ++i) {
        nine.push_back(20 * std::cos(i * 2 * 3.14159265 / 9));
        nine.push_back(20 * std::sin(i * 2 * 3.14159265 / 9));
    }
    octagonPlus.polygon = nine;
    auto t = world.createBodyFromImage(box(10, 10, 20, 20), {triangle});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fixturelist[0]->fixture->GetType(), b2Shape::e_polygon);
    // Moving bodies refuse what the world cannot move; still ones get a chain.
    EXPECT_FALSE(world.createBodyFromImage(box(10, 10, 20, 20), {concave}));
    EXPECT_TRUE(log.contains("a moving concave polygon"));
    EXPECT_FALSE(world.createBodyFromImage(box(10, 10, 20, 20), {octagonPlus}));
    EXPECT_TRUE(log.contains("more than 8 points"));
    for (const auto& d : {concave, octagonPlus}) {
        auto still = world.createBodyFromImage(box(10, 10, 20, 20), "static", {d});
        ASSERT_TRUE(still);
        EXPECT_EQ(still->fixturelist[0]->shape, "chain");
        EXPECT_EQ(still->fixturelist[0]->fixture->GetType(), b2Shape::e_chain);
    }
    // The triangle and the two static chains. They stay listed although the test keeps no pointer
    // to their display objects.
    EXPECT_EQ(world.getBodyList().size(), 3u);  // the refused ones are in no list
}

// A size of zero must end in an empty result and no listed body, whether it comes from the display
// object, the radius or the polygon.
TEST_F(PhysicsFixturesTest, ShapesOfZeroSizeAreRefused) {
    TLFixtureDef flat;
    flat.polygon = std::vector<double>{0, 0, 10, 0, 20, 0};
    TLFixtureDef noRadius;
    // A radius given as 0 is not the same as none given: it is refused and does not fall back to
    // half the height or to a box.
    noRadius.radius = 0;
    EXPECT_FALSE(world.createBodyFromImage(box(10, 10, 0, 20)));
    EXPECT_TRUE(log.contains("a rectangle of size 0"));
    EXPECT_FALSE(world.createBodyFromImage(box(10, 10, 20, 20), {noRadius}));
    EXPECT_TRUE(log.contains("a circle of radius 0"));
    // The three points lie on one line. Being static does not help here, though it turns a concave
    // outline into a chain.
    EXPECT_FALSE(world.createBodyFromImage(box(10, 10, 20, 20), "static", {flat}));
    EXPECT_TRUE(world.getBodyList().empty());
    frames(2);
}

// A map file's objects are outside input: shapes so small that the world
// would weld their points or find no area are refused with a log line (the
// world itself stops the program on them).
TEST_F(PhysicsFixturesTest, ShapesTooSmallForTheWorldAreRefused) {
    // Its short sides of 0.01 units are 0.0006 m, well within the distance at which Box2D merges
    // points.
    TLFixtureDef speckTriangle;
    speckTriangle.polygon = std::vector<double>{0, 0, 0.01, 0, 0, 0.01};
    TLFixtureDef thinTriangle;  // area enough, two points a hair apart
    // Its area is 0.01 * 10 / 2 = 0.05 square units, so the two close points alone must cause the
    // refusal.
    thinTriangle.polygon = std::vector<double>{0, 0, 0.01, 0, 10, 10};
    // The polygon rows leave the map object empty, and their expected line speaks of the polygon:
    // a given outline is judged in place of the object's rectangle.
    const struct {
        const char* what;
        TLMapObjectRect object;
        std::string type;
        std::vector<TLFixtureDef> fixtures;
        const char* log;
    } rows[] = {
        {"a moving speck", {0, 0, 0.0001, 0.0001, "speck"}, "dynamic", {}, "a rectangle too small"},
        {"a still speck", {0, 0, 0.0001, 0.0001, "speck"}, "static", {}, "a rectangle too small"},
        {"a speck of a triangle", {}, "static", {speckTriangle}, "a polygon with a point twice"},
        {"a triangle with a point twice",
         {},
         "dynamic",
         {thinTriangle},
         "a polygon with a point twice"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Rows share expected lines, so a line left by an earlier row would let a later one pass
        // without logging anything.
        log.lines.clear();
        EXPECT_FALSE(world.createBodyFromMapObject(r.object, r.type, r.fixtures));
        EXPECT_TRUE(log.contains(r.log)) << testing::PrintToString(log.lines);
    }
    EXPECT_TRUE(world.getBodyList().empty());
    // Just large enough still makes its body.
    EXPECT_TRUE(world.createBodyFromMapObject({0, 0, 0.5, 0.5, "pebble"}, "dynamic"));
    // Steps the world with the 0.03 m pebble in it, since a bad shape might show only once the
    // world moves it.
    frames(2);
}

// Each setter must change the stored value and the Box2D fixture together; mass is the exception,
// as it follows a density only on request.
TEST_F(PhysicsFixturesTest, SettersActOnTheWorldFixture) {
    TLFixtureDef a, b, c;
    auto body = world.createBodyFromImage(box(10, 10, 20, 20), {a, b, c});
    ASSERT_TRUE(body);
    body->setSensor(true);
    for (auto& f : body->fixturelist) {
        EXPECT_TRUE(f->sensor);
        EXPECT_TRUE(f->fixture->IsSensor());
    }
    auto& f = *body->fixturelist[0];
    f.assignFriction(0.9);
    f.assignRestitution(0.4);
    // Only the category is given; the mask and the group are left empty.
    f.assignFilter({8, {}, {}});
    f.assignName("lid");
    EXPECT_FLOAT_EQ(f.fixture->GetFriction(), 0.9f);
    EXPECT_FLOAT_EQ(f.fixture->GetRestitution(), 0.4f);
    EXPECT_EQ(f.fixture->GetFilterData().categoryBits, 8);
    EXPECT_EQ(f.getName(), "lid");
    EXPECT_EQ(f.readName(), "lid");
    EXPECT_EQ(f.pe_fixture_id, "lid");
    // A density reaches the mass with resetMassData only.
    const double mass = body->getMass();
    // All three equal squares start at density 1. Raising one to 5 takes the sum from 3 parts to
    // 7, but Box2D keeps the old mass until it is told to recompute.
    f.assignDensity(5);
    EXPECT_DOUBLE_EQ(body->getMass(), mass);
    body->resetMassData();
    EXPECT_GT(body->getMass(), mass);
    // Sets the mass directly, in place of the one worked out from the fixtures.
    body->setMassData(3);
    EXPECT_NEAR(body->getMass(), 3, 1e-6);
    // Without a world fixture the setters only store.
    ::cragholm::TLFixture loose;
    loose.assignDensity(7);
    EXPECT_DOUBLE_EQ(loose.density, 7);
}

}  // namespace
}  // namespace cragholm

// Image rectangles on the real world: their contacts, their pictures carried
// by their bodies, and the body going with the rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tiralon/extras/physics/physics_fixture.hpp"
#include "tiralon/extras/rectangle/tl_rectangle.hpp"

namespace cragholm {
namespace {

using test::PhysicsFixture;

class PhysicsRectangleTest : public PhysicsFixture {
  protected:
    // The 100 by 50 picture of the fixtures, centred on (cx, cy), with a
    // body of the type given.
    std::shared_ptr<TLRectangle> rectangle(double cx, double cy, const std::string& type) {
        auto r = TLRectangle::create();
        EXPECT_TRUE(r->initWith(test::kFixtures + "green_100x50.png"));
        r->setLocation(cx, cy);
        EXPECT_TRUE(world.createBodyFromImage(r, type));
        return r;
    }
    // The begin and end phases a rectangle's collision listener hears.
    static void listen(TLRectangle& r, std::vector<std::string>& heard) {
        r.addEventListener("collision", [&heard](TLEvent& e) {
            EXPECT_EQ(e.name, "collision");
            if (e.phase == "begin" || e.phase == "end") heard.push_back(e.phase);
        });
    }
};

TEST_F(PhysicsRectangleTest, TwoRectanglesThatMeetEachHearBeginThenEndOnce) {
    world.setCollisions("all");
    auto ground = rectangle(320, 900, "static");
    auto crate = rectangle(320, 800, "dynamic");
    std::vector<std::string> groundHeard, crateHeard;
    listen(*ground, groundHeard);
    listen(*crate, crateHeard);
    frames(120);  // it lands and comes to rest on the ground
    EXPECT_EQ(groundHeard, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(crateHeard, (std::vector<std::string>{"begin"}));

    crate->setLocation(320, 100);  // lifted away: the contact ends
    frames(2);
    const std::vector<std::string> both{"begin", "end"};
    EXPECT_EQ(groundHeard, both);
    EXPECT_EQ(crateHeard, both);
}

TEST_F(PhysicsRectangleTest, SteppingTheWorldCarriesThePicture) {
    auto r = rectangle(200, 100, "dynamic");
    auto body = std::dynamic_pointer_cast<TLBody>(r->physicObject);
    ASSERT_TRUE(body);
    EXPECT_TRUE(r->isPhysical);
    EXPECT_EQ(body->name, test::kFixtures + "green_100x50.png");
    ASSERT_EQ(body->fixturelist.size(), 1u);
    EXPECT_EQ(body->fixturelist[0]->shape, "rectangle");
    EXPECT_EQ(r->getProp()->getLoc().x, 200);
    EXPECT_EQ(r->getProp()->getLoc().y, 100);

    frames(30);  // half a second of falling
    EXPECT_GT(r->getY(), 100);
    EXPECT_NEAR(r->getX(), 200, 1e-3);
    EXPECT_NEAR(r->getProp()->getLoc().x, r->getX(), 1e-6);
    EXPECT_NEAR(r->getProp()->getLoc().y, r->getY(), 1e-6);

    body->setAngle(30);  // a turned body turns its picture
    EXPECT_NEAR(r->getProp()->getRot(), 30, 1e-3);
}

TEST_F(PhysicsRectangleTest, ADroppedRectangleTakesItsBodyAlong) {
    world.setCollisions("all");
    auto ground = rectangle(320, 900, "static");
    auto crate = rectangle(320, 800, "dynamic");
    std::vector<std::string> groundHeard;
    listen(*ground, groundHeard);
    auto crateHeard = std::make_shared<std::vector<std::string>>();
    listen(*crate, *crateHeard);
    std::weak_ptr<TLPhysicalBody> crateBody = crate->physicObject;
    ASSERT_EQ(world.getBodyList().size(), 2u);

    crate.reset();
    EXPECT_EQ(world.getBodyList().size(), 1u);
    EXPECT_EQ(world.getBodyList()[0]->indexinlist, 1);
    crateHeard.reset();  // what its listener wrote to is gone too
    frames(120);         // nothing lands: no contact, no call into freed memory
    EXPECT_TRUE(groundHeard.empty());
    EXPECT_TRUE(crateBody.expired());
}

TEST_F(PhysicsRectangleTest, ARectangleDroppedByItsOwnListenerHearsNoMore) {
    world.setCollisions("all");
    auto ground = rectangle(320, 900, "static");
    auto crate = rectangle(320, 800, "dynamic");
    std::vector<std::string> groundHeard;
    listen(*ground, groundHeard);
    int crateCalls = 0;
    crate->addEventListener("collision", [&](TLEvent&) {
        ++crateCalls;
        crate.reset();  // inside the step: the body goes right after it
    });
    frames(120);
    EXPECT_EQ(crateCalls, 1);
    EXPECT_FALSE(crate);
    EXPECT_EQ(world.getBodyList().size(), 1u);
    // The ground heard the contact begin, and end as the crate's body went.
    EXPECT_EQ(groundHeard, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PhysicsRectangleTest, ARectangleOutlivingItsWorldGoesQuietly) {
    auto r = TLRectangle::create();
    ASSERT_TRUE(r->initWith(test::kFixtures + "green_100x50.png"));
    {
        TLPhysics shortLived;
        shortLived.start();
        ASSERT_TRUE(shortLived.createBodyFromImage(r));
    }
    EXPECT_NO_FATAL_FAILURE(r->setLocation(5, 5));
    r.reset();  // its body's world is gone: nothing to take it out of
}

TEST_F(PhysicsRectangleTest, RemovingTheBodyLeavesTheRectangleShowingNothing) {
    auto r = rectangle(200, 100, "dynamic");
    r->physicObject->remove();
    EXPECT_FALSE(r->isPhysical);
    EXPECT_FALSE(r->getProp()->getDeck());
    EXPECT_TRUE(world.getBodyList().empty());
    r->setLocation(50, 60);  // placed by hand again
    EXPECT_EQ(r->getX(), 50);
    EXPECT_EQ(r->getProp()->getLoc().y, 60);

    // A second body for the same rectangle replaces the first.
    auto again = rectangle(10, 10, "dynamic");
    auto first = again->physicObject;
    ASSERT_TRUE(world.createBodyFromImage(again, "static"));
    EXPECT_NE(again->physicObject, first);
    EXPECT_EQ(world.getBodyList().size(), 1u);
}

}  // namespace
}  // namespace cragholm

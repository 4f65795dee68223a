// Collision dispatch: the world listener, bodies' own listeners, the phase
// filter, and removals from inside a callback.
#include <gtest/gtest.h>

#include "tiralon/extras/physics/physics_fixture.hpp"

namespace cragholm {
namespace {

using test::PhysicsFixture;

class PhysicsCollisionsTest : public PhysicsFixture {
  protected:
    std::shared_ptr<TLObject> ground, crate;
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground = body(320, 900, 600, 40, "static");
        ground->name = "ground";
        crate = body(320, 820, 40, 40);
        crate->name = "crate";
    }
    // Lets the crate land, then lifts it away: one contact begins and ends.
    void landAndLift() {
        frames(120);
        bodyOf(*crate)->setTransform(320, 100, 0);
        frames(2);
    }
};

TEST_F(PhysicsCollisionsTest, ABodysListenerHearsBeginAndEndOnceEach) {
    std::vector<std::string> phases;
    std::shared_ptr<TLObject> other;
    world.setCollisions("all");
    crate->addCollisionListener([&](TLObject& self, const TLCollisionEvent& e) {
        EXPECT_EQ(&self, crate.get());
        if (e.phase == "begin" || e.phase == "end") phases.push_back(e.phase);
        other = e.other;
        EXPECT_EQ(e.selfFixture, bodyOf(*crate)->fixturelist[0].get());
    });
    landAndLift();
    EXPECT_EQ(phases, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(other, ground);
}

TEST_F(PhysicsCollisionsTest, TheWorldListenerHearsEachContactOnceWithBothObjects) {
    std::vector<std::string> phases;
    world.setCollisions("all");
    world.addEventListener("collision", [&](const TLWorldCollisionEvent& e) {
        if (e.phase == "begin" || e.phase == "end") phases.push_back(e.phase);
        const bool pair = (e.object1 == crate && e.object2 == ground) ||
                          (e.object1 == ground && e.object2 == crate);
        EXPECT_TRUE(pair);
    });
    landAndLift();
    EXPECT_EQ(phases, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PhysicsCollisionsTest, AWorldListenerCoversBodiesMadeAfterIt) {
    int begins = 0;
    world.setCollisions("begin");
    world.addEventListener("collision", [&](const TLWorldCollisionEvent& e) {
        EXPECT_EQ(e.phase, "begin");
        ++begins;
    });
    body(100, 820, 40, 40);
    frames(120);
    EXPECT_EQ(begins, 2);
}

TEST_F(PhysicsCollisionsTest, ThePhaseFilterIsTheOneInForceAtInstallation) {
    std::vector<std::string> phases;
    world.setCollisions("begin");
    crate->addCollisionListener(
        [&](TLObject&, const TLCollisionEvent& e) { phases.push_back(e.phase); });
    world.setCollisions("all");  // later installations only
    world.setCollisions("sideways");
    EXPECT_EQ(world.collisionTypeAllowed(), collision_phase::kAll);
    landAndLift();
    EXPECT_EQ(phases, (std::vector<std::string>{"begin"}));
}

TEST_F(PhysicsCollisionsTest, ADisplayObjectHandsCollisionListenersToItsBody) {
    std::vector<std::string> phases;
    world.setCollisions("end");
    crate->addEventListener("collision", [&](TLEvent& e) {
        EXPECT_EQ(e.name, "collision");
        EXPECT_EQ(e.target, crate);
        phases.push_back(e.phase);
    });
    landAndLift();
    EXPECT_EQ(phases, (std::vector<std::string>{"end"}));
    auto plain = box(10, 10, 5, 5);
    EXPECT_FALSE(plain->addCollisionListener([](TLObject&, const TLCollisionEvent&) {}));
}

TEST_F(PhysicsCollisionsTest, BodiesRemovedInsideACallbackGoAfterTheStep) {
    auto other = body(100, 820, 40, 40);
    auto hinge = world.createRevoluteJoint(*crate, *other, 200, 820);
    ASSERT_TRUE(hinge);
    int calls = 0;
    world.setCollisions("begin");
    crate->addCollisionListener([&](TLObject& self, const TLCollisionEvent& e) {
        ++calls;
        self.remove();      // the world is locked: after the step
        e.other->remove();  // the ground too, twice over
        if (e.other) e.other->remove();
        EXPECT_TRUE(self.isPhysical);
    });
    frames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(crate->isPhysical);
    EXPECT_FALSE(ground->isPhysical);
    ASSERT_EQ(world.getBodyList().size(), 1u);
    EXPECT_EQ(world.getBodyList()[0]->indexinlist, 1);
    EXPECT_TRUE(world.getJointList().empty());
    EXPECT_TRUE(bodyOf(*other)->jointlist.empty());
    frames(5);
}

}  // namespace
}  // namespace cragholm

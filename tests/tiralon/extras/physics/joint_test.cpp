// Joints: each kind's invariant under the world's stepping, defaults, the
// proxies' reads and writes, and the lists on removal.
#include <gtest/gtest.h>

#include <cmath>

#include "tiralon/extras/physics/physics_fixture.hpp"

namespace cragholm {
namespace {

using test::PhysicsFixture;

double dist(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

class JointTest : public PhysicsFixture {
  protected:
    std::shared_ptr<TLObject> anchor;
    void SetUp() override {
        PhysicsFixture::SetUp();
        anchor = body(320, 200, 20, 20, "static");
    }
};

TEST_F(JointTest, ARevoluteJointKeepsItsAnchorAtOnePointOfBothBodies) {
    auto arm = body(420, 200, 20, 20);
    auto j = world.createRevoluteJoint(*anchor, *arm, 320, 200);
    ASSERT_TRUE(j);
    frames(90);
    // The arm swings down about the anchor at its distance of 100.
    EXPECT_NEAR(dist(320, 200, arm->x(), arm->y()), 100, 1.0);
    EXPECT_GT(arm->y(), 250);
    EXPECT_NE(j->read("jointAngle"), 0);
    j->assign("motorSpeed", 90);
    EXPECT_NEAR(j->read("motorSpeed"), 90, 1e-3);
    EXPECT_EQ(j->getLength(), std::nullopt);  // a distance joint's operation
    EXPECT_DOUBLE_EQ(j->read("maxTorque"), 0);
}

TEST_F(JointTest, ADistanceJointKeepsItsLengthAndTheDefaultsOfItsSpring) {
    auto bob = body(320, 300, 20, 20);
    auto j = world.createDistanceJoint(*anchor, *bob, 320, 200, 320, 300);
    ASSERT_TRUE(j);
    EXPECT_DOUBLE_EQ(j->read("frequency"), 30);
    EXPECT_DOUBLE_EQ(j->read("dampingRatio"), 0);
    bob->getProp();
    bodyOf(*bob)->applyLinearImpulse(2, 0);
    frames(60);
    EXPECT_NEAR(dist(320, 200, bob->x(), bob->y()), 100, 3.0);
    EXPECT_NEAR(j->read("length"), 100, 1e-3);
    EXPECT_DOUBLE_EQ(j->read("maxTorque"), 0);
    EXPECT_EQ(j->getMaxTorque(), std::nullopt);
}

TEST_F(JointTest, ARopeHoldsItsBodiesAtMostItsMaximumApart) {
    auto bob = body(320, 230, 20, 20);
    auto j = world.createRopeJoint(*anchor, *bob, 80);
    ASSERT_TRUE(j);
    double longest = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        longest = std::max(longest, dist(320, 200, bob->x(), bob->y()));
    }
    EXPECT_LE(longest, 80 + 1.0);
    EXPECT_NEAR(longest, 80, 1.0);  // and it did hang from it
}

TEST_F(JointTest, APulleyKeepsLengthAPlusRatioTimesLengthB) {
    auto left = body(200, 400, 20, 20), right = body(440, 400, 20, 20);
    auto j = world.createPulleyJoint(*left, *right, 200, 200, 440, 200, 200, 400, 440, 400, 2);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->maxLengthA, 100);
    EXPECT_EQ(j->maxLengthB, 100);
    EXPECT_EQ(j->anchorA_X, 200);
    EXPECT_DOUBLE_EQ(j->read("ratio"), 2);
    const double total = j->read("length1") + 2 * j->read("length2");
    EXPECT_NEAR(total, 200 + 2 * 200, 1e-3);
    bodyOf(*left)->setMassData(10);  // the heavy side goes down
    frames(60);
    EXPECT_GT(left->y(), 410);
    EXPECT_NEAR(j->read("length1") + 2 * j->read("length2"), total, 1.0);
    j->read("groundAnchorA");
    ASSERT_TRUE(j->groundAnchorA);
    EXPECT_NEAR(j->groundAnchorA->first, 200, 1e-3);
}

TEST_F(JointTest, AGearCouplesTwoRevoluteJoints) {
    auto w1 = body(200, 500, 40, 40), w2 = body(440, 500, 40, 40);
    auto still = body(320, 700, 20, 20, "static");
    auto r1 = world.createRevoluteJoint(*still, *w1, 200, 500);
    auto r2 = world.createRevoluteJoint(*still, *w2, 440, 500);
    auto g = world.createGearJoint(*r1, *r2, 2);
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->read("ratio"), 2);
    EXPECT_EQ(g->getJointA(), r1);
    bodyOf(*w1)->setAngularVelocity(90);
    frames(30);
    // angle1 + ratio × angle2 stays 0.
    EXPECT_GT(std::abs(*r1->getJointAngle()), 1);
    EXPECT_NEAR(*r1->getJointAngle() + 2 * *r2->getJointAngle(), 0, 0.5);
    // A gear is in no body's list; it goes with a joint it couples.
    EXPECT_EQ(bodyOf(*w1)->jointlist.size(), 1u);
    r1->remove();
    EXPECT_TRUE(g->removed());
    EXPECT_EQ(world.getJointList(), (std::vector<std::shared_ptr<TLJoint>>{r2}));
    EXPECT_EQ(r2->indexingloballist, 1);
    frames(5);
    // A gear refuses joints of other kinds.
    auto other = body(100, 100, 10, 10);
    auto weld = world.createWeldJoint(*still, *other, 100, 100);
    EXPECT_FALSE(world.createGearJoint(*r2, *weld, 1));
    EXPECT_TRUE(log.contains("gear joint refused"));
}

TEST_F(JointTest, PrismaticWheelFrictionWeldAndMouseKeepTheirOwnRules) {
    auto slider = body(320, 300, 20, 20);
    auto p = world.createPrismaticJoint(*anchor, *slider, 320, 300, 0, 1);
    frames(30);
    EXPECT_NEAR(slider->x(), 320, 0.1);  // slides along its axis only
    EXPECT_GT(p->read("jointTranslation"), 1);
    p->setLimits(0, 10);
    ASSERT_TRUE(p->getLimits());
    EXPECT_NEAR(p->getLimits()->second, 10, 1e-4);
    EXPECT_EQ(p->getRotationLimits(), std::nullopt);

    auto car = body(100, 500, 20, 20), tyre = body(100, 520, 10, 10);
    auto w = world.createWheelJoint(*car, *tyre, 100, 520, 0, 1);
    w->assign("maxMotorForce", 50);  // the wheel's motor torque
    w->assign("isMotorEnabled", 1);
    EXPECT_EQ(w->isMotorEnabled(), true);

    auto fr = world.createFrictionJoint(*anchor, *car, 100, 500);
    EXPECT_EQ(fr->getMaxForce(), 1000000);
    EXPECT_EQ(fr->getMaxTorque(), 1000000);

    auto glued = body(500, 200, 20, 20);
    world.createWeldJoint(*anchor, *glued, 500, 200);
    frames(30);
    EXPECT_NEAR(dist(320, 200, glued->x(), glued->y()), 180, 1.0);

    auto dragged = body(600, 600, 20, 20);
    auto m = world.createMouseJoint(*anchor, *dragged, 600, 600, 1000);
    EXPECT_DOUBLE_EQ(m->read("frequency"), 30);
    EXPECT_DOUBLE_EQ(m->read("dampingRatio"), 0.2);
    m->setTarget(600, 500);
    frames(60);
    EXPECT_NEAR(dragged->y(), 500, 5);
    // A mouse joint is only in its first body's list.
    EXPECT_TRUE(bodyOf(*dragged)->jointlist.empty());
}

TEST_F(JointTest, RemovingABodyWithTwoJointsTakesThemOutOfEveryList) {
    auto p = body(100, 300, 20, 20), q = body(200, 300, 20, 20), r = body(300, 300, 20, 20);
    auto j1 = world.createRevoluteJoint(*p, *q, 150, 300);
    auto j2 = world.createRevoluteJoint(*r, *p, 200, 300);
    auto j3 = world.createDistanceJoint(*q, *r, 200, 300, 300, 300);
    auto bp = bodyOf(*p), bq = bodyOf(*q), br = bodyOf(*r);
    ASSERT_EQ(bp->jointlist.size(), 2u);
    EXPECT_EQ(j2->indexinbodyBlist, 2);
    // Removing J1 renumbers P's list by the end each joint meets it at.
    j1->remove();
    ASSERT_EQ(bp->jointlist.size(), 1u);
    EXPECT_EQ(j2->indexinbodyBlist, 1);
    EXPECT_EQ(j2->indexinbodyAlist, 1);  // its place in R's list is unchanged
    j1 = world.createRevoluteJoint(*p, *q, 150, 300);
    p->remove();
    EXPECT_EQ(world.getJointList(), (std::vector<std::shared_ptr<TLJoint>>{j3}));
    EXPECT_EQ(j3->indexingloballist, 1);
    EXPECT_EQ(bq->jointlist, (std::vector<std::shared_ptr<TLJoint>>{j3}));
    EXPECT_EQ(br->jointlist, (std::vector<std::shared_ptr<TLJoint>>{j3}));
    EXPECT_TRUE(j1->removed());
    EXPECT_TRUE(j2->removed());
    frames(5);
}

TEST_F(JointTest, RemovingAMouseJointsSecondBodyDropsTheJoint) {
    auto dragged = body(600, 600, 20, 20);
    auto m = world.createMouseJoint(*anchor, *dragged, 600, 600, 1000);
    dragged->remove();
    EXPECT_TRUE(m->removed());
    EXPECT_EQ(m->joint, nullptr);
    EXPECT_TRUE(world.getJointList().empty());
    EXPECT_TRUE(bodyOf(*anchor)->jointlist.empty());
    frames(3);
}

TEST_F(JointTest, AJointNeedsTwoPhysicalObjects) {
    auto plain = box(10, 10, 10, 10);
    EXPECT_FALSE(world.createRevoluteJoint(*anchor, *plain, 0, 0));
    EXPECT_TRUE(log.contains("an object has no body"));
}

}  // namespace
}  // namespace cragholm

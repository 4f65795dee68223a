// The world's debug picture on a layer, against a committed picture.
#include <gtest/gtest.h>

#include "support/ui/pixel_check.hpp"
#include "tiralon/extras/physics/physics_fixture.hpp"

namespace cragholm {
namespace {

using test::PhysicsFixture;

// A 96 by 96 design on a 96 by 96 target: one unit, one pixel.
class PhysicsDebugDrawTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.openOffscreen(96, 96));
        screen->initWith(96, 96, 96, 96, 96, 96);
        display.setClearColor({0, 0, 0, 1});
        PhysicsFixture::SetUp();
    }
    // Bodies drawn black, so that the picture shows the debug lines only.
    std::shared_ptr<TLObject> shape(double cx, double cy, double w, double h,
                                    const std::string& type, std::vector<TLFixtureDef> f = {}) {
        auto o = rect(cy - h / 2, cx - w / 2, w, h, "main", {0, 0, 0});
        world.createBodyFromImage(o, type, std::move(f));
        return o;
    }
};

TEST_F(PhysicsDebugDrawTest, ShapesAndJointsOfTheWorld) {
    auto ground = shape(48, 86, 80, 8, "static");
    TLFixtureDef round;
    round.radius = 12;
    auto ball = shape(30, 40, 24, 24, "dynamic", {round});
    auto lid = shape(70, 40, 20, 10, "kinematic");
    bodyOf(*lid)->setAngle(30);
    TLFixtureDef tri;
    tri.polygon = std::vector<double>{0, -8, 8, 8, -8, 8};
    shape(48, 66, 16, 16, "static", {tri});
    world.createDistanceJoint(*ball, *lid, 30, 40, 70, 40);
    world.setDebugDraw(screen->layers.at("main"));
    frame();
    auto pic = display.snapshot();
    ASSERT_TRUE(pic);
    EXPECT_TRUE(test::matchesPicture(*pic, "tests/fixtures/tiralon/physics/", "debug_draw.png"));
    // The top of the ball's outline (dynamic: reddish), and nothing of it
    // once no layer draws the world.
    auto topOfBall = [](const host::Image& p) {
        int red = 0;
        for (int y = 26; y <= 30; ++y)
            red = std::max(red, test::channel(p.pixel(30, y), 24));
        return red;
    };
    EXPECT_GT(topOfBall(*pic), 150);
    world.setDebugDraw(nullptr);
    frame();
    EXPECT_EQ(topOfBall(*display.snapshot()), 0);
}

}  // namespace
}  // namespace cragholm

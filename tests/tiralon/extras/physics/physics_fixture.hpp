#pragma once
// A framework fixture with a physics world of its own, started, on the
// fixture's frame loop: 640 by 960 design units, the layer "main".
#include <gtest/gtest.h>

#include <memory>

#include "support/ui/tl_fixture.hpp"
#include "tiralon/extras/physics/tl_physics.hpp"

namespace cragholm::test {

class PhysicsFixture : public ::testing::Test, public TLFixture {
  protected:
    TLPhysics world;
    host::ScopedPort<TLPhysics> worldPort{world};

    void SetUp() override {
        addLayer("main");
        world.start();
    }

    // A rectangle w by h centred on (cx, cy) on the layer "main".
    std::shared_ptr<TLObject> box(double cx, double cy, double w, double h) {
        return rect(cy - h / 2, cx - w / 2, w, h, "main");
    }
    std::shared_ptr<TLObject> body(double cx, double cy, double w, double h,
                                   const std::string& type = "dynamic",
                                   std::vector<TLFixtureDef> fixtures = {}) {
        auto o = box(cx, cy, w, h);
        world.createBodyFromImage(o, type, std::move(fixtures));
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
};

}  // namespace cragholm::test

// Transitions of tiled maps under the test clock: the layers' props are
// animated, and the map's recorded position follows them.
#include <gtest/gtest.h>

#include "support/ui/tl_fixture.hpp"
#include "tiralon/extras/maps/tl_map_factory.hpp"
#include "tiralon/extras/transitions/tl_transition.hpp"

namespace cragholm {
namespace {

// Each test starts with a freshly loaded map that is not drawn, so it must call drawMapAt before
// there are layer props to animate.
class TransitionOfAMap : public ::testing::Test, public test::TLFixture {
  protected:
    TransitionOfAMap() {
        addLayer("maps");
        map = TLMapFactory::loadMap("tests/fixtures/maps/crypt_xml.tmx", "maps");
    }
    // The linear ease makes a value a plain proportion of the elapsed time, which the expected
    // numbers rely on. Each completion appends its target, so the size of completed counts them.
    TLTransitionParams params(const char* type, double ms = 1000) {
        TLTransitionParams p;
        p.type = type;
        p.time = ms;
        p.mode = host::Ease::Linear;
        p.onComplete = [this](const std::shared_ptr<TLNode>& t) { completed.push_back(t); };
        return p;
    }
    void expectLayersAt(double x, double y) {
        const auto props = map->getAllProps();
        // The size check keeps the loop below from passing on an empty list. A failure here leaves
        // this helper, not the calling test.
        ASSERT_EQ(props.size(), 2u);
        for (auto* p : props) {
            EXPECT_NEAR(p->getLoc().x, x, 1e-9);
            EXPECT_NEAR(p->getLoc().y, y, 1e-9);
        }
    }
    std::shared_ptr<TLMap> map;
    TLTransition transition;
    std::vector<std::shared_ptr<TLNode>> completed;
};

TEST_F(TransitionOfAMap, AMoveGlidesTheLayersAndThenRecordsTheMapsPosition) {
    map->drawMapAt(16, 8);
    auto p = params(TLTransition::MOVE);
    p.x = 116;
    p.y = 58;
    ASSERT_TRUE(transition.run(map, p));
    frame(0.25);
    // A quarter of the 1000 ms has passed: x is 16 + 0.25 * 100 = 41 and y is 8 + 0.25 * 50 =
    // 20.5.
    expectLayersAt(41, 20.5);
    EXPECT_EQ(map->x(), 16);  // recorded once the move has stopped
    frame(0.75);
    expectLayersAt(116, 58);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], map);
    EXPECT_EQ(map->getLoc(), (std::pair<double, double>{116, 58}));
    // A later write goes on from there.
    map->assignX(120);
    expectLayersAt(120, 58);
    // A further second shows that the completion is not reported twice.
    frame(1);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(TransitionOfAMap, OtherKindsAnimateEveryLayerAndKeepThePosition) {
    map->drawMapAt(16, 8);
    auto fade = params(TLTransition::ALPHA, 500);
    fade.alpha = 0.5;
    auto turn = params(TLTransition::ROTATE, 500);
    turn.angle = 90;
    auto grow = params(TLTransition::SCALE, 500);
    // The x scale is expected to end at 2, so this 1 is an amount added and not the target.
    grow.xScale = 1;
    ASSERT_TRUE(transition.run(map, fade));
    ASSERT_TRUE(transition.run(map, turn));
    ASSERT_TRUE(transition.run(map, grow));
    frame(0.5);
    for (auto* prop : map->getAllProps()) {
        EXPECT_NEAR(prop->getColor().a, 0.5, 1e-9);
        EXPECT_NEAR(prop->getRot(), 90, 1e-9);
        EXPECT_NEAR(prop->getScl().x, 2, 1e-9);
    }
    EXPECT_EQ(completed.size(), 3u);
    EXPECT_EQ(map->getLoc(), (std::pair<double, double>{16, 8}));
    // Nothing but the missing physics world is told (these maps draw with none).
    for (const auto& line : log.lines)
        EXPECT_NE(line.find("no physics world"), std::string::npos) << line;
}

TEST_F(TransitionOfAMap, AGroupsMoveShiftsTheMapsRecordedPositionByTheDelta) {
    map->drawMapAt(16, 8);
    auto group = TLGroup::create();
    group->insert(map);
    auto p = params(TLTransition::MOVE, 0);  // of no length: at once, completed next frame
    p.x = 50;
    p.y = -8;
    ASSERT_TRUE(transition.run(group, p));
    // For a group, x and y are steps and not a destination: 16 + 50 = 66 and 8 - 8 = 0. The layers
    // are there before a frame runs.
    expectLayersAt(66, 0);
    frame();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(map->x(), 66);
    EXPECT_EQ(map->y(), 0);
}

TEST_F(TransitionOfAMap, AMapNotDrawnYetHasNothingToAnimate) {
    auto p = params(TLTransition::MOVE);
    p.x = 10;
    // The refusal shows in the return value; the frames after it check that no completion arrives
    // late.
    EXPECT_FALSE(transition.run(map, p));
    frame(2);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(map->getLoc(), (std::pair<double, double>{0, 0}));
}

}  // namespace
}  // namespace cragholm

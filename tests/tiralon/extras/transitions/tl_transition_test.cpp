// Transitions of display objects, buttons and groups under the test clock.
#include "tiralon/extras/transitions/tl_transition.hpp"

#include <gtest/gtest.h>

#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_button.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

class TransitionTest : public ::testing::Test, public test::TLFixture {
  protected:
    TransitionTest() { addLayer("main"); }

    // A 20 by 20 square centred on (cx, cy).
    std::shared_ptr<TLObject> square(double cx, double cy) {
        // The top edge goes first, so cy comes before cx.
        return rect(cy - 10, cx - 10, 20, 20, "main");
    }
    // Has a default image, an over image and a label, but no disabled or selected image.
    std::shared_ptr<TLButton> button() {
        TLButtonOptions o;
        o.layer = "main";
        o.top = 100;
        o.left = 100;
        o.imageOver = test::kFixtures + "quadrants_16x16.png";
        o.text = "OK";
        o.font = defaultTextFont();
        return TLFactory::createButton(test::kFixtures + "blue_64x32.png", o);
    }
    // Times are in milliseconds, while frame() takes seconds. For an object or a button x and y
    // are the target position; for a group they are an offset added to each leaf. The callback
    // records the node that the transition was run on.
    TLTransitionParams move(double x, double y, double ms = 1000) {
        TLTransitionParams p;
        p.type = TLTransition::MOVE;
        p.x = x;
        p.y = y;
        p.time = ms;
        p.onComplete = [this](const std::shared_ptr<TLNode>& t) { completed.push_back(t); };
        return p;
    }
    // Counts the log lines that begin with the given text followed by a tab. rfind with position 0
    // tests only the start of the line, so the same text further inside a line does not count.
    int logged(const std::string& line) const {
        int n = 0;
        for (const auto& l : log.trimmed())
            n += l.rfind(line + "\t", 0) == 0 ? 1 : 0;
        return n;
    }

    TLTransition transition;
    std::vector<std::shared_ptr<TLNode>> completed;
};

TEST_F(TransitionTest, MovesFollowTheirEaseAndCompleteOnceAtTheTarget) {
    struct Row {
        host::Ease ease;
        // With t = 0.25 over a distance of 200, linear gives 50, ease in t * t = 0.0625 gives
        // 12.5, ease out 1 - 0.75 * 0.75 = 0.4375 gives 87.5, and smooth 3t^2 - 2t^3 = 0.15625
        // gives 31.25. Each is added to the start at 100.
        double quarterX;  // x after a quarter of a move from 100 to 300
    };
    for (const Row& row : {Row{host::Ease::Linear, 150}, Row{host::Ease::EaseIn, 112.5},
                           Row{host::Ease::EaseOut, 187.5}, Row{host::Ease::Smooth, 131.25}}) {
        SCOPED_TRACE(static_cast<int>(row.ease));
        completed.clear();
        auto obj = square(100, 400);
        auto p = move(300, 380);
        p.mode = row.ease;
        ASSERT_TRUE(transition.run(obj, p));
        frame(0.25);
        EXPECT_NEAR(obj->x(), row.quarterX, 1e-9);
        frame(0.5);
        // Only 750 of the 1000 ms have passed, so the callback must still be silent.
        EXPECT_TRUE(completed.empty());
        frame(0.25);
        EXPECT_NEAR(obj->x(), 300, 1e-9);
        EXPECT_NEAR(obj->y(), 380, 1e-9);
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed[0], obj);
        // A further second shows that a finished move does not report again.
        frame(1.0);
        EXPECT_EQ(completed.size(), 1u);
        obj->remove();
    }
}

TEST_F(TransitionTest, AMoveToWhereTheObjectStandsStillTakesItsTime) {
    auto obj = square(50, 60);
    TLTransitionParams p = move(0, 0, 500);
    // move() always fills in both coordinates, so they have to be cleared to get the absent case.
    p.x.reset();  // absent: the object's own position
    p.y.reset();
    ASSERT_TRUE(transition.run(obj, p));
    frame(0.375);
    EXPECT_TRUE(completed.empty());
    frame(0.125);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_DOUBLE_EQ(obj->x(), 50);
}

TEST_F(TransitionTest, ButtonsMoveEveryPropButRefuseRotationAndScale) {
    auto b = button();
    ASSERT_TRUE(b);
    const auto [bx, by] = b->getLoc();
    const auto labelBefore = b->getLabel()->getProp()->getLoc();
    ASSERT_TRUE(transition.run(b, move(bx + 40, by - 20, 250)));
    frame(0.25);
    EXPECT_EQ(completed.size(), 1u);
    for (auto* prop : b->getAllProps()) {
        // The images share the button's centre, but the label has a place of its own. It is
        // compared by its shift of 40 below.
        if (prop == b->getLabel()->getProp()) continue;
        EXPECT_DOUBLE_EQ(prop->getLoc().x, bx + 40);
        EXPECT_DOUBLE_EQ(prop->getLoc().y, by - 20);
    }
    EXPECT_DOUBLE_EQ(b->getLabel()->getProp()->getLoc().x, labelBefore.x + 40);

    TLTransitionParams rotate;
    rotate.type = TLTransition::ROTATE;
    rotate.angle = 90;
    rotate.onComplete = [this](const std::shared_ptr<TLNode>& t) { completed.push_back(t); };
    // The copy brings the callback along, so a refused scale that completed anyway would show up
    // in completed.
    TLTransitionParams scale = rotate;
    scale.type = TLTransition::SCALE;
    scale.xScale = 1;
    // A refusal returns null and logs one warning for each attempt.
    EXPECT_EQ(transition.run(b, rotate), nullptr);
    EXPECT_EQ(transition.run(b, scale), nullptr);
    EXPECT_EQ(logged("[WARN] TLButton: TLTransition.ROTATE unsupported"), 1);
    EXPECT_EQ(logged("[WARN] TLButton: TLTransition.SCALE unsupported"), 1);
    // The move has finished and neither refusal left an action behind. The two seconds that follow
    // would expose a late completion.
    EXPECT_EQ(actionManager.size(), 0u);
    frame(2.0);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_DOUBLE_EQ(b->getDefaultImage()->getProp()->getRot(), 0);
}

TEST_F(TransitionTest, GroupsMoveTheirOwnPositionAndEveryLeafAtAnyDepth) {
    auto outer = TLGroup::create();
    auto inner = TLGroup::create();
    auto a = square(100, 100);
    auto b = square(200, 150);
    outer->insert(a);
    inner->insert(b);
    outer->insert(inner);
    ASSERT_TRUE(transition.run(outer, move(30, -10, 500)));
    // The group's stored position jumps to the target when the move starts, while its leaves take
    // the full 500 ms to get there.
    EXPECT_DOUBLE_EQ(outer->lastx, 30);  // at once
    EXPECT_DOUBLE_EQ(outer->lasty, -10);
    frame(0.5);
    EXPECT_DOUBLE_EQ(outer->x(), 30);
    EXPECT_DOUBLE_EQ(a->x(), 130);
    EXPECT_DOUBLE_EQ(a->y(), 90);
    // b sits inside the nested group, yet it moves by the same offset as a: 200 + 30 = 230.
    EXPECT_DOUBLE_EQ(b->x(), 230);
    EXPECT_DOUBLE_EQ(b->y(), 140);
    EXPECT_DOUBLE_EQ(inner->x(), 0);  // nested groups are flattened, not moved
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], outer);
    // A later write of the group's x shifts the members from the target.
    outer->assignX(40);
    EXPECT_DOUBLE_EQ(a->x(), 140);
}

TEST_F(TransitionTest, GroupFadesReachButtonsButTurnsSkipThemQuietly) {
    auto group = TLGroup::create();
    auto obj = square(100, 100);
    auto b = button();
    ASSERT_TRUE(b);
    group->insert(obj);
    group->insert(b);
    TLTransitionParams spin;
    spin.type = TLTransition::ROTATE;
    spin.angle = 90;
    spin.time = 250;
    // One leaf that can turn is enough for a result. The button in the group is passed over
    // without the warning that a direct run logs.
    ASSERT_TRUE(transition.run(group, spin));
    TLTransitionParams fade;
    fade.type = TLTransition::ALPHA;
    fade.alpha = 0.25;
    fade.time = 250;
    // Starts while the turn is still running; both act on the same square and finish in the same
    // frame.
    ASSERT_TRUE(transition.run(group, fade));
    frame(0.25);
    EXPECT_DOUBLE_EQ(obj->getProp()->getRot(), 90);
    EXPECT_DOUBLE_EQ(b->getDefaultImage()->getProp()->getRot(), 0);
    EXPECT_FALSE(log.contains("unsupported"));
    for (auto* prop : b->getAllProps())
        EXPECT_DOUBLE_EQ(prop->getColor().a, 0.25);
    EXPECT_DOUBLE_EQ(obj->getProp()->getColor().a, 0.25);
}

TEST_F(TransitionTest, AGroupWithoutLeavesMovesItselfButFadesNothing) {
    auto empty = TLGroup::create();
    empty->insert(TLGroup::create());
    // A move still has the group's own position to change, so it runs and completes without
    // leaves. Fades and turns act on leaves only and return null here.
    ASSERT_TRUE(transition.run(empty, move(10, 10, 125)));
    frame(0.125);
    EXPECT_EQ(completed.size(), 1u);
    TLTransitionParams fade;
    fade.type = TLTransition::ALPHA;
    fade.alpha = 0;
    EXPECT_EQ(transition.run(empty, fade), nullptr);
    TLTransitionParams spin;
    spin.type = TLTransition::ROTATE;
    spin.angle = 10;
    EXPECT_EQ(transition.run(empty, spin), nullptr);
}

TEST_F(TransitionTest, FadesRotationsAndScalesWithTheirDefaults) {
    auto obj = square(100, 100);
    TLTransitionParams fade;
    fade.type = TLTransition::ALPHA;  // no alpha given: -1
    fade.time = 125;
    // The three transitions are started before any frame, so they run side by side on one object
    // and must not cancel each other.
    ASSERT_TRUE(transition.run(obj, fade));
    TLTransitionParams spin;
    spin.type = TLTransition::ROTATE;
    spin.angle = 45;
    spin.time = 125;
    ASSERT_TRUE(transition.run(obj, spin));
    TLTransitionParams grow;
    grow.type = TLTransition::SCALE;  // no amounts: changes nothing
    grow.time = 125;
    ASSERT_TRUE(transition.run(obj, grow));
    frame(0.125);
    const auto c = obj->getProp()->getColor();
    // The fade drives the colour channels together with the alpha, which is why red ends at -1 as
    // well.
    EXPECT_DOUBLE_EQ(c.r, -1);
    EXPECT_DOUBLE_EQ(c.a, -1);
    EXPECT_DOUBLE_EQ(obj->getProp()->getRot(), 45);
    EXPECT_DOUBLE_EQ(obj->getProp()->getScl().x, 1);
    // Unknown types start nothing.
    TLTransitionParams odd;
    odd.type = "wobble";
    EXPECT_EQ(transition.run(obj, odd), nullptr);
    EXPECT_EQ(transition.run(obj, TLTransitionParams{}), nullptr);
}

TEST_F(TransitionTest, ALengthOfNoTimeAppliesAtOnceAndCompletesOnTheNextFrame) {
    auto obj = square(100, 100);
    auto group = TLGroup::create();
    group->insert(obj);
    ASSERT_TRUE(transition.run(group, move(50, 0, 0)));
    // The new position is in place when run() returns, but the callback waits for a frame. A
    // caller can therefore finish its own setup before completion is reported.
    EXPECT_DOUBLE_EQ(obj->x(), 150);
    EXPECT_DOUBLE_EQ(group->x(), 50);
    EXPECT_TRUE(completed.empty());
    frame(0);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], group);
    // Guards against a second report from a transition without length.
    frame();
    EXPECT_EQ(completed.size(), 1u);

    TLTransitionParams fade;
    fade.type = TLTransition::ALPHA;
    fade.alpha = 0.5;
    fade.time = 0;
    ASSERT_TRUE(transition.run(obj, fade));
    EXPECT_DOUBLE_EQ(obj->getProp()->getColor().a, 0.5);
}

TEST_F(TransitionTest, DistanceBetweenTwoNumbers) {
    EXPECT_DOUBLE_EQ(TLTransition::getDelta(3, 10), 7);
    // The order of the arguments does not matter: the distance from 10 to 3 is 7, not -7.
    EXPECT_DOUBLE_EQ(TLTransition::getDelta(10, 3), 7);
    EXPECT_DOUBLE_EQ(TLTransition::getDelta(-2, -2), 0);
}

}  // namespace
}  // namespace cragholm

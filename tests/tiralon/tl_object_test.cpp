/*
 * Checks TLObject's placement, size, visibility, touch handling and removal against the drawable
 * it steers through `prop`. The object keeps a recorded location beside the drawable's own: while
 * a drawable exists, a read takes its location and refreshes the record, and after remove() the
 * record is all that is left. An object can be held by the screen, by a layer and by a group, and
 * the later tests check that removal leaves all of them once without disturbing the neighbours.
 * Handlers and listeners must not keep their object alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

class TLObjectTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override { addLayer("main"); }
};

TEST_F(TLObjectTest, TopLeftPlacementAndScaleKeepTheCentreRules) {
    auto img = image("blue_64x32.png", "main", 10, 20);
    ASSERT_TRUE(img);
    // The placement arguments are top 10 and left 20, and the location is the centre: 20 + 64 / 2
    // = 52 and 10 + 32 / 2 = 26.
    EXPECT_DOUBLE_EQ(img->x(), 52);
    EXPECT_DOUBLE_EQ(img->y(), 26);
    EXPECT_EQ(img->prop->getPriority(), 2);  // first member of a fresh main group
    auto [cx, cy] = img->topLeftToXY(0, 0);
    EXPECT_DOUBLE_EQ(cx, 32);
    EXPECT_DOUBLE_EQ(cy, 16);

    auto sq = image("quadrants_16x16.png", "main");
    sq->originalWidth = 64;  // as if a 64 by 64 picture
    sq->originalHeight = 64;
    sq->setScale(0.5, 0.5);
    EXPECT_DOUBLE_EQ(sq->originalWidth, 32);
    // The drawable's scale is absolute and stays 0.5, but the recorded size shrinks with every
    // call: 64, 32, 16. Repeating a setScale is therefore not neutral.
    sq->setScale(0.5, 0.5);
    EXPECT_DOUBLE_EQ(sq->originalWidth, 16);
    EXPECT_DOUBLE_EQ(sq->originalHeight, 16);
    EXPECT_DOUBLE_EQ(sq->prop->getScl().x, 0.5);

    // Rotation turns the drawable and leaves the recorded size.
    img->assignRotation(90);
    EXPECT_DOUBLE_EQ(img->prop->getRot(), 90);
    EXPECT_DOUBLE_EQ(img->rotation(), 90);
    EXPECT_DOUBLE_EQ(img->originalWidth, 64);
    EXPECT_DOUBLE_EQ(img->originalHeight, 32);
}

TEST_F(TLObjectTest, LockPropUpdateKeepsTheDrawableWhereItIs) {
    auto img = image("blue_64x32.png", "main");
    img->setLocation(5, 6);
    img->lockPropUpdate = true;
    // The lock holds for one setLocation: the new place goes into the record, the drawable stays,
    // and the lock is released.
    img->setLocation(100, 200);
    EXPECT_FALSE(img->lockPropUpdate);
    EXPECT_DOUBLE_EQ(img->recordX, 100);
    EXPECT_DOUBLE_EQ(img->recordY, 200);
    // This read has to come before the next check: it copies the drawable's location over both
    // record fields, which is why recordY is back at 6.
    EXPECT_DOUBLE_EQ(img->x(), 5);  // a read gives the drawable's own location
    EXPECT_DOUBLE_EQ(img->recordY, 6);

    img->lockPropUpdate = true;
    // Under the lock this changes neither the object's flag nor the drawable.
    img->setVisible(false);
    EXPECT_TRUE(img->visible);
    EXPECT_TRUE(img->prop->getVisible());
    img->lockPropUpdate = false;

    img->assignVisible(false);
    EXPECT_FALSE(img->isVisible());
    EXPECT_FALSE(img->prop->getVisible());

    // setX moves whatever the lock says.
    img->lockPropUpdate = true;
    img->setX(77);
    EXPECT_DOUBLE_EQ(img->prop->getLoc().x, 77);
}

TEST_F(TLObjectTest, TimedMoveIsReadMidwayAndCanBeAwaited) {
    auto img = image("blue_64x32.png", "main");
    img->setLocation(0, 0);
    auto move = img->setLocation(100, 50, 1.0);
    ASSERT_NE(move, nullptr);
    // The record jumps to the goal at once, while the drawable is still on its way there.
    EXPECT_DOUBLE_EQ(img->recordX, 100);
    frame(0.5);
    EXPECT_NEAR(img->x(), 50, 1e-9);
    EXPECT_NEAR(img->recordY, 25, 1e-9);  // the read refreshed both
    bool ended = false;
    // The lambda takes its values as parameters and captures nothing. Parameters are copied into
    // the coroutine's frame, but captures would live in the temporary lambda, which is gone by the
    // time the coroutine resumes.
    coroutines.spawn([](std::shared_ptr<host::Action> a, bool& flag) -> host::Task {
        co_await a->done();
        flag = true;
    }(move, ended));
    // 0.5 + 0.6 s passes the 1 s of the move. The waiting coroutine is resumed one frame later.
    frame(0.6);  // the move ends; the coroutine starts waiting
    EXPECT_FALSE(ended);
    frame();
    EXPECT_TRUE(ended);
    EXPECT_DOUBLE_EQ(img->x(), 100);
}

TEST_F(TLObjectTest, FlipMirrorsAndKeepsTheObjectTouchable) {
    auto img = image("blue_64x32.png", "main", 0, 0);
    img->flipHorizontal();
    EXPECT_DOUBLE_EQ(img->prop->getScl().x, -1);
    // The mirrored width is negative, so the range test has to cope with a left edge that is
    // numerically to the right.
    EXPECT_DOUBLE_EQ(img->originalWidth, -64);
    EXPECT_TRUE(img->isInRange(32, 16));
    EXPECT_TRUE(img->isInRange(0, 0));  // edges included
    EXPECT_FALSE(img->isInRange(65, 16));
    img->setVisible(false);
    EXPECT_FALSE(img->isInRange(32, 16));
}

TEST_F(TLObjectTest, AlphaTintsTheDrawableAndTouchHandlersDispatchByPhase) {
    auto img = image("blue_64x32.png", "main");
    img->setAlpha(0.25);
    const auto c = img->prop->getColor();
    // Alpha is applied to the colour parts as well as to a, as premultiplied blending needs.
    EXPECT_DOUBLE_EQ(c.r, 0.25);
    EXPECT_DOUBLE_EQ(c.a, 0.25);

    std::vector<std::string> seen;
    img->setOnTouchDown([&](TLEvent& e) { seen.push_back("down:" + e.phase); });
    img->setOnTouchUp([&](TLEvent& e) { seen.push_back("up:" + e.phase); });
    EXPECT_TRUE(img->touchable);
    EXPECT_TRUE(img->isListening());
    for (const char* phase : {"began", "moved", "ended", "cancelled"}) {
        TLEvent e;
        e.phase = phase;
        img->onEvent(e);
    }
    // "moved" leaves no entry since no move handler is set, and "cancelled" goes to the touch-up
    // handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"down:began", "up:ended", "up:cancelled"}));
    img->setOnTouchDown(nullptr);
    img->setOnTouchUp(nullptr);
    // Touchable stays set once a handler has been given; isListening() tells whether one is still
    // there.
    EXPECT_TRUE(img->touchable);
    EXPECT_FALSE(img->isListening());
}

TEST_F(TLObjectTest, HandlerRemovingItsOwnObjectIsSafe) {
    auto img = image("blue_64x32.png", "main");
    std::weak_ptr<TLObject> weak = img;
    int calls = 0;
    // A strong capture would make the object own itself through its handler, and it could not
    // expire.
    img->setOnTouchUp([&, weak](TLEvent&) {
        ++calls;
        if (auto self = weak.lock()) self->remove();
    });
    TLEvent e;
    e.phase = "ended";
    auto* raw = img.get();
    img.reset();  // only the screen and the group hold it now
    // remove() drops the last outside owners while the handler is still running, so onEvent must
    // keep the object alive until it returns. Right after that it is gone.
    EXPECT_TRUE(raw->onEvent(e));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(screen->sprites.empty());
    EXPECT_EQ(main->numChildren, 0);
}

TEST_F(TLObjectTest, RemovalTakesTheObjectOffEverythingOnce) {
    auto a = image("blue_64x32.png", "main");
    auto b = image("blue_64x32.png", "main");
    a->setOnTouchDown([](TLEvent&) {});
    auto layer = screen->layers["main"];
    EXPECT_EQ(layer->size(), 2u);
    a->setLocation(12, 34);
    a->remove();
    EXPECT_EQ(layer->size(), 1u);
    EXPECT_EQ(a->prop, nullptr);
    EXPECT_FALSE(a->onTouchDownListener);
    EXPECT_EQ(main->numChildren, 1);
    // The neighbour moves up into the freed place, in the group and on the screen alike.
    EXPECT_EQ(b->idInGroup, 1);
    EXPECT_EQ(b->idInScreen, 1);
    // Location reads give the recorded values; writes are only stored.
    EXPECT_DOUBLE_EQ(a->x(), 12);
    a->assignX(99);
    EXPECT_DOUBLE_EQ(a->x(), 99);
    // b now has the index a once had, so a second removal by a stale index would take b out.
    a->remove();
    EXPECT_EQ(screen->sprites.size(), 1u);
    EXPECT_EQ(main->numChildren, 1);
}

TEST_F(TLObjectTest, RemovalKeepsTheRecordAndForgetsTheGroup) {
    auto a = image("blue_64x32.png", "main");
    auto b = image("blue_64x32.png", "main");
    auto c = image("blue_64x32.png", "main");
    // A move made straight on the drawable bypasses the record: after the
    // removal the location reads give the values last written or read.
    a->setLocation(10, 20);
    a->prop->setLoc(300, 400);
    a->remove();
    // No location was read between the direct move and the removal, so the record still says 10
    // and not 300.
    EXPECT_DOUBLE_EQ(a->x(), 10);
    EXPECT_DOUBLE_EQ(a->y(), 20);
    EXPECT_EQ(a->getParentGroup(), nullptr);
    // Placed again and removed again, it takes no other member out of the
    // group it left (b now stands where a stood).
    a->changeLayer("main");
    a->remove();
    EXPECT_EQ(main->displayObjects, (std::vector<std::shared_ptr<TLNode>>{b, c}));
    main->insert(a);
    EXPECT_EQ(main->numChildren, 3);
    EXPECT_EQ(a->idInGroup, 3);
}

TEST_F(TLObjectTest, UnplacedObjectIsPlacedByChangeLayerAndRemoveIgnoresItUntilThen) {
    // Without a layer the object is not on the screen, yet it does join the group.
    auto img = image("blue_64x32.png", std::nullopt, 0, 0);
    ASSERT_TRUE(img);
    EXPECT_TRUE(screen->sprites.empty());
    EXPECT_EQ(main->numChildren, 1);  // still in its group
    img->remove();                    // never placed: nothing happens
    EXPECT_EQ(main->numChildren, 1);
    // The image's use count shows that the ignored remove() released nothing.
    EXPECT_EQ(cache.gfx()[0]->alloc_count, 1);
    addLayer("popup");
    img->changeLayer("popup");
    EXPECT_EQ(img->layerId, "popup");
    EXPECT_EQ(screen->layers["popup"]->size(), 1u);
    img->changeLayer("main");
    EXPECT_EQ(screen->layers["popup"]->size(), 0u);
    EXPECT_EQ(screen->layers["main"]->size(), 1u);
    // Changing layers moves the existing entry; the object is not listed a second time.
    EXPECT_EQ(screen->sprites.size(), 1u);
    EXPECT_EQ(img->idInGroup, 1);
    img->remove();
    EXPECT_EQ(cache.gfx()[0]->alloc_count, 0);
}

TEST_F(TLObjectTest, ObjectListenersCarryTheObjectAsTarget) {
    auto img = image("blue_64x32.png", "main", 0, 0);
    std::shared_ptr<TLNode> ownTarget, globalTarget;
    img->addEventListener("touch", [&](TLEvent& e) { ownTarget = e.target; });
    EXPECT_TRUE(img->touchable);
    ASSERT_TRUE(img->onTouchCallBackFunction);
    // The point is tested against the object's 64 by 32 area, so x 100 below falls outside.
    EXPECT_EQ(img->onTouchCallBackFunction->isToCall(10, 10), true);
    EXPECT_EQ(img->onTouchCallBackFunction->isToCall(100, 10), false);
    TLEvent e;
    img->onTouchCallBackFunction->call(e);
    EXPECT_EQ(ownTarget, img);
    auto id = img->addGlobalEventListener("touch", [&](TLEvent& ev) { globalTarget = ev.target; });
    EXPECT_EQ(id, 1);
    TLEvent g;
    input.dispatchGlobal("touch", g);
    // Unlike a listener added through TLListeners, one added through the object sees that object
    // as its target.
    EXPECT_EQ(globalTarget, img);
    // The listeners hold the object weakly: no cycle keeps it alive.
    std::weak_ptr<TLObject> weak = img;
    img->remove();
    main->removeChild(1);
    img.reset();
    // Both copies made by the listeners and both events hold the object strongly, so all four must
    // be let go before the weak pointer can expire.
    ownTarget.reset();
    globalTarget.reset();
    e.target.reset();
    g.target.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace cragholm

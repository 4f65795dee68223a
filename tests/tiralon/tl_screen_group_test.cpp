/*
 * Checks which objects a screen finds under a point, how screens and groups number their members,
 * and how levels are handed out. The tests place pictures and rectangles through the shared
 * fixture, change levels, visibility, layers or groups, and read back hit lists and public fields.
 * A hit list runs from the topmost object down, and an object appears in it once it has been given
 * a touch handler. Lists are indexed from 0, while idInScreen, idInGroup and child numbers start
 * at 1. The placement helpers take the top before the left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

class TLScreenTest : public ::testing::Test, public test::TLFixture {};

// An empty handler is enough for the hit test to consider the object. The same pointer comes back,
// so the call can be wrapped around image().
std::shared_ptr<TLObject> touchable(std::shared_ptr<TLObject> o) {
    o->setOnTouchDown([](TLEvent&) {});
    return o;
}

TEST_F(TLScreenTest, HitTestOrdersByLayerThenPriority) {
    addLayer("bottom");
    addLayer("top");
    auto low = touchable(image("blue_64x32.png", "bottom", 0, 0));
    auto a = touchable(image("blue_64x32.png", "top", 0, 0));
    auto b = touchable(image("blue_64x32.png", "top", 0, 0));
    // Levels sort only within a layer: low has 900 and still comes last, because "top" was added
    // after "bottom". Inside "top", 50 comes before 40.
    a->setLevel(50);
    b->setLevel(40);
    low->setLevel(900);
    auto hits = screen->getObjectsWithHighestLevelOn(10, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], a);
    EXPECT_EQ(hits[1], b);
    EXPECT_EQ(hits[2], low);
    EXPECT_TRUE(screen->getObjectsWithHighestLevelOn(300, 300).empty());
}

TEST_F(TLScreenTest, HitTestSkipsHiddenAndUntouchableButKeepsClearedHandlers) {
    addLayer("main");
    auto hidden = touchable(image("blue_64x32.png", "main"));
    auto plain = image("blue_64x32.png", "main");
    auto cleared = touchable(image("blue_64x32.png", "main"));
    // Clearing the handler does not take the object out of the hit test, so a hit does not prove
    // that there is a handler to call.
    cleared->setOnTouchDown(nullptr);
    hidden->setVisible(false);
    auto hits = screen->getObjectsWithHighestLevelOn(5, 5);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], cleared);
    EXPECT_FALSE(hits[0]->isListening());
}

TEST_F(TLScreenTest, CatchAllLayerEndsTheSearchAndUnrenderedLayersAreNeverHit) {
    addLayer("game");
    auto below = touchable(image("blue_64x32.png", "game"));
    addLayer("offstage", false, false);  // registered, not in the render table
    auto off = touchable(image("blue_64x32.png", "offstage"));
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(5, 5),
              (std::vector<std::shared_ptr<TLObject>>{below}));
    // The popup layer ends the search even while it is empty. A miss on it does not fall through
    // to the game layer.
    addLayer("popup", true);
    EXPECT_TRUE(screen->getObjectsWithHighestLevelOn(5, 5).empty());
    auto onPopup = touchable(image("blue_64x32.png", "popup", 500, 500));
    EXPECT_TRUE(screen->getObjectsWithHighestLevelOn(5, 5).empty());
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(510, 510).size(), 1u);
    screen->setRenderTable({});
    EXPECT_TRUE(screen->getObjectsWithHighestLevelOn(5, 5).empty());
}

TEST_F(TLScreenTest, HitTestGoesThroughViewportAndCamera) {
    // A 320 by 480 window showing the 640 by 960 design: half a unit a pixel.
    screen->initWith(640, 960, 320, 480, 320, 480);
    auto layer = addLayer("main");
    // Top 100 and left 200, so the picture starts at design (200, 100). Window point (99, 51) is
    // design (198, 102), two units short of its left edge.
    auto img = touchable(image("blue_64x32.png", "main", 100, 200));
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(101, 51).size(), 1u);  // design (202, 102)
    EXPECT_TRUE(screen->getObjectsWithHighestLevelOn(99, 51).empty());
    // The camera's location is added after the scaling: window (1, 1) is design (2, 2), which
    // becomes (202, 102), inside the picture.
    screen->cameras["main"]->setLoc(200, 100);
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(1, 1).size(), 1u);
    (void)layer;
}

TEST_F(TLScreenTest, RemovalRenumbersTheScreenList) {
    addLayer("main");
    std::vector<std::shared_ptr<TLObject>> objs;
    for (int i = 0; i < 4; ++i)
        objs.push_back(image("blue_64x32.png", "main"));
    // Later objects move down one place and get new ids, so an idInScreen kept from before a
    // removal may name another object.
    objs[1]->remove();
    ASSERT_EQ(screen->numSprites, 3);
    EXPECT_EQ(screen->sprites[0], objs[0]);
    EXPECT_EQ(screen->sprites[1], objs[2]);
    EXPECT_EQ(screen->sprites[2], objs[3]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screen->sprites[i]->idInScreen, i + 1);
    // Placement without a layer, or on an unknown one, changes nothing.
    auto stray = TLObject::create();
    screen->addTLObject(stray, std::nullopt);
    screen->addTLObject(stray, "nowhere");
    screen->addTLObject(nullptr, "main");
    screen->removeTLObject(stray);
    EXPECT_EQ(screen->numSprites, 3);
    // Objects of an unregistered layer stay listed until removed.
    screen->layers["main"]->clear();
    screen->layers.erase("main");
    EXPECT_EQ(screen->numSprites, 3);
    // Removal has to work although the object's layer is gone.
    objs[0]->remove();
    EXPECT_EQ(screen->numSprites, 2);
}

TEST_F(TLScreenTest, ViewportSetUpWithAndWithoutAWiderWindow) {
    screen->initWith(640, 960, 640, 960, 640, 960);
    EXPECT_DOUBLE_EQ(screen->viewport_info.scale.x, 640);
    EXPECT_DOUBLE_EQ(screen->viewport_info.scale.y, -960);
    EXPECT_DOUBLE_EQ(screen->viewport_info.offset.x, -1);
    EXPECT_DOUBLE_EQ(screen->viewport_info.offset.y, 1);
    EXPECT_FALSE(log.contains("Offsetting Screen"));
    // The window is 800 - 720 = 80 wider than the target. Both widths grow by the logged factor
    // 1.1: 640 becomes 704 and 720 becomes 792. The x offset moves by the 64 added units over 704,
    // from -1 to about -0.91.
    screen->initWith(640, 960, 720, 1080, 800, 1080);
    EXPECT_TRUE(log.contains("Offsetting Screen :\t640\t80\t1.1\t704\t792\t"));
    EXPECT_NEAR(screen->viewport_info.offset.x, -1 + 64.0 / 704, 1e-12);
    EXPECT_DOUBLE_EQ(screen->viewport_info.scale.x, 704);
    EXPECT_DOUBLE_EQ(screen->viewport->rect().x1, 792);
    EXPECT_DOUBLE_EQ(screen->viewport_info.init.scale.x, 704);
    // The zoom changes the live values, never init.
    screen->viewport_info.scale.x = 1;
    EXPECT_DOUBLE_EQ(screen->viewport_info.init.scale.x, 704);
}

// --- groups ---

class TLGroupTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override { addLayer("main"); }
};

TEST_F(TLGroupTest, LevelsRiseAndAreNeverHandedOutAgain) {
    auto a = image("blue_64x32.png", "main");
    auto b = image("blue_64x32.png", "main");
    EXPECT_EQ(a->getLevel(), 2);
    EXPECT_EQ(b->getLevel(), 3);
    a->setLevel(500);
    auto c = image("blue_64x32.png", "main");
    EXPECT_EQ(c->getLevel(), 501);
    // The level of a removed object stays used: c had 501, and d gets 502.
    c->remove();
    auto d = image("blue_64x32.png", "main");
    EXPECT_EQ(d->getLevel(), 502);
    b->bringToFront();
    EXPECT_EQ(b->getLevel(), 503);
    // One above d is 502 + 1 = 503, which b already has, so nothing changes.
    b->putOver(*d);
    EXPECT_EQ(b->getLevel(), 503);
}

TEST_F(TLGroupTest, SendToBottomGoesBelowTheLowestLevel) {
    auto g = TLGroup::create();
    // Written in by hand, so the lowest level is 1 before the group has a member. Sending to the
    // bottom goes one below that, to 0, and records it.
    g->levels = {1, 5};
    auto a = image("blue_64x32.png", "main");
    g->insert(a);
    EXPECT_EQ(g->getLowestLevel(), 1);
    g->sendToBottom(*a);
    EXPECT_EQ(a->getLevel(), 0);
    EXPECT_EQ(g->getLowestLevel(), 0);
}

TEST_F(TLGroupTest, RemoveChildRenumbersMembers) {
    std::vector<std::shared_ptr<TLObject>> objs;
    for (int i = 0; i < 4; ++i)
        objs.push_back(image("blue_64x32.png", "main"));
    // Child 2 is objs[1]; after its removal objs[2] sits at index 1 with idInGroup 2.
    main->removeChild(2);
    ASSERT_EQ(main->numChildren, 3);
    EXPECT_EQ(main->displayObjects[1], objs[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(main->displayObjects[i]->idInGroup, i + 1);
    main->removeChild(9);  // nothing there: only renumbers
    EXPECT_EQ(main->numChildren, 3);
}

TEST_F(TLGroupTest, VisibilityAlphaAndMovesReachTheMembers) {
    auto g = TLGroup::create();
    EXPECT_EQ(g->getParentGroup(), main);  // made while the main group exists
    auto inner = TLGroup::create();
    std::vector<std::shared_ptr<TLObject>> objs;
    for (int i = 0; i < 3; ++i) {
        objs.push_back(image("blue_64x32.png", "main", 0, 0));
        g->insert(objs.back());
    }
    auto deep = image("blue_64x32.png", "main", 0, 0);
    inner->insert(deep);
    g->insert(inner);
    g->assignVisible(false);
    for (auto& o : objs)
        EXPECT_FALSE(o->prop->getVisible());
    EXPECT_FALSE(deep->visible);
    g->setAlpha(0.5);
    EXPECT_DOUBLE_EQ(deep->prop->getColor().a, 0.5);
    EXPECT_DOUBLE_EQ(*objs[0]->alpha, 0.5);
    // A group moves its members by the change in its own x. The 64 wide pictures start with their
    // centre at 32: going from 0 to 10 gives 42, and going from 10 to 4 takes off 6 and gives 36.
    g->assignX(10);
    EXPECT_DOUBLE_EQ(objs[0]->x(), 42);
    EXPECT_DOUBLE_EQ(deep->x(), 42);
    g->assignX(4);
    EXPECT_DOUBLE_EQ(objs[0]->x(), 36);
    EXPECT_DOUBLE_EQ(g->x(), 4);
}

TEST_F(TLGroupTest, ChildrenByNameAndDepthFirstOrder) {
    auto g = TLGroup::create();
    auto inner = TLGroup::create();
    auto a = image("blue_64x32.png", "main");
    auto b = image("blue_64x32.png", "main");
    auto c = image("blue_64x32.png", "main");
    a->name = "twin";
    c->name = "twin";
    inner->insert(b);
    g->insert(a);
    g->insert(inner);
    g->insert(c);
    // A nested group is listed after its own members, so b comes before inner.
    auto all = g->getAllChildren();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], b);
    EXPECT_EQ(all[2], inner);
    EXPECT_EQ(all[3], c);
    EXPECT_EQ(g->getAllNonGroupChildren().size(), 3u);
    // Of two members with one name the later is returned. A number counts direct members only, so
    // 2 is inner and not b.
    EXPECT_EQ(g->getChild("twin"), c);
    EXPECT_EQ(g->getChild(2), inner);
    EXPECT_EQ(g->getChild("none"), nullptr);
    EXPECT_EQ(g->getChild(7), nullptr);
    g->setPriority(100);
    EXPECT_EQ(a->getLevel(), 101);
    // b is numbered 102, then again by its own group's renumbering from 103.
    EXPECT_EQ(b->getLevel(), 104);
    // As fourth in the walk c gets 104 too, so numbering nested groups can leave two objects on
    // one level.
    EXPECT_EQ(c->getLevel(), 104);
}

TEST_F(TLGroupTest, RectanglesJoinNoGroupAndGroupRemovalRemovesMembers) {
    auto r = rect(0, 0, 10, 10, "main");
    EXPECT_EQ(r->getParentGroup(), nullptr);
    r->setLevel(3);
    EXPECT_EQ(r->getLevel(), 3);
    EXPECT_EQ(main->levels.count(3), 0u);
    // Removed so that the screen's list can be empty at the end of the test.
    r->remove();

    auto g = TLGroup::create();
    auto a = image("blue_64x32.png", "main");
    auto b = image("blue_64x32.png", "main");
    g->insert(a);
    g->insert(b);
    EXPECT_EQ(main->numChildren, 1);  // a and b moved from the main group to g
    // The members leave the screen and lose their props, and g itself leaves main, whose count
    // drops from 1 to 0.
    g->remove();
    EXPECT_EQ(g->numChildren, 0);
    EXPECT_EQ(a->prop, nullptr);
    EXPECT_EQ(main->numChildren, 0);
    EXPECT_TRUE(screen->sprites.empty());
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

class TLHitCacheTest : public ::testing::Test, public test::TLFixture {};

TEST_F(TLHitCacheTest, HitTestFollowsMovesResizesAndLevelChanges) {
    addLayer("main");
    auto r = rect(0, 0, 10, 10, "main");
    r->setOnTouchDown([](TLEvent&) {});
    // Queries come before the changes as well as after them, so a box or an order remembered from
    // an earlier query would show up as a wrong answer.
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(5, 5).size(), 1u);
    EXPECT_TRUE(screen->getObjectsWithHighestLevelOn(25, 5).empty());
    r->resizeRect(40, 10);  // centre kept at (5, 5): now from -15 to 25
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(24, 5).size(), 1u);
    // A rectangle's location is its centre: 40 by 10 about (200, 200) covers x from 180 to 220.
    r->setLocation(200, 200);
    EXPECT_TRUE(screen->getObjectsWithHighestLevelOn(5, 5).empty());
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(210, 200).size(), 1u);
    auto move = r->setLocation(400, 200, 1.0);
    // Half of a one second move from x 200 to 400 puts the centre at 300, and the hit test has to
    // find it there.
    frame(0.5);
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(300, 200).size(), 1u);  // mid-move
    auto other = rect(195, 295, 10, 10, "main");
    other->setOnTouchDown([](TLEvent&) {});
    // r was given no level, so 10 puts other above it and the later 0 below it.
    other->setLevel(10);
    auto hits = screen->getObjectsWithHighestLevelOn(300, 200);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], other);
    other->setLevel(0);
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(300, 200)[0], r);
    (void)move;
}

}  // namespace
}  // namespace cragholm

/*
 * Tests the image rectangle without a physics world, together with the input manager's listener
 * registration and the small logger, constants and assertion modules. A hand-written body takes
 * the place of the real one: the rectangle passes positions and its collision listener to it, and
 * the test moves it or reports contacts by hand. Attaching a body takes two steps, setting
 * physicObject and isPhysical, and several tests depend on the difference between having a body
 * and using it. Log lines are checked where a call fails or has no effect beyond its message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/ui/tl_fixture.hpp"
#include "tiralon/extras/modules/tl_globals.hpp"
#include "tiralon/extras/modules/tl_logger.hpp"
#include "tiralon/extras/modules/tl_unit.hpp"
#include "tiralon/extras/rectangle/tl_rectangle.hpp"

namespace cragholm {
namespace {

// A body that keeps what the rectangle hands it and reports the contacts a
// test asks for, as the physics world would.
class RecordingBody final : public TLPhysicalBody {
  public:
    // Open to the tests, which write them directly to act as a world that has moved the body.
    double bodyX = 0, bodyY = 0;
    CollisionListener listener;
    // Counts the hand-overs, so a test can tell a body left alone from one given a listener.
    int listenersSet = 0;

    double x() override { return bodyX; }
    double y() override { return bodyY; }
    double rotation() override { return 0; }
    void assignX(double v) override { bodyX = v; }
    void assignY(double v) override { bodyY = v; }
    void assignRotation(double) override {}
    void setCollisionListener(CollisionListener l) override {
        listener = std::move(l);
        ++listenersSet;
    }
    void remove() override {}

    // Fills in the phase alone; the name "collision" that the listeners see is not set here.
    void report(const std::string& phase) {
        // Calling an empty std::function would throw, so a report before any listener is set does
        // nothing.
        if (!listener) return;
        TLCollisionEvent e;
        e.phase = phase;
        listener(e);
    }
};

class RectangleTest : public ::testing::Test, public test::TLFixture {
  protected:
    // The 100 by 50 picture of the fixtures is padded to 128 by 64.
    std::shared_ptr<TLRectangle> make() {
        auto r = TLRectangle::create();
        EXPECT_TRUE(r->initWith(test::kFixtures + "green_100x50.png"));
        return r;
    }
};

// The width goes from 100 to 128 and the height from 50 to 64, the next powers of two. The quad
// keeps the size of the picture, centred on the origin, and its texture coordinates stop at
// 0.78125 on both axes, which leaves the padding out.
TEST_F(RectangleTest, LoadsPaddedToPowersOfTwoAndShowsOnlyThePicture) {
    auto r = make();
    EXPECT_EQ(r->getSDType(), "TLRectangle");
    EXPECT_EQ(r->name, test::kFixtures + "green_100x50.png");
    EXPECT_EQ(r->getOriginalWidth(), 100);
    EXPECT_EQ(r->getOriginalHeight(), 50);
    EXPECT_EQ(r->pow2Width, 128);
    EXPECT_EQ(r->pow2Height, 64);
    ASSERT_TRUE(r->getImage());
    EXPECT_EQ(r->getImage()->width(), 128);
    // The deck comes back as a general type; the cast reaches the corners and texture coordinates
    // and gives null for another kind of deck.
    auto* quad = dynamic_cast<host::QuadDeck*>(r->getGfxQuad().get());
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->rect().x0, -50);
    EXPECT_EQ(quad->rect().y1, 25);
    EXPECT_DOUBLE_EQ(quad->uvRect().x1, 100.0 / 128);
    EXPECT_DOUBLE_EQ(quad->uvRect().y1, 50.0 / 64);
    ASSERT_TRUE(r->getProp());
    EXPECT_EQ(r->getAlpha(), 1);

    // A failed load returns false and leaves no prop, so callers must check the result before they
    // place or show the rectangle.
    auto missing = TLRectangle::create();
    EXPECT_FALSE(missing->initWith(test::kFixtures + "no_such.png"));
    EXPECT_FALSE(missing->getProp());
    EXPECT_TRUE(log.contains("TLRectangle: cannot load the picture"));
}

// The setters treat the reference offsets (5, 7) differently: setLocation ignores them, while setX
// and setY each add the offset of their own axis only. The getters return the stored position
// without offsets in each case.
TEST_F(RectangleTest, PlacingAlphaAndChildren) {
    auto r = make();
    r->currentRefX = 5;
    r->currentRefY = 7;
    r->setLocation(10, 20);
    EXPECT_EQ(r->getProp()->getLoc().x, 10);
    r->setX(30);
    EXPECT_EQ(r->getProp()->getLoc().x, 35);
    r->setY(40);  // the prop takes the stored x, without its offset
    EXPECT_EQ(r->getProp()->getLoc().x, 30);
    EXPECT_EQ(r->getProp()->getLoc().y, 47);
    EXPECT_EQ(r->getLocation(), (std::pair<double, double>{30, 40}));
    r->x = 1;  // a plain write: the picture stays
    EXPECT_EQ(r->getProp()->getLoc().x, 30);
    // Pushes the stored position to the prop, which a plain write to x does not do.
    r->updateLocation();
    EXPECT_EQ(r->getProp()->getLoc().x, 1);
    r->setAlpha(0.25);
    EXPECT_EQ(r->getAlpha(), 0.25);
    EXPECT_EQ(r->getProp()->getColor().a, 0.25);
    // Changing alpha leaves the red channel at 1, so the colour is not scaled along with it.
    EXPECT_EQ(r->getProp()->getColor().r, 1);

    auto a = rect(0, 0, 4, 4, std::nullopt), b = rect(0, 0, 4, 4, std::nullopt);
    r->addChild(a);
    r->addChild(b);
    EXPECT_EQ(r->getChildrenSize(), 2);
    EXPECT_EQ(r->getChildat(0), a);
    EXPECT_EQ(r->getChildat(1), b);
    // Children count from 0, and an index past the last one gives an empty pointer instead of
    // failing.
    EXPECT_FALSE(r->getChildat(2));
    EXPECT_EQ(TLRectangle::TOP_LEFT_MODE(), 1);
    EXPECT_EQ(CENTERED_MODE, 2);
    r->setLocatingMode(CENTERED_MODE);
    EXPECT_EQ(r->getLocatingMode(), 2);
}

// Around (100, 100), a size of 40 by 20 covers x from 80 to 120 and y from 90 to 110, both ends
// included. The sizes are set by hand, so no picture is needed.
TEST_F(RectangleTest, RangeAndTouchDownIncludeTheBorders) {
    auto r = TLRectangle::create();
    r->originalWidth = 40;
    r->originalHeight = 20;
    r->setLocation(100, 100);
    struct Row {
        double x, y;
        bool in;
    };
    for (const Row& row : {Row{80, 90, true}, Row{120, 110, true}, Row{100, 100, true},
                           Row{121, 100, false}, Row{100, 89, false}, Row{79, 111, false}}) {
        EXPECT_EQ(r->isInRange(row.x, row.y), row.in) << row.x << "," << row.y;
    }
    // The point is in range, but without a handler the touch counts as not taken.
    EXPECT_FALSE(r->onTouchDown(100, 100));  // no handler yet
    std::optional<std::pair<double, double>> got;
    TLEvent e;
    const TLEvent* source = nullptr;
    r->setOnTouchDown([&](double x, double y, const TLEvent* s) {
        got = {x, y};
        source = s;
    });
    EXPECT_TRUE(r->onTouchDown(100, 100, &e));
    // The touch at (100, 100) arrives with half the size added, 20 and 10, so the handler does not
    // get the raw coordinates.
    EXPECT_EQ(got, (std::pair<double, double>{120, 110}));
    // The handler gets the caller's own event, not a copy.
    EXPECT_EQ(source, &e);
    // Cleared so that the last check can show that neither the miss nor the hidden rectangle
    // called the handler.
    got.reset();
    EXPECT_FALSE(r->onTouchDown(121, 100));
    r->setVisible(false);  // takes no touches
    EXPECT_FALSE(r->isInRange(100, 100));
    EXPECT_FALSE(r->onTouchDown(100, 100));
    EXPECT_FALSE(got);
}

// A touch listener added through the rectangle is registered globally, so it hears touches
// anywhere and not just those on the picture.
TEST_F(RectangleTest, InputListenersGoToTheInputManagerWithoutATarget) {
    auto r = make();
    int touches = 0;
    r->addEventListener("touch", [&](TLEvent& e) {
        ++touches;
        EXPECT_FALSE(e.target);
    });
    // Without a body this listener has nowhere to go: it is logged and must not end up among the
    // touch listeners, which stay at one.
    r->addEventListener("collision", [&](TLEvent&) { ++touches; });
    EXPECT_TRUE(log.contains("TLRectangle: no physics body to report collisions"));
    EXPECT_EQ(input.registry("touch")->present(), 1u);
    TLEvent e;
    e.phase = "began";
    // Set on purpose: the listener must still see no target, even when the event arrives with one.
    e.target = rect(0, 0, 1, 1, std::nullopt);
    input.dispatchGlobal("touch", e);
    EXPECT_EQ(touches, 1);
}

TEST_F(RectangleTest, CollisionListenerIsHandedToItsBody) {
    auto r = make();
    auto body = std::make_shared<RecordingBody>();
    r->physicObject = body;
    // Has to be set before the listener is added, because the rectangle looks for a body in use at
    // that moment.
    r->isPhysical = true;
    std::vector<std::string> heard;
    r->addEventListener("collision", [&](TLEvent& e) { heard.push_back(e.name + ":" + e.phase); });
    EXPECT_EQ(body->listenersSet, 1);
    EXPECT_FALSE(log.contains("no physics body"));
    // The registry may be null if nothing has registered for the name, so both a null and an empty
    // one are accepted.
    auto* collisions = input.registry("collision");
    EXPECT_TRUE(!collisions || collisions->present() == 0u);  // not an input event

    body->report("begin");
    EXPECT_EQ(heard, (std::vector<std::string>{"collision:begin"}));
    body->report("end");
    EXPECT_EQ(heard, (std::vector<std::string>{"collision:begin", "collision:end"}));

    // A body that is not in use (physics mode off) is left alone.
    auto idle = make();
    auto idleBody = std::make_shared<RecordingBody>();
    idle->physicObject = idleBody;
    idle->addEventListener("collision", [&](TLEvent&) {});
    EXPECT_EQ(idleBody->listenersSet, 0);
    EXPECT_TRUE(log.contains("TLRectangle: no physics body to report collisions"));
}

// While isPhysical is set, the body holds the position: reads come from it and writes go to it,
// with the stored x and y kept in step by the setters.
TEST_F(RectangleTest, PhysicsModeReadsAndWritesTheBody) {
    auto r = make();
    // Stored before the body is attached and unlike its values, so reading 70 and 90 proves that
    // they come from the body.
    r->setLocation(1, 2);
    auto body = std::make_shared<RecordingBody>();
    body->bodyX = 70;
    body->bodyY = 90;
    r->physicObject = body;
    r->isPhysical = true;
    EXPECT_EQ(r->getX(), 70);
    EXPECT_EQ(r->getY(), 90);
    EXPECT_EQ(r->getLocation(), (std::pair<double, double>{70, 90}));

    r->currentRefX = 5;  // the body takes the position itself, without offsets
    r->setX(30);
    r->setY(40);
    EXPECT_EQ(body->bodyX, 30);
    EXPECT_EQ(body->bodyY, 40);
    EXPECT_EQ(r->x, 30);
    EXPECT_EQ(r->y, 40);
    r->setLocation(12, 13);
    EXPECT_EQ(body->bodyX, 12);
    EXPECT_EQ(body->bodyY, 13);

    body->bodyX = 50;  // the world moved it
    EXPECT_EQ(r->getX(), 50);
    // Still 13 from setLocation, as only x was moved from outside.
    EXPECT_EQ(r->getY(), 13);

    r->isPhysical = false;  // out of physics mode: the stored values again
    r->setX(3);
    EXPECT_EQ(body->bodyX, 50);
    EXPECT_EQ(r->getX(), 3);
}

// Registering with the input manager directly does keep a target: the event is sent without one
// and the listener sees the one it was registered with.
TEST_F(RectangleTest, AddListenerToEventRegistersWithItsTarget) {
    auto target = rect(0, 0, 4, 4, std::nullopt);
    std::shared_ptr<TLNode> seen;
    input.addListenerToEvent(
        "scroll", [&](TLEvent& e) { seen = e.target; }, target);
    // Must stay silent when "scroll" is sent. FAIL returns from the function it stands in, which
    // works here because the lambda returns nothing.
    input.addListenerToEvent("wheel", [&](TLEvent&) { FAIL(); });
    EXPECT_EQ(input.registry("scroll")->size(), 1);
    TLEvent e;
    input.dispatchGlobal("scroll", e);
    EXPECT_EQ(seen, target);
}

TEST(TLModules, LoggerPrintsOnlyWhileEnabled) {
    // Collects what the loggers print, so it has to exist before they are used.
    test::HostFixture host;
    TLLogger on;
    TLLogger off(TLLogger::Options{false});
    on.log("kept line");
    off.log("dropped line");
    EXPECT_TRUE(host.log.contains("kept line"));
    EXPECT_FALSE(host.log.contains("dropped line"));
}

// Each code is pinned to its number, so inserting or reordering one shows up here.
TEST(TLModules, GlobalCodes) {
    EXPECT_EQ(TLGlobals::SWAP, 1);
    EXPECT_EQ(TLGlobals::SLIDE_TO_LEFT, 2);
    EXPECT_EQ(TLGlobals::SLIDE_TO_RIGHT, 3);
    EXPECT_EQ(TLGlobals::SLIDE_TO_BOTTOM, 4);
    EXPECT_EQ(TLGlobals::SLIDE_TO_TOP, 5);
    EXPECT_EQ(TLGlobals::FADE_OUT_FADE_IN, 6);
    EXPECT_EQ(TLGlobals::CROSSFADE, 7);
}

// Pins the wording of each failure: numbers and strings are printed with both values, while
// booleans, records and mixed kinds only say that they differ.
TEST(TLModules, UnitMessages) {
    // Equal contents in two separate objects: records are compared by identity, so these two
    // differ while recordA equals itself.
    auto recordA = std::make_shared<int>(1), recordB = std::make_shared<int>(1);
    struct Row {
        std::function<void()> check;
        std::optional<std::string> message;  // absent: passes
    };
    const Row rows[] = {
        {[] { TLUnit::assertEquals(3, 4, "m"); }, "expected [3] actual [4]: m"},
        {[] { TLUnit::assertEquals(3, 4); }, "expected [3] actual [4]"},
        {[] { TLUnit::assertEquals(0.5, "x"); }, "expected [0.5] actual [x]"},
        {[] { TLUnit::assertEquals("a", std::nullopt); }, "expected [a] actual [nil]"},
        {[&] { TLUnit::assertEquals(recordA, recordB); }, "expected and actual are different"},
        {[&] { TLUnit::assertEquals(true, false, "m"); }, "expected and actual are different: m"},
        {[&] { TLUnit::assertEquals(3, recordA); }, "expected and actual are different"},
        {[&] { TLUnit::assertEquals(recordA, recordA); }, std::nullopt},
        {[] { TLUnit::assertEquals(3, 3.0); }, std::nullopt},
        {[] { TLUnit::assertEquals("a", std::string("a")); }, std::nullopt},
        {[] { TLUnit::assertNil(5, "m"); }, "actual should be nil: m"},
        {[] { TLUnit::assertNil(std::nullopt); }, std::nullopt},
        {[] { TLUnit::assertNotNil(std::nullopt); }, "actual should not be nil"},
        {[] { TLUnit::assertNotNil(false, "m"); }, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        try {
            rows[i].check();
            // Reached only if the check did not throw, which is right only for a row without a
            // message.
            EXPECT_FALSE(rows[i].message) << "row " << i << " passed";
        } catch (const TLUnitFailure& f) {
            // An absent message never equals a string, so a row that should pass also fails here
            // if its check throws.
            EXPECT_EQ(rows[i].message, std::string(f.what())) << "row " << i;
        }
    }
}

}  // namespace
}  // namespace cragholm

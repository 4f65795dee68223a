/*
 * Tests a scrolling list through its public calls, synthetic touches and hand-run ticks. A drag
 * moves the list's y and the rows follow; a release leaves a speed that step() wears down, and
 * springing back and goToElement() advance through step() too. The list reports what happens by
 * phase names, which the tests collect in phases and count. The design size and the active list
 * are shared by all lists, so the size is restored after each test and the list created last is
 * the one that answers touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/extras/listview/tl_list_view.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

// Lists of plain rectangles on a 640 by 960 design; touches reach the list
// through the input manager's global touch listeners, ticks are run by hand
// (step()) unless a test lets the frame loop drive them.
class ListViewTest : public ::testing::Test, public test::TLFixture {
  protected:
    // Default touch areas are taken from this static size, so it is saved here and put back in
    // TearDown for tests that run later in the same process.
    void SetUp() override {
        savedW_ = TLFactory::width;
        savedH_ = TLFactory::height;
        TLFactory::width = 640;
        TLFactory::height = 960;
    }
    void TearDown() override {
        TLFactory::width = savedW_;
        TLFactory::height = savedH_;
    }

    // The rectangle ends up at the cell's corner plus these offsets, which explains the + 5 and +
    // 10 in the expected positions. An empty onClick makes a row without a tap action.
    std::shared_ptr<TLListElement> row(
        std::function<void(const TLListTap&, TLEvent&)> onClick = {}) {
        auto e = std::make_shared<TLListElement>();
        e->object = rect(0, 0, 40, 40, std::nullopt);
        e->offsetX = 5;
        e->offsetY = 10;
        e->onClick = std::move(onClick);
        return e;
    }

    // A list of n rows at (x, y); the options given, the rest defaulted.
    std::shared_ptr<TLListView> makeList(int n, double x, double y, TLListOptions options = {}) {
        TLListParams params;
        params.options = options;
        for (int i = 0; i < n; ++i)
            params.elements.push_back(row());
        params.x = x;
        params.y = y;
        auto list = TLFactory::createList("list", params);
        list->registerFunction([this](const std::string& phase) { phases.push_back(phase); });
        return list;
    }

    // Room to move: resting bounds far apart.
    static TLListOptions roomy() {
        TLListOptions o;
        o.minY = -5000;
        o.maxY = 5000;
        return o;
    }

    // Goes through the global dispatcher and not to a given list, so whichever list is active
    // answers.
    void touch(const std::string& phase, double x, double y) {
        TLEvent e;
        e.phase = phase;
        e.x = x;
        e.y = y;
        input.dispatchGlobal("touch", e);
    }
    void tap(double x, double y) {
        touch("began", x, y);
        touch("ended", x, y);
    }
    // A drag ending with a move of `speed` units, released where it ended.
    void fling(double x, double y, double speed, int moves = 3) {
        touch("began", x, y);
        // The first move only sets the anchor, so the list travels (moves - 1) * speed: 10 units
        // for three moves of 5. The release adds no distance of its own.
        for (int i = 1; i <= moves; ++i)
            touch("moved", x, y + i * speed);
        touch("ended", x, y + moves * speed);
    }
    int count(const std::string& phase) const {
        return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
    }

    std::vector<std::string> phases;

  private:
    double savedW_ = 0, savedH_ = 0;
};

TEST_F(ListViewTest, CreationFillsDefaultsAndLaysTheRowsOut) {
    TLListOptions o;
    o.cellH = 60;
    TLListParams params;
    params.options = o;
    params.elements = {row(), row(), row()};
    params.left = 100;
    params.top = 200;
    params.width = 40;
    params.height = 80;
    params.x = 1;  // ignored: the box wins
    auto list = TLFactory::createList("inventory", params);
    EXPECT_EQ(list->name, "inventory");
    EXPECT_EQ(list->getType(), "TLListView");
    // The centre of the box: 100 + 40 / 2 = 120 across and 200 + 80 / 2 = 240 down.
    EXPECT_EQ(list->x(), 120);
    EXPECT_EQ(list->y(), 240);
    EXPECT_EQ(*list->options.cellH, 60);
    EXPECT_EQ(*list->options.cellW, 50);
    EXPECT_EQ(*list->options.maxScrollingForceY, 30);
    EXPECT_EQ(*list->options.limit, 100);
    EXPECT_EQ(*list->options.touchW, 640);
    EXPECT_EQ(*list->options.touchH, 960);
    // These lie one limit of 100 beyond the touch area: 960 + 100 below and 0 - 100 above.
    EXPECT_EQ(*list->options.bottomLimit, 1060);
    EXPECT_EQ(*list->options.topLimit, -100);
    EXPECT_NEAR(*list->options.timestep, 1.0 / 60.0, 1e-12);
    EXPECT_EQ(list->options.y, 240);
    for (int i = 1; i <= 3; ++i) {
        auto obj = list->getElement(i)->object;
        EXPECT_EQ(obj->x(), 125);
        EXPECT_EQ(obj->y(), 240 + (i - 1) * 60 + 10);
    }
    EXPECT_EQ(list->getTotalHeight(), 180);
    EXPECT_EQ(TLListView::active(), list);
    EXPECT_TRUE(list->tickRunning());
    // Without the box, the position given.
    TLListParams atPoint;
    atPoint.elements = {row()};
    atPoint.x = 7;
    atPoint.y = 9;
    atPoint.left = 3;  // only one of the four
    auto second = TLFactory::createList("", atPoint);
    EXPECT_EQ(second->x(), 7);
    EXPECT_EQ(second->y(), 9);
    EXPECT_TRUE(second->canScrollY);
}

TEST_F(ListViewTest, AReleaseAtFiveUnitsATickCoastsSixtyUnitsOverTwentyFourTicks) {
    auto list = makeList(5, 0, 0, roomy());
    list->step();  // the first tick after init finds nothing to do
    EXPECT_FALSE(list->tickRunning());
    fling(20, 400, 5);
    EXPECT_NEAR(list->y(), 10, 1e-9);  // the first move only anchored
    EXPECT_TRUE(list->tickRunning());
    const double start = list->y();
    double expected = 5;
    for (int tick = 1; tick <= 24; ++tick) {
        const double before = list->y();
        list->step();
        // Each tick takes 0.2 off the speed before moving. The moves run 4.8, 4.6 and so on down
        // to 0.2, which is 0.2 * 300 = 60 in all.
        expected -= 0.2;
        EXPECT_NEAR(list->y() - before, expected, 1e-9) << "tick " << tick;
        EXPECT_TRUE(list->tickRunning()) << "tick " << tick;
    }
    EXPECT_NEAR(list->y() - start, 60, 1e-9);
    list->step();
    EXPECT_FALSE(list->tickRunning());
    EXPECT_NEAR(list->y() - start, 60, 1e-9);
    // The tick stopped twice: idle after creation, then at the end of the coast.
    EXPECT_EQ(count("endedScroll"), 2);
    // The rows followed.
    EXPECT_NEAR(list->getElement(2)->object->y(), list->y() + 50 + 10, 1e-9);
}

TEST_F(ListViewTest, AFlingIsClampedAndStopsPastItsBoundPlusTheLimit) {
    auto list = makeList(5, 0, 0, roomy());
    fling(20, 100, 80);
    const double start = list->y();
    list->step();
    // The release speed of 80 is cut to the default maxScrollingForceY of 30. The move is a full
    // 30 and not 29.8, so the cap comes after the tick's loss of 0.2.
    EXPECT_NEAR(list->y() - start, 30, 1e-9);
    EXPECT_NEAR(list->deltay, 30, 1e-9);
    // A drag upwards stops following once the list is past minY - limit.
    TLListOptions o;
    o.minY = 0;
    o.maxY = 100;
    auto bounded = makeList(5, 0, 0, o);
    touch("began", 20, 600);
    for (int i = 1; i <= 6; ++i)
        touch("moved", 20, 600 - 50 * i);
    // The first of the six moves anchors, so the other five would carry the list to -250. It stays
    // at -100, which is minY 0 less the default limit of 100.
    EXPECT_EQ(bounded->y(), -100);
}

TEST_F(ListViewTest, SpringBackStepsAreATwentiethOfTheOvershoot) {
    struct Case {
        double y, bound;
        int sign;
    };
    for (const Case c : {Case{140, 100, +1}, Case{-40, 0, -1}}) {
        TLListOptions o;
        o.minY = 0;
        o.maxY = 100;
        auto list = makeList(3, 0, c.y, o);  // initialised outside its bounds
        // The overshoot is 40 in both cases: 40 / 20 = 2, then 38 / 20 = 1.9, then 36.1 / 20 =
        // 1.805. The sign turns upward and downward returns into the same positive steps.
        const double steps[] = {2, 1.9, 1.805};
        for (double s : steps) {
            const double before = list->y();
            list->step();
            EXPECT_NEAR((before - list->y()) * c.sign, s, 1e-9) << c.y;
            EXPECT_TRUE(list->needScroll);
        }
        int ticks = 3;
        while (list->tickRunning() && ticks < 1000) {
            list->step();
            ++ticks;
        }
        EXPECT_FALSE(list->tickRunning()) << c.y;
        EXPECT_FALSE(list->needScroll);
        const double over = (list->y() - c.bound) * c.sign;
        // Each step leaves 95 percent of the overshoot, so the bound itself is not reached; the
        // list rests a little outside it, by less than 2 units.
        EXPECT_GT(over, 0);
        EXPECT_LT(over, 2);
    }
}

TEST_F(ListViewTest, ADragAnchorsThenFollowsAndNeverTaps) {
    int taps = 0;
    TLListParams params;
    params.options = roomy();
    params.elements = {row([&](const TLListTap&, TLEvent&) { ++taps; })};
    auto list = TLFactory::createList("", params);
    touch("began", 20, 20);
    // Anchoring at 24 with the list at 0 fixes an offset of -24, so 30 gives y 6. The turn at 25
    // fixes 6 - 25 = -19, so 21 gives y 2.
    touch("moved", 20, 24);  // anchors
    EXPECT_EQ(list->y(), 0);
    touch("moved", 20, 30);  // follows at the anchored offset
    EXPECT_EQ(list->y(), 6);
    touch("moved", 20, 25);  // a turn anchors again
    EXPECT_EQ(list->y(), 6);
    touch("moved", 20, 21);
    EXPECT_EQ(list->y(), 2);
    touch("ended", 20, 21);  // inside the first cell
    // The release is over the first cell, now from 2 to 52, yet a touch that dragged is no tap.
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(list->isTouching);
    EXPECT_FALSE(list->scrolled);
}

TEST_F(ListViewTest, AFlingMakesTheNextReleaseCancelAndTheOneAfterSelect) {
    std::vector<int> tapped;
    TLListParams params;
    params.options = roomy();
    for (int i = 1; i <= 3; ++i)
        params.elements.push_back(row([&tapped, i](const TLListTap& t, TLEvent& e) {
            tapped.push_back(i);
            EXPECT_TRUE(t.target);
            EXPECT_EQ(e.phase, "ended");
        }));
    auto list = TLFactory::createList("", params);
    list->registerFunction([this](const std::string& p) { phases.push_back(p); });
    fling(20, 500, 5);
    while (list->tickRunning())
        list->step();
    // The fling mark outlives the coast. The next release clears it and reports a cancel instead
    // of choosing a row.
    EXPECT_TRUE(list->isScrollingY);
    const double top = list->y();
    phases.clear();
    tap(20, top + 75);  // inside the second cell
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(count("cancelledTouch"), 1);
    EXPECT_EQ(count("endedTouch"), 0);
    EXPECT_FALSE(list->isScrollingY);
    list->step();
    tap(20, top + 75);
    EXPECT_EQ(tapped, std::vector<int>{2});
    EXPECT_EQ(count("endedTouch"), 1);
    // A cell's borders belong to no cell.
    tap(20, top + 100);
    // Cells are 50 by 50 here, so top + 100 above is the line between the second and third, and x
    // + 50 is the right edge.
    tap(list->x() + 50, top + 75);
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(ListViewTest, StoppedListsAndIgnoredEvents) {
    auto list = makeList(3, 0, 0, roomy());
    list->step();
    // "cancelled" events and touches outside the area are not acted on.
    touch("began", 20, 20);
    touch("cancelled", 20, 20);
    touch("began", 700, 20);
    EXPECT_EQ(count("beganTouch"), 1);
    touch("ended", 20, 20);
    // A list that cannot scroll ignores touches and ticks, but a release
    // still clears a fling mark.
    phases.clear();
    list->canScrollY = false;
    list->isScrollingY = true;
    touch("began", 20, 20);
    touch("moved", 20, 60);
    touch("moved", 20, 90);
    const double y = list->y();
    list->deltay = 10;
    list->step();
    EXPECT_EQ(list->y(), y);
    EXPECT_EQ(count("beganTouch") + count("movedTouch") + count("step"), 0);
    // Far outside the touch area on both axes: the release counts wherever it lands.
    touch("ended", 900, 2000);
    EXPECT_EQ(count("cancelledTouch"), 1);
    EXPECT_FALSE(list->isScrollingY);
}

TEST_F(ListViewTest, GoToElementMovesOneUnitATickAndLandsExactly) {
    TLListOptions o = roomy();
    o.touchStartY = 20;
    auto list = makeList(10, 0, 0, o);
    list->step();
    list->goToElement(3);  // target -3 * 50 + 20 + 50 = -80
    EXPECT_TRUE(list->tickRunning());
    // After 78 ticks the list is at -78. The next tick covers the last two units at once and lands
    // on -80, so the walk takes 79 ticks and not 80.
    for (int tick = 1; tick <= 78; ++tick) {
        list->step();
        EXPECT_EQ(list->y(), -tick);
    }
    list->step();
    EXPECT_EQ(list->y(), -80);
    EXPECT_FALSE(list->isToScroll);
    EXPECT_FALSE(list->tickRunning());
    // From above the target, too.
    list->goToElement(1);  // 20
    while (list->tickRunning())
        list->step();
    EXPECT_EQ(list->y(), 20);
    // A jump puts the cell's top at the touch area's top at once.
    list->goToElement(5);
    // The jump also cancels the walk to element 5 that was just started, which is why the tick is
    // found stopped.
    list->jumpToElement(1);
    EXPECT_EQ(list->y(), 20);
    EXPECT_FALSE(list->tickRunning());
    list->jumpToElement(4);
    // The target is -4 * 50 + 20 + 50 = -130, and the fourth row then lies at -130 + 150 + 10 =
    // 30.
    EXPECT_EQ(list->y(), -130);
    EXPECT_EQ(list->getElement(4)->object->y(), 20 + 10);
}

TEST_F(ListViewTest, TheTickRunsOnTheFrameLoopAtItsTimestep) {
    auto list = makeList(10, 0, 0, roomy());
    list->goToElement(2);  // -50
    int steps = 0;
    list->registerFunction([&](const std::string& p) { steps += p == "step"; });
    for (int i = 0; i < 30; ++i)
        frame(1.0 / 60.0);
    // Thirty frames of one sixtieth should give about one tick each; the tolerance of 2 leaves
    // room for rounding between frame time and timestep.
    EXPECT_NEAR(steps, 30, 2);
    for (int i = 0; i < 60 && list->tickRunning(); ++i)
        frame(1.0 / 60.0);
    EXPECT_EQ(list->y(), -50);
    EXPECT_FALSE(list->tickRunning());
}

TEST_F(ListViewTest, InsertRemoveAndSwapKeepTheOrder) {
    auto list = makeList(2, 0, 0, roomy());
    auto a = list->getElement(1), b = list->getElement(2);
    auto c = row(), d = row(), e = row();
    list->insertElement(c, 3);  // size + 1: appended once
    EXPECT_EQ(list->getSize(), 3);
    EXPECT_EQ(list->getElement(3), c);
    list->insertElement(d, 1);
    list->insertElement(e);
    EXPECT_EQ(list->elements, (std::vector<std::shared_ptr<TLListElement>>{d, a, b, c, e}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(list->getElement(i)->object->y(), (i - 1) * 50 + 10) << i;
    EXPECT_EQ(list->getNumberByObject(b->object), 3);
    // Numbers run from 1 to the size; outside that, or for an object not in the list, the answer
    // is empty.
    EXPECT_FALSE(list->getNumberByObject(row()->object));
    EXPECT_EQ(list->getObjectByNumber(5), e);
    EXPECT_FALSE(list->getObjectByNumber(6));
    EXPECT_FALSE(list->getObjectByNumber(0));

    list->removeElement(false, 2);  // a
    list->removeElement(false);     // e, the last
    list->removeElement(false, 9);  // c, the last again
    EXPECT_EQ(list->elements, (std::vector<std::shared_ptr<TLListElement>>{d, b}));
    EXPECT_EQ(b->object->y(), 50 + 10);
    // Swapping changes only the order, not the rows' places, so a write of y must follow, even one
    // that leaves y unchanged.
    list->swapElements(1, 2);
    EXPECT_EQ(list->getElement(1), b);
    EXPECT_EQ(b->object->y(), 50 + 10);  // shown at the next write of y
    list->assignY(0);
    EXPECT_EQ(b->object->y(), 10);
    list->removeElement(false);
    list->removeElement(false);
    list->removeElement(false);  // on an empty list: nothing
    EXPECT_EQ(list->getSize(), 0);
}

TEST_F(ListViewTest, CheckElementsMovesOnlyRowsInsideTheBand) {
    TLListOptions o = roomy();
    o.checkElements = true;
    o.topLimit = 0;
    o.bottomLimit = 200;
    auto list = makeList(6, 0, 0, o);
    // The band is open at both ends: rows whose new y would be 0 or 200 stay where the first
    // layout put them, at 60 and 260.
    list->assignY(-60);                               // rows at -50, 0, 50, 100, 150, 200
    EXPECT_EQ(list->getElement(1)->object->y(), 10);  // kept
    EXPECT_EQ(list->getElement(2)->object->y(), 60);  // kept: 0 is on the edge
    EXPECT_EQ(list->getElement(3)->object->y(), 50);
    EXPECT_EQ(list->getElement(5)->object->y(), 150);
    EXPECT_EQ(list->getElement(6)->object->y(), 260);  // kept: 200 is on the edge
    // The band holds back vertical moves only; x, alpha and visibility reach all six rows.
    list->assignX(30);
    list->setAlpha(0.5);
    list->assignVisible(false);
    for (const auto& e : list->elements) {
        EXPECT_EQ(e->object->x(), 35);
        EXPECT_FALSE(std::static_pointer_cast<TLObject>(e->object)->getVisible());
        EXPECT_EQ(std::static_pointer_cast<TLObject>(e->object)->getAlpha(), 0.5);
    }
}

TEST_F(ListViewTest, OnlyTheActiveListActsAndEachTouchIsHandledOnce) {
    // Both lists record into the same phases, so a touch handled twice would show up as a doubled
    // count.
    auto first = makeList(3, 0, 0, roomy());
    auto second = makeList(3, 0, 0, roomy());
    EXPECT_EQ(TLListView::active(), second);
    touch("began", 20, 20);
    touch("moved", 20, 25);
    touch("moved", 20, 30);
    EXPECT_EQ(count("beganTouch"), 1);
    EXPECT_EQ(count("movedTouch"), 2);
    EXPECT_EQ(second->y(), 5);
    EXPECT_EQ(first->y(), 0);
    touch("ended", 20, 30);
    first->step();
    EXPECT_EQ(first->y(), 0);
    // Removing any list view leaves none active.
    first->remove();
    EXPECT_FALSE(TLListView::active());
    phases.clear();
    touch("began", 20, 20);
    second->step();
    EXPECT_TRUE(phases.empty());
}

TEST_F(ListViewTest, DrawsItsRowsWhereTheListWasDragged) {
    ASSERT_TRUE(display.openOffscreen(64, 64));
    screen->initWith(64, 64, 64, 64, 64, 64);
    addLayer("main");
    display.setClearColor({0, 0, 0, 1});
    TLListOptions o;
    o.cellH = 20;
    o.cellW = 64;
    o.minY = -40;
    o.maxY = 0;
    o.touchW = 64;
    o.touchH = 64;
    TLListParams params;
    params.options = o;
    const std::array<std::array<int, 3>, 4> colours{
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};
    for (const auto& c : colours) {
        auto e = std::make_shared<TLListElement>();
        e->object = rect(0, 0, 48, 16, "main", c);
        e->offsetX = 32;  // the rows' centres
        e->offsetY = 10;
        params.elements.push_back(e);
    }
    auto list = TLFactory::createList("", params);
    touch("began", 30, 40);
    touch("moved", 30, 38);  // anchors
    touch("moved", 30, 30);
    touch("moved", 30, 30);  // at rest before the release: no coasting
    touch("ended", 30, 30);
    // Anchored at 38 and released at 30: 30 - 38 = -8, inside the bounds of -40 and 0.
    EXPECT_EQ(list->y(), -8);
    frame();
    auto pic = display.snapshot();
    ASSERT_TRUE(pic);
    // Row centres are at -8 + 10 = 2, then 22, 42 and 62, each row reaching 8 units up and down.
    EXPECT_GT(test::channel(pic->pixel(32, 4), 24), 200);   // red, scrolled up by 8
    EXPECT_GT(test::channel(pic->pixel(32, 22), 16), 200);  // green
    EXPECT_GT(test::channel(pic->pixel(32, 42), 8), 200);   // blue
    // Rows are 48 wide around x 32, from 8 to 56, so x 2 shows the background. The shift drops the
    // lowest byte and keeps the three colours.
    EXPECT_EQ(pic->pixel(2, 42) >> 8, 0u);                  // beside the rows
    EXPECT_TRUE(test::matchesPicture(*pic, test::kFixtures, "expected_list_view.png", 8, 0));
}

TEST_F(ListViewTest, RemovingTheListFromATapEndsItQuietly) {
    std::shared_ptr<TLListView> list;
    int taps = 0;
    TLListParams params;
    params.options = roomy();
    params.elements = {row([&](const TLListTap&, TLEvent&) {
                           ++taps;
                           // The list goes away while it is still handling this touch, so its
                           // release code must stop after onClick without reporting endedTouch.
                           list->remove();
                       }),
                       row([&](const TLListTap&, TLEvent&) { ++taps; })};
    list = TLFactory::createList("", params);
    list->registerFunction([this](const std::string& p) { phases.push_back(p); });
    list->step();
    auto obj = std::static_pointer_cast<TLObject>(list->getElement(1)->object);
    tap(20, 20);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(count("endedTouch"), 0);
    EXPECT_FALSE(list->tickRunning());
    EXPECT_FALSE(TLListView::active());
    EXPECT_EQ(input.registry("touch")->present(), 1u);  // marked, gone at the next dispatch
    tap(20, 20);
    EXPECT_EQ(input.registry("touch")->present(), 0u);
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace cragholm

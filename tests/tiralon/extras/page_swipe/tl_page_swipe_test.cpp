// The page swipe: layout, pages, the swipe decision, its glides and the
// element lists, fed touch records directly; one picture after a real drag.
#include "tiralon/extras/page_swipe/tl_page_swipe.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ui/input_driver.hpp"
#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

class PageSwipeTest : public ::testing::Test, public test::TLFixture {
  protected:
    PageSwipeTest() { addLayer("main"); }
    ~PageSwipeTest() override {
        if (swipe) swipe->remove();
    }

    // n squares in a grid of `rows` by `columns`, cells 40 wide and 30 high
    // with gaps of 10 and 5, from (20, 100), pages 500 apart; the touch area
    // is (0, 0)-(640, 400).
    std::shared_ptr<TLPageSwipe> make(int n, int rows, int columns,
                                      std::optional<double> ms = std::nullopt) {
        TLPageSwipeParams params;
        params.options.rows = rows;
        params.options.columns = columns;
        params.options.offsetX = 20;
        params.options.offsetY = 100;
        params.options.cellW = 40;
        params.options.cellH = 30;
        params.options.dividerX = 10;
        params.options.dividerY = 5;
        params.options.pageW = 500;
        params.options.touchAreaW = 640;
        params.options.touchAreaH = 400;
        params.options.time = ms;
        for (int i = 1; i <= n; ++i)
            params.elements.push_back({rect(0, 0, 20, 20, "main"), "e" + std::to_string(i)});
        swipe = TLFactory::createPageSwipe("pages", params);
        swipe->registerFunction([this](const std::string& phase) { heard.push_back(phase); });
        return swipe;
    }
    std::shared_ptr<TLNode> object(int position) {
        return swipe->getElementByGlobalNumber(position)->object;
    }
    void touch(const char* phase, double x, double y = 200) {
        TLEvent e;
        e.phase = phase;
        e.x = x;
        e.y = y;
        swipe->touchSwipe(e);
    }
    // A press at x0, one move to x1 and the release there.
    void swipeFrom(double x0, double x1) {
        touch("began", x0);
        touch("moved", x1);
        touch("ended", x1);
    }

    std::shared_ptr<TLPageSwipe> swipe;
    std::vector<std::string> heard;
};

TEST_F(PageSwipeTest, PagesAndPlacesByGrid) {
    struct Row {
        int elements, rows, columns;
        int pages, inLastPage;
        int element, page, place;  // where one element lies
    };
    for (const Row& r : {Row{7, 2, 3, 2, 1, 7, 2, 1}, Row{10, 3, 3, 2, 1, 7, 1, 7},
                         Row{10, 3, 3, 2, 1, 10, 2, 1}, Row{6, 2, 3, 1, 6, 6, 1, 6},
                         Row{20, 1, 7, 3, 6, 15, 3, 1}, Row{0, 2, 2, 0, 4, 0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << r.elements << " in " << r.rows << "x" << r.columns);
        make(r.elements, r.rows, r.columns);
        EXPECT_EQ(swipe->pages, r.pages);
        EXPECT_EQ(swipe->getElementsInLastPage(), r.inLastPage);
        EXPECT_EQ(swipe->getSize(), r.elements);
        if (r.element > 0) {
            const auto place = swipe->getPageAndNumberByElement(object(r.element));
            EXPECT_EQ(place.page, r.page);
            EXPECT_EQ(place.number, r.place);
            EXPECT_EQ(place.position, r.element);
            EXPECT_EQ(swipe->getElementByPageAndNumber(r.page, r.place)->object, object(r.element));
        }
        swipe->remove();
    }
}

TEST_F(PageSwipeTest, AGridWithoutRowsIsLoggedAndTakenAsOneRow) {
    make(3, 0, 2);
    EXPECT_TRUE(log.contains("[WARN] TLPageSwipe: a page needs at least one row and one column"));
    EXPECT_EQ(swipe->pages, 2);
    EXPECT_DOUBLE_EQ(object(3)->x(), 20 + 500);
}

TEST_F(PageSwipeTest, ElementsStandInTheirCellsAndJumpsShiftWholePages) {
    make(8, 2, 3);
    // Element 5: row 2, column 2 of page 1; element 7: row 1, column 1 of page 2.
    EXPECT_DOUBLE_EQ(object(5)->x(), 20 + 50);
    EXPECT_DOUBLE_EQ(object(5)->y(), 100 + 35);
    EXPECT_DOUBLE_EQ(object(7)->x(), 20 + 500);
    EXPECT_DOUBLE_EQ(object(7)->y(), 100);
    swipe->jumpToPage(2);
    EXPECT_EQ(swipe->currentPage, 2);
    EXPECT_DOUBLE_EQ(object(7)->x(), 20);
    EXPECT_DOUBLE_EQ(object(5)->x(), 70 - 500);
    swipe->jumpToPage(2);  // the same page: only the notice
    swipe->jumpToPage(9);  // beyond the last: the last
    EXPECT_EQ(heard, (std::vector<std::string>{"endedJump", "endedJump", "endedJump"}));
    EXPECT_EQ(swipe->currentPage, 2);
}

TEST_F(PageSwipeTest, AReleaseMustTravelFurtherThanTheTouchLength) {
    make(12, 2, 3, 500);
    swipeFrom(300, 200);  // exactly 100: the page stays
    EXPECT_EQ(swipe->currentPage, 1);
    EXPECT_DOUBLE_EQ(object(1)->x(), 20 - 100);  // dragged, now gliding back
    frame(0.5);
    EXPECT_DOUBLE_EQ(object(1)->x(), 20);
    EXPECT_EQ(heard, (std::vector<std::string>{"touchSwipeBegan", "touchSwipeMoved",
                                               "touchSwipeEnded", "endedSwipe"}));
    heard.clear();
    swipeFrom(300, 199);  // one more unit: the next page
    EXPECT_EQ(swipe->currentPage, 2);
    EXPECT_TRUE(heard.back() == "touchSwipeEnded");
    frame(0.25);
    EXPECT_FALSE(heard.back() == "endedSwipe");
    frame(0.25);
    EXPECT_EQ(heard.back(), "endedSwipe");
    EXPECT_DOUBLE_EQ(object(7)->x(), 20);
    EXPECT_DOUBLE_EQ(object(1)->x(), 20 - 500);
    EXPECT_FALSE(swipe->isMoving);
    // To the left on the last page, and back to the right: 2, then 1.
    swipeFrom(300, 100);
    EXPECT_EQ(swipe->currentPage, 2);
    swipeFrom(100, 400);
    EXPECT_EQ(swipe->currentPage, 1);
    swipeFrom(100, 400);
    EXPECT_EQ(swipe->currentPage, 1);
}

TEST_F(PageSwipeTest, ATapGlidesNowhereAndAReleaseOutsideCancels) {
    make(4, 1, 2);  // no time given: a page move lasts a second
    touch("began", 300);
    touch("ended", 300);
    EXPECT_EQ(heard, (std::vector<std::string>{"touchSwipeBegan", "touchSwipeEnded"}));
    frame(0.5);
    EXPECT_EQ(heard.size(), 2u);
    frame(0.5);
    EXPECT_EQ(heard.back(), "endedSwipe");
    EXPECT_DOUBLE_EQ(object(1)->x(), 20);
    heard.clear();
    // Outside the area: ignored unless the elements were dragged.
    touch("ended", 300, 500);
    EXPECT_TRUE(heard.empty());
    touch("began", 300);
    touch("moved", 100);
    touch("ended", 100, 500);  // released below the area, 200 to the left
    EXPECT_EQ(heard.back(), "touchSwipeCancelled");
    EXPECT_EQ(swipe->currentPage, 2);
    // The edge of the area is outside.
    heard.clear();
    touch("began", 0, 200);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PageSwipeTest, TheElementAtThePageCountCarriesTheEnd) {
    make(20, 1, 7, 500);  // 3 pages: element 3 carries it
    ASSERT_EQ(swipe->pages, 3);
    swipe->goToPage(2);
    object(20)->remove();  // its glide ends without a word: not the carrier
    frame(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"goToPage", "endedSwipe"}));
    heard.clear();
    swipe->goToPage(1);
    object(3)->remove();  // the carrier gone: no end
    frame(0.5);
    EXPECT_EQ(heard, std::vector<std::string>{"goToPage"});
}

TEST_F(PageSwipeTest, GoingToPagesByProgram) {
    make(12, 2, 3, 500);
    swipe->goToPage(1);  // the current page: nothing
    EXPECT_TRUE(heard.empty());
    swipe->goToPage(7);  // beyond the last: the last
    EXPECT_EQ(swipe->currentPage, 2);
    EXPECT_EQ(heard, std::vector<std::string>{"goToPage"});
    frame(0.5);
    EXPECT_EQ(heard.back(), "endedSwipe");
    EXPECT_DOUBLE_EQ(object(7)->x(), 20);
}

TEST_F(PageSwipeTest, ASwipeOfNoTimeLandsAtOnceAndStillEnds) {
    make(12, 2, 3, 0);
    swipeFrom(300, 150);
    EXPECT_EQ(swipe->currentPage, 2);
    EXPECT_DOUBLE_EQ(object(7)->x(), 20);
    EXPECT_EQ(heard.back(), "touchSwipeEnded");
    frame(0);
    EXPECT_EQ(heard.back(), "endedSwipe");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "endedSwipe"), 1);
}

TEST_F(PageSwipeTest, ObserversAreRenumberedWhenOneLeaves) {
    make(3, 1, 3);
    std::vector<int> calls;
    // The test's own observer is number 1.
    EXPECT_EQ(swipe->registerFunction([&](const std::string&) { calls.push_back(2); }), 2);
    EXPECT_EQ(swipe->registerFunction([&](const std::string&) { calls.push_back(3); }), 3);
    swipe->removeRegisteredFunction(2);
    swipe->jumpToPage(1);
    EXPECT_EQ(calls, std::vector<int>{3});
    swipe->removeRegisteredFunction(2);  // the third, now number 2
    swipe->jumpToPage(1);
    EXPECT_EQ(calls, std::vector<int>{3});
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(PageSwipeTest, InsertsRemovalsSwapsAndLookups) {
    make(3, 1, 2);
    auto extra = rect(0, 0, 20, 20, "main");
    swipe->insert({extra, "x"}, 4);  // size + 1: appended once
    EXPECT_EQ(swipe->getSize(), 4);
    EXPECT_EQ(object(4), extra);
    EXPECT_EQ(swipe->pages, 2);
    auto first = rect(0, 0, 20, 20, "main");
    swipe->insert({first, "e2"}, 1);  // a second "e2": lookups find the last
    EXPECT_EQ(object(1), first);
    EXPECT_DOUBLE_EQ(first->x(), 20);
    EXPECT_EQ(swipe->pages, 3);
    EXPECT_EQ(swipe->getElementByName("e2")->object, object(3));
    EXPECT_EQ(swipe->getElementByName("none"), nullptr);

    swipe->swapElementsByNumbers(1, 5);
    EXPECT_EQ(object(5), first);
    EXPECT_DOUBLE_EQ(first->x(), 20 + 1000);  // arranged as for page 1
    swipe->swapElementsByNames("x", "e1");
    EXPECT_EQ(swipe->getPageAndNumberByElement(extra).position, 2);
    swipe->swapElementsByPageAndNumber(1, 2, 3, 1);
    EXPECT_EQ(object(5), extra);
    swipe->swapElementsByObjects(extra, first);
    EXPECT_EQ(object(5), first);

    const auto missing = swipe->getPageAndNumberByElement(rect(0, 0, 1, 1, "main"));
    EXPECT_EQ(missing.page, 1);
    EXPECT_EQ(missing.number, 1);
    EXPECT_FALSE(missing.position);

    swipe->removeElementByPageAndNumber(true, 3, 1);  // `first`, off the display too
    EXPECT_EQ(swipe->getSize(), 4);
    EXPECT_EQ(first->getProp(), nullptr);
    auto last = object(4);
    swipe->removeElementByNumber(false);  // the last, its object kept
    EXPECT_EQ(swipe->getSize(), 3);
    EXPECT_NE(last->getProp(), nullptr);
    EXPECT_EQ(swipe->pages, 2);
    swipe->removeElementByNumber(false, 1);
    EXPECT_EQ(swipe->getSize(), 2);
    EXPECT_EQ(swipe->getElementsInLastPage(), 2);
}

TEST_F(PageSwipeTest, OnlyThePageSwipeMadeLastTakesTouches) {
    // Both observers write into `heard`.
    auto earlier = make(4, 1, 2, 0);
    swipe = nullptr;
    make(4, 1, 2, 0);
    EXPECT_EQ(TLPageSwipe::active(), swipe);
    TLEvent began;
    began.phase = "began";
    began.x = 300;
    began.y = 200;
    input.dispatchGlobal("touch", began);
    EXPECT_EQ(heard, std::vector<std::string>{"touchSwipeBegan"});
    earlier->remove();
    EXPECT_EQ(TLPageSwipe::active(), nullptr);
    input.dispatchGlobal("touch", began);
    EXPECT_EQ(heard.size(), 1u);
}

// A real drag over the offscreen display: the second page glides in.
class PageSwipePictureTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.openOffscreen(128, 64));
        screen->initWith(128, 64, 128, 64, 128, 64);
        addLayer("main");
        display.setClearColor({0, 0, 0, 1});
    }
    test::InputDriver drive{loop, input, [this](double dt) { frame(dt); }};
};

TEST_F(PageSwipePictureTest, PageSwipeGoldenAfterASwipeToTheSecondPage) {
    TLPageSwipeParams params;
    auto& o = params.options;
    o.rows = 1;
    o.columns = 2;
    o.offsetX = 32;
    o.offsetY = 32;
    o.cellW = 64;
    o.pageW = 128;
    o.touchLength = 20;
    o.touchAreaW = 128;
    o.touchAreaH = 64;
    o.time = 250;
    const std::array<std::array<int, 3>, 4> colours{
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};
    for (const auto& c : colours)
        params.elements.push_back({rect(0, 0, 48, 40, "main", c), ""});
    auto swipe = TLFactory::createPageSwipe("golden", params);
    std::vector<std::string> heard;
    swipe->registerFunction([&](const std::string& p) { heard.push_back(p); });
    drive.drag(100, 32, 60, 32);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(swipe->currentPage, 2);
    EXPECT_EQ(heard.back(), "endedSwipe");
    frame();
    auto pic = display.snapshot();
    ASSERT_TRUE(pic);
    // Blue on the left, yellow on the right.
    EXPECT_GT(test::channel(pic->pixel(32, 32), 8), 200);
    EXPECT_GT(test::channel(pic->pixel(96, 32), 16), 200);
    EXPECT_TRUE(test::matchesPicture(*pic, test::kFixtures, "expected_page_swipe.png", 8, 4));
    swipe->remove();
}

}  // namespace
}  // namespace cragholm

// A text's outline made by the factory draws, pixel for pixel, what eight
// dark copies of the text kept in step with it by hand drew, and follows the
// text's changes by itself, with nothing to run between frames.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/base/coroutine.hpp"
#include "host/base/scheduler.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {
namespace {

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::vector<std::pair<double, double>> kOffsets = {{-2, -2}, {2, -2},   {-2, 2},  {2, 2},
                                                         {0, 2.5}, {0, -2.5}, {2.5, 0}, {-2.5, 0}};

// What is done to the text once it and its outline are made.
struct Change {
    const char* name;
    std::function<void(TLText&)> apply;
};
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class OutlineFixture : public test::TLFixture {
  protected:
    OutlineFixture() {
        EXPECT_TRUE(display.openOffscreen(240, 96));
        screen->initWith(240, 96, 240, 96, 240, 96);
        display.setClearColor({0.6, 0.55, 0.5, 1});
        addLayer("main");
    }
    std::shared_ptr<TLText> text(const std::string& s) {
        auto t = TLText::create();
        t->initWithText2(s, kFont, 30, 200, 40, TLJustify::Center, TLJustify::Center);
        screen->addTLObject(t, "main");
        t->assignX(20);
        t->assignY(20);
        t->setLevel(10);
        return t;
    }
    std::shared_ptr<host::Image> picture() {
        display.render();
        return display.snapshot();
    }
    static void removeAll(std::vector<std::shared_ptr<TLObject>>& objects) {
        for (auto& o : objects)
            if (o) o->remove();
        objects.clear();
    }
};

class TLTextOutlineTest : public ::testing::TestWithParam<Change>, public OutlineFixture {};

TEST_P(TLTextOutlineTest, DrawsWhatCopiesKeptInStepDrewWithNothingRunBetween) {
    const Change& change = GetParam();
    // By hand: the text changed, then eight copies made to match it.
    std::vector<std::shared_ptr<TLObject>> made;
    auto t = text("Goblin 12");
    change.apply(*t);
    made.push_back(t);
    for (const auto& [dx, dy] : kOffsets) {
        auto copy = text(t->getText());
        copy->setTextSize(t->style->size);
        copy->setTextColor(28, 15, 6);
        copy->setLevel(9);
        const auto [x, y] = t->getLocation();
        copy->setLocation(x + dx, y + dy);
        copy->setAlpha(0.9 * t->getAlpha().value_or(1));
        made.push_back(copy);
    }
    const auto byHand = picture();
    removeAll(made);

    // The outline: made first, then the text changed, and no frame run.
    t = text("Goblin 12");
    auto outline = TLFactory::createTextOutline(t, kOffsets, {28, 15, 6}, 0.9);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->getLevel(), 9);
    change.apply(*t);
    EXPECT_EQ(host::coroutines().size(), 0u);
    EXPECT_EQ(loop.nextDue(), std::numeric_limits<double>::infinity());
    const auto followed = picture();
    ASSERT_TRUE(byHand && followed);
    int differing = 0;
    for (int y = 0; y < followed->height(); ++y)
        for (int x = 0; x < followed->width(); ++x)
            if (followed->pixel(x, y) != byHand->pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << change.name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TLTextOutlineTest,
    ::testing::Values(Change{"none", [](TLText&) {}},
                      Change{"words", [](TLText& text) { text.setText("Orc 3"); }},
                      Change{"size", [](TLText& text) { text.setTextSize(22); }},
                      Change{"place", [](TLText& text) { text.setLocation(31, 44); }},
                      Change{"fade", [](TLText& text) { text.setAlpha(0.4); }},
                      Change{"hidden", [](TLText& text) { text.setVisible(false); }},
                      Change{"colour", [](TLText& text) { text.setTextColor(0, 255, 0); }}),
    [](const auto& p) { return std::string(p.param.name); });

class TLTextOutlineLifeTest : public ::testing::Test, public OutlineFixture {};

TEST_F(TLTextOutlineLifeTest, GoesWithItsTextAndNeedsOne) {
    const auto empty = picture();
    auto t = text("Goblin");
    auto outline = TLFactory::createTextOutline(t, kOffsets, {28, 15, 6}, 0.9);
    ASSERT_TRUE(outline);
    t->remove();
    const auto after = picture();
    ASSERT_TRUE(empty && after);
    for (int y = 0; y < after->height(); ++y)
        for (int x = 0; x < after->width(); ++x)
            ASSERT_EQ(after->pixel(x, y), empty->pixel(x, y)) << x << ", " << y;
    // A text put on another layer takes its outline off this one: here a
    // layer that is not drawn, so nothing of either shows.
    t = text("Goblin");
    outline = TLFactory::createTextOutline(t, kOffsets, {28, 15, 6}, 0.9);
    ASSERT_TRUE(outline);
    auto aside = addLayer("aside", false, false);
    aside->insertProp(t->getTextBox());
    const auto moved = picture();
    ASSERT_TRUE(moved);
    for (int y = 0; y < moved->height(); ++y)
        for (int x = 0; x < moved->width(); ++x)
            ASSERT_EQ(moved->pixel(x, y), empty->pixel(x, y)) << x << ", " << y;
    t->remove();
    outline->remove();
    // Not a target of taps, and nothing without a text on a layer.
    EXPECT_FALSE(outline->isListening());
    EXPECT_FALSE(TLFactory::createTextOutline(nullptr, kOffsets, {0, 0, 0}, 1));
    auto loose = TLText::create();
    loose->initWithText2("x", kFont, 20, 50, 20, TLJustify::Left);
    EXPECT_FALSE(TLFactory::createTextOutline(loose, kOffsets, {0, 0, 0}, 1));
}

}  // namespace
}  // namespace cragholm

/*
 * Checks how a text turns its string, colour, alpha, box and styles into what its text box lays
 * out and draws. A text is placed by the corner of its box, and setVisible works through its
 * alpha. The tests build most texts with one helper, change them through the text object and read
 * the result from textbox: colours, layout, revealed characters and, in the last test, pixels.
 * Layout is done in design units, so line breaks do not follow the window size.
 */
#include <gtest/gtest.h>

#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {
namespace {

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TLTextTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override { addLayer("main"); }
    // A text as the factory makes one: placed, grouped, its corner at (left, top).
    std::shared_ptr<TLText> text(const std::string& s, double top, double left, double w, double h,
                                 double size = 32, TLJustify align = TLJustify::Center,
                                 std::optional<TLJustify> valign = std::nullopt) {
        // The box exists before the text joins a layer and a group, and the position is written
        // last. The arguments name top before left, while x takes left.
        auto t = TLText::create();
        t->initWithText2(s, kFont, size, w, h, align, valign);
        screen->addTLObject(t, "main");
        main->insert(t);
        t->assignX(left);
        t->assignY(top);
        return t;
    }
    // The box tints each character's own colour, so neither value alone tells what appears; their
    // product does.
    static host::Color drawn(TLText& t) {
        const auto c = t.textbox->characterColor(0, 0);
        const auto tint = t.textbox->getColor();
        return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
};

TEST_F(TLTextTest, ColourAndAlphaCombineInEitherOrder) {
    auto a = text("A", 0, 0, 100, 40);
    a->setTextColor(255, 0, 0);
    a->setAlpha(0.5);
    auto b = text("B", 0, 0, 100, 40);
    b->setAlpha(0.5);
    b->setTextColor(255, 0, 0, 1);  // a fourth value is ignored
    for (auto* t : {a.get(), b.get()}) {
        const auto c = drawn(*t);
        EXPECT_DOUBLE_EQ(c.r, 1);
        EXPECT_DOUBLE_EQ(c.g, 0);
        EXPECT_DOUBLE_EQ(c.a, 0.5);
    }
    auto grey = text("C", 0, 0, 100, 40);
    grey->setTextColor(128, 128, 128);
    // Showing a text writes alpha 1, and the grey has to survive that.
    grey->setVisible(true);
    EXPECT_DOUBLE_EQ(drawn(*grey).g, 128.0 / 255.0);
}

TEST_F(TLTextTest, VisibilityGoesThroughAlphaAndLeavesTheField) {
    auto t = text("hi", 0, 0, 100, 40);
    t->setAlpha(0.4);
    // Hiding overwrites the 0.4 with 0, and showing again gives 1. A caller who wants the fade
    // back has to set the alpha again.
    t->setVisible(false);
    EXPECT_DOUBLE_EQ(*t->alpha, 0);
    EXPECT_TRUE(t->visible);
    t->setVisible(true);
    EXPECT_DOUBLE_EQ(*t->alpha, 1);
    EXPECT_DOUBLE_EQ(t->textbox->getColor().a, 1);
    t->assignVisible(false);  // stored only
    EXPECT_DOUBLE_EQ(t->textbox->getColor().a, 1);
}

TEST_F(TLTextTest, LocationIsTheBoxCorner) {
    auto t = text("hi", 0, 0, 100, 40);
    // Top comes first: (100, 40) gives y 100 and x 40. topLeftToXY swaps its arguments likewise
    // and adds no half width, since the location is the corner.
    t->setTopLeftLocation(100, 40);
    EXPECT_DOUBLE_EQ(t->x(), 40);
    EXPECT_DOUBLE_EQ(t->y(), 100);
    auto [x, y] = t->topLeftToXY(10, 20);
    EXPECT_DOUBLE_EQ(x, 20);
    EXPECT_DOUBLE_EQ(y, 10);
    // Resizing keeps the corner: x stays 40 while the width goes from 100 to 200.
    t->setSize(200, 50);
    EXPECT_DOUBLE_EQ(t->textbox->width(), 200);
    EXPECT_DOUBLE_EQ(t->x(), 40);
    // Writing x moves the box to (x, its current y).
    t->textbox->setLoc(40, 300);
    t->assignX(7);
    EXPECT_DOUBLE_EQ(t->textbox->getLoc().y, 300);
    t->remove();
    t->assignX(9);
    EXPECT_DOUBLE_EQ(t->x(), 9);
}

TEST_F(TLTextTest, TextFieldWriteAndAlignmentDefaults) {
    auto t = text("one", 0, 0, 100, 40, 20, TLJustify::Right);
    t->assignText("two");
    EXPECT_EQ(t->getText(), "two");
    EXPECT_EQ(t->textbox->vertical(), TLJustify::Right);  // takes the horizontal one
    EXPECT_EQ(t->getType(), "TLText");
    EXPECT_DOUBLE_EQ(t->originalWidth, 0);
    // Rotation is a stored field of a text: the box stays upright.
    t->assignRotation(90);
    EXPECT_DOUBLE_EQ(t->rotation(), 90);
    EXPECT_DOUBLE_EQ(t->textbox->getRot(), 0);
}

TEST_F(TLTextTest, FontsAreSharedByPathAndMissingFontsShowNothing) {
    auto a = text("a", 0, 0, 100, 40);
    auto b = text("b", 0, 0, 100, 40);
    EXPECT_EQ(a->font, b->font);
    ASSERT_EQ(cache.gfx().size(), 1u);
    // Two texts share the font and the count is still 1, so it does not tell whether a text is
    // using the font.
    EXPECT_EQ(cache.gfx()[0]->alloc_count, 1);
    a->remove();
    EXPECT_EQ(cache.gfx()[0]->alloc_count, 1);  // texts hold no use of fonts
    auto bad = TLText::create();
    EXPECT_EQ(bad->initWithText2("x", std::string("nofont.ttf"), 20, 100, 40, TLJustify::Left),
              nullptr);
    EXPECT_TRUE(log.contains("cannot load the font"));
    frame();  // drawing a text without a font is harmless
}

TEST_F(TLTextTest, LineBreaksDoNotDependOnTheWindow) {
    auto t =
        text("The quick brown fox jumps over the lazy dog", 0, 0, 160, 200, 32, TLJustify::Left);
    const auto lines = t->textbox->layout().lines.size();
    EXPECT_GT(lines, 1u);
    screen->initWith(640, 960, 320, 480, 320, 480);
    // Makes the box lay itself out anew; otherwise the second count could come from the layout
    // made for the old window.
    t->textbox->markDirty();
    EXPECT_EQ(t->textbox->layout().lines.size(), lines);
    // Glyphs at three quarters of the size: the font's 24-pixel face.
    EXPECT_DOUBLE_EQ(t->textbox->layout().lines[0].height, t->font->face(24)->lineHeight());
}

// A text made larger is hit where only its new box reaches, and a text made
// smaller no longer where only its old one did.
TEST_F(TLTextTest, AResizedTextIsHitWhereItsNewBoxLies) {
    auto t = text("hi", 100, 100, 100, 40);
    // Touchable is enough to be found, with no handler set. The box covers x 100 to 200 and y 100
    // to 140, so (350, 250) lies outside.
    t->setTouchable(true);
    const std::vector<std::shared_ptr<TLObject>> hit{t}, none;
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(150, 120), hit);
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(350, 250), none);
    // From the same corner the box now reaches (400, 300).
    t->setSize(300, 200);
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(350, 250), hit);
    // Now the box ends at (120, 110), which leaves (150, 120) out.
    t->setSize(20, 10);
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(150, 120), none);
    EXPECT_EQ(screen->getObjectsWithHighestLevelOn(110, 105), hit);
}

TEST_F(TLTextTest, SpoolRevealsCharactersOverTime) {
    auto t = text("abcdefghijklmnopqrstuvwx", 0, 0, 600, 40, 20, TLJustify::Left);  // 24 characters
    // With no duration given the reveal takes one second: 12 of 24 characters after 0.5. The next
    // frame ends at 1.1, past the end, and the count stops at 24.
    auto spool = t->spool();
    ASSERT_NE(spool, nullptr);
    EXPECT_EQ(t->textbox->shownCharacters(), 0u);
    frame(0.5);
    EXPECT_EQ(t->textbox->shownCharacters(), 12u);
    frame(0.6);
    EXPECT_EQ(t->textbox->shownCharacters(), 24u);
    EXPECT_FALSE(spool->isBusy());
    // An empty text has nothing to reveal and gives null, so callers have to check the result.
    t->setText("");
    EXPECT_EQ(t->spool(), nullptr);
}

TEST_F(TLTextTest, HighlightColoursACharacterRange) {
    auto t = text("abcdef", 0, 0, 300, 40);
    // The start counts from 1 and the second number is a length: 2 and 3 cover the second to
    // fourth characters, which are indexes 1 to 3 in characterColor.
    t->highlight(2, 3, 255, 0, 0, 1);
    EXPECT_DOUBLE_EQ(t->textbox->characterColor(0, 0).g, 1);  // 'a'
    EXPECT_DOUBLE_EQ(t->textbox->characterColor(1, 0).g, 0);  // 'b' to 'd'
    EXPECT_DOUBLE_EQ(t->textbox->characterColor(3, 0).g, 0);
    EXPECT_DOUBLE_EQ(t->textbox->characterColor(4, 0).g, 1);
    auto styled = text("", 0, 0, 300, 40);
    styled->addStyle("gold", kFont, 32, {255, 200, 0, 255});
    EXPECT_EQ(styled->stylesList.size(), 1u);
    // Tags do not count as characters: x, space, y, space and z make 5, y is glyph 2, and the
    // added gold is style 1.
    styled->setText("x <gold>y</> z");
    EXPECT_EQ(styled->textbox->layout().characters, 5u);
    EXPECT_EQ(styled->textbox->layout().glyphs[2].style, 1);
    EXPECT_DOUBLE_EQ(styled->textbox->characterColor(2, 1).g, 200.0 / 255.0);
}

TEST_F(TLTextTest, TextBoxPicture) {
    ASSERT_TRUE(display.openOffscreen(128, 48));
    // One unit is one pixel here, so the rows and columns read below match the box positions.
    screen->initWith(128, 48, 128, 48, 128, 48);
    display.setClearColor({0.1, 0.1, 0.3, 1});
    auto title = text("Kő Ł", 0, 0, 128, 24, 24, TLJustify::Center);
    title->setTextColor(255, 220, 0);
    auto faded = text("fade", 24, 0, 64, 24, 20, TLJustify::Left);
    faded->setAlpha(0.5);
    auto right = text("ok", 24, 64, 64, 24, 20, TLJustify::Right, TLJustify::Right);
    right->setTextColor(0, 255, 0);
    frame();
    auto pic = display.snapshot();
    ASSERT_TRUE(pic);
    // The title's glyphs are yellow somewhere in the middle band, never in the corners.
    int yellow = 0;
    // Only the title's box lies in rows 0 to 23; the other two start at 24. The limits ask for
    // much red and green and little blue, which leaves out edge pixels mixed strongly with the
    // dark blue ground.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 128; ++x) {
            const unsigned px = pic->pixel(x, y);
            if (test::channel(px, 24) > 200 && test::channel(px, 16) > 180 &&
                test::channel(px, 8) < 100) {
                ++yellow;
                EXPECT_GT(x, 30);
                EXPECT_LT(x, 98);
            }
        }
    }
    // The column checks run only on yellow pixels, so without this a picture with no title would
    // pass them.
    EXPECT_GT(yellow, 20);
    EXPECT_TRUE(test::matchesPicture(*pic, test::kFixtures, "expected_text.png", 10, 12));
}

}  // namespace
}  // namespace cragholm

/*
 * Checks that a bitmap text turns each byte of its string into one glyph object, places the glyphs
 * in a row as a group, and draws them on a layer. The expected positions follow from make(), which
 * fixes the 16 by 20 glyph size and the character list.
 */
#include <gtest/gtest.h>

#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/extras/bitmaptext/tl_bitmap_text.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

// The fixture strip holds four 16 by 20 glyphs: a blank, then a red, a
// green and a blue block (each inside a 2-pixel transparent margin).
const std::string kGlyphs = test::kFixtures + "glyphs_4x16x20.png";
// Position in this list, counted from 1, is the frame drawn: blank 1, A 2, B 3, C 4.
const std::string kCodes = " ABC";

class BitmapTextTest : public ::testing::Test, public test::TLFixture {
  protected:
    // left and top give the first glyph's corner, while the tests read centres: the defaults 100
    // and 40 become x 108 and y 50, half a glyph further in.
    std::shared_ptr<TLBitmapText> make(const std::string& text, double left = 100, double top = 40,
                                       std::optional<std::string> layer = std::nullopt) {
        TLBitmapTextParams p;
        p.image = kGlyphs;
        p.charcodes = kCodes;
        p.left = left;
        p.top = top;
        p.charWidth = 16;
        p.charHeight = 20;
        p.layer = std::move(layer);
        return TLFactory::createBitmapText(text, p);
    }
    // Counts from 0; at() throws past the last glyph.
    static std::shared_ptr<TLObject> glyph(const std::shared_ptr<TLBitmapText>& t, int i) {
        return std::static_pointer_cast<TLObject>(t->displayObjects.at(i));
    }
};

TEST_F(BitmapTextTest, OneFramePerByteFromTheCharacterList) {
    struct Row {
        std::string text;
        std::vector<int> frames;
    };
    for (const Row& row : {Row{"", {}}, Row{"CAB", {4, 2, 3}}, Row{"A A", {2, 1, 2}}}) {
        auto t = make(row.text);
        ASSERT_EQ(t->numChildren, static_cast<int>(row.frames.size())) << row.text;
        for (std::size_t i = 0; i < row.frames.size(); ++i)
            EXPECT_EQ(glyph(t, static_cast<int>(i))->frame(), row.frames[i]) << row.text;
        EXPECT_EQ(t->getText(), row.text);
        EXPECT_EQ(t->name, row.text);
    }
    // A byte listed twice draws with its last position; the table counts bytes.
    auto keys = TLBitmapText::stringToTableKeys("AbA");
    // A sits at positions 1 and 3, and 3 wins. The size is 3 although only two different bytes
    // occur.
    EXPECT_EQ(keys.table.at('A'), 3);
    EXPECT_EQ(keys.size, 3);
    EXPECT_EQ(TLBitmapText::stringToTableKeys("\xc3\xa9").size, 2);  // two bytes, two frames
    // A byte missing from the list keeps its place and shows nothing.
    auto unknown = make("AZB");
    ASSERT_EQ(unknown->numChildren, 3);
    EXPECT_FALSE(glyph(unknown, 1)->getVisible());
    // The third glyph stands 2 * 16 units after the first, so the hidden one still takes up its
    // width.
    EXPECT_EQ(glyph(unknown, 2)->x(), 108 + 32);
    EXPECT_EQ(unknown->getType(), "TLBitmapText");
}

TEST_F(BitmapTextTest, PlacedByTheFirstFramesCornerAndMovedAsAGroup) {
    auto t = make("AB");
    EXPECT_EQ(t->x(), 108);
    EXPECT_EQ(t->y(), 50);
    EXPECT_EQ(glyph(t, 0)->getLocation(), (std::pair<double, double>{108, 50}));
    EXPECT_EQ(glyph(t, 1)->getLocation(), (std::pair<double, double>{124, 50}));
    EXPECT_EQ(t->getParentGroup(), main);
    EXPECT_EQ(glyph(t, 0)->getParentGroup(), t);  // out of the main group
    EXPECT_EQ(main->getSize(), 1);

    auto other = make("C", 0, 0);
    t->assignX(200);
    // The new glyphs must start from the moved x of 200, not from the left edge given at creation.
    t->setText("CAB");
    ASSERT_EQ(t->numChildren, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(glyph(t, i)->getLocation(), (std::pair<double, double>{200 + 16 * i, 50}));
    EXPECT_EQ(t->levels, (std::set<int>{1, 2, 3, 4}));  // levels start again
    EXPECT_EQ(t->name, "AB");                           // setText keeps the name
    EXPECT_EQ(glyph(other, 0)->getLocation(), (std::pair<double, double>{8, 10}));
    // Moving or hiding one text must leave the other's glyphs alone.
    other->assignY(100);
    EXPECT_EQ(glyph(t, 0)->y(), 50);
    EXPECT_EQ(glyph(other, 0)->y(), 100);
    t->assignVisible(false);
    EXPECT_FALSE(glyph(t, 2)->getVisible());
    EXPECT_TRUE(glyph(other, 0)->getVisible());
}

TEST_F(BitmapTextTest, DrawsItsGlyphsOnItsLayer) {
    ASSERT_TRUE(display.openOffscreen(64, 24));
    screen->initWith(64, 24, 64, 24, 64, 24);
    addLayer("main");
    display.setClearColor({0, 0, 0, 1});
    // Four glyphs of 16 fill the 64-pixel width, so their centres fall at x 8, 24, 40 and 56; top
    // 2 puts them at y 12.
    auto t = make("CA B", 0, 2, "main");
    frame();
    auto pic = display.snapshot();
    ASSERT_TRUE(pic);
    auto r = [&](int x, int y) { return test::channel(pic->pixel(x, y), 24); };
    auto g = [&](int x, int y) { return test::channel(pic->pixel(x, y), 16); };
    auto b = [&](int x, int y) { return test::channel(pic->pixel(x, y), 8); };
    EXPECT_GT(b(8, 12), 200);                         // C: blue
    EXPECT_GT(r(24, 12), 200);                        // A: red
    // A transparent glyph leaves the black clear colour, so the three channels add up to 0.
    EXPECT_EQ(r(40, 12) + g(40, 12) + b(40, 12), 0);  // the blank
    EXPECT_GT(g(56, 12), 200);                        // B: green
    EXPECT_TRUE(test::matchesPicture(*pic, test::kFixtures, "expected_bitmap_text.png", 8, 0));
}

}  // namespace
}  // namespace cragholm

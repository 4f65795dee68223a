// Glyphs whose ink reaches left of their pen position (a serif "j" hooks
// under the letter before it) are drawn where the font puts them, not
// pushed right by that overhang: "Objective" shows no gap between "b" and
// "j".
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <optional>

#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {
namespace {

// The game's title font, whose "j" overhangs to the left.
const std::string kFont = "resources/common/Common/fonts/LinLibertine_RB.otf";
constexpr int kSize = 60;

class TLGlyphBearingTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override { addLayer("main"); }

    // The first column with ink between the two rows of the frame, if any.
    std::optional<int> firstInkedColumn(int top, int bottom) {
        display.render();
        auto pic = display.snapshot();
        if (!pic) return std::nullopt;
        for (int x = 0; x < pic->width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (test::channel(pic->pixel(x, y), 24) > 128) return x;
        return std::nullopt;
    }
};

TEST_F(TLGlyphBearingTest, AGlyphOverhangingItsPenIsDrawnWhereTheFontPutsIt) {
    ASSERT_TRUE(display.openOffscreen(200, 200));
    screen->initWith(200, 200, 200, 200, 200, 200);
    display.setClearColor({0, 0, 0, 1});
    constexpr double kLeft = 50;
    // One letter a band of 100 rows; "b" does not overhang.
    int top = 0;
    for (const char* letter : {"j", "b"}) {
        SCOPED_TRACE(letter);
        auto t = TLText::create();
        t->initWithText2(letter, kFont, kSize, 120, 100, TLJustify::Left, TLJustify::Left);
        screen->addTLObject(t, "main");
        main->insert(t);
        t->assignX(kLeft);
        t->assignY(top);
        t->setTextColor(255, 255, 255);

        // Where the font puts the glyph's ink, from its pen position.
        TTF_Font* font = TTF_OpenFont(kFont.c_str(), kSize);
        ASSERT_TRUE(font);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        ASSERT_EQ(TTF_GlyphMetrics32(font, static_cast<Uint32>(letter[0]), &minx, &maxx, &miny,
                                     &maxy, &advance),
                  0);
        TTF_CloseFont(font);
        if (letter[0] == 'j') {
            ASSERT_LT(minx, 0) << "the font's j no longer overhangs";
        }

        const auto inked = firstInkedColumn(top, top + 100);
        ASSERT_TRUE(inked);
        EXPECT_NEAR(*inked, kLeft + minx, 2);
        top += 100;
    }
}

}  // namespace
}  // namespace cragholm

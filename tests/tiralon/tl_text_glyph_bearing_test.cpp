// Glyphs that reach back over the one before them ('j' in the game's title
// face) are drawn where the font puts them: a drawn text has the spacing of
// the font system's own rendering of the same string, with no gap before
// such a glyph.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/texture.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {
namespace {

const std::string kTitleFont = "resources/common/Common/fonts/LinLibertine_RB.otf";
constexpr int kSize = 40;

// Which columns hold ink (the channel at `shift` above half) in rows [y0, y1).
std::vector<bool> inkColumns(int width, int y0, int y1, const std::function<unsigned(int, int)>& px,
                             int shift) {
    std::vector<bool> ink(static_cast<std::size_t>(width), false);
    for (int x = 0; x < width; ++x)
        for (int y = y0; y < y1; ++y)
            if ((px(x, y) >> shift & 0xff) > 128) ink[static_cast<std::size_t>(x)] = true;
    return ink;
}
// The columns from the first inked one to the last.
std::vector<bool> trimmed(const std::vector<bool>& ink) {
    const auto first = std::find(ink.begin(), ink.end(), true);
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    return first < last ? std::vector<bool>(first, last) : std::vector<bool>{};
}
// How many columns of one ink profile find no column like them within one
// column in the other (both laid from their first inked column): rounding
// moves an edge by a column, a misplaced glyph by several.
int mismatches(const std::vector<bool>& a, const std::vector<bool>& b) {
    auto at = [](const std::vector<bool>& v, long x) {
        return x >= 0 && x < static_cast<long>(v.size()) && v[static_cast<std::size_t>(x)];
    };
    int n = 0;
    const long width = static_cast<long>(std::max(a.size(), b.size()));
    for (long x = 0; x < width; ++x) {
        const bool ink = at(a, x);
        if (at(b, x - 1) != ink && at(b, x) != ink && at(b, x + 1) != ink) ++n;
    }
    return n;
}

class TLTextGlyphBearingTest : public ::testing::Test, public test::TLFixture {};

TEST_F(TLTextGlyphBearingTest, AGlyphThatReachesBackKeepsTheFontsSpacing) {
    ASSERT_TRUE(display.openOffscreen(640, 64));
    screen->initWith(640, 64, 640, 64, 640, 64);
    display.setClearColor({0, 0, 0, 1});
    addLayer("main");
    for (const std::string word : {"Projectile", "Pro jectile", "Objet", "majeur"}) {
        SCOPED_TRACE(word);
        auto t = TLText::create();
        ASSERT_TRUE(t->initWithText2(word, kTitleFont, kSize, 640, 64, TLJustify::Left));
        screen->addTLObject(t, "main");
        main->insert(t);
        t->assignX(20);
        t->assignY(0);
        frame();
        auto pic = display.snapshot();
        ASSERT_TRUE(pic);
        const auto ours = trimmed(inkColumns(
            640, 0, 64, [&](int x, int y) { return pic->pixel(x, y); }, 24));

        // The font system's own rendering of the whole string, at the face
        // the text draws with (three quarters of its size here).
        TTF_Font* font = TTF_OpenFont(kTitleFont.c_str(), kSize * 3 / 4);
        ASSERT_TRUE(font);
        SDL_Surface* ref =
            TTF_RenderUTF8_Blended(font, word.c_str(), SDL_Color{255, 255, 255, 255});
        TTF_CloseFont(font);
        ASSERT_TRUE(ref);
        auto refImage = host::Image::adopt(ref);
        const auto theirs = trimmed(inkColumns(
            refImage->width(), 0, refImage->height(),
            [&](int x, int y) { return refImage->pixel(x, y); }, 0));  // white, by alpha

        ASSERT_FALSE(theirs.empty());
        EXPECT_LE(mismatches(ours, theirs) + mismatches(theirs, ours), 2)
            << ours.size() << " columns drawn, " << theirs.size() << " by the font system";
        t->setVisible(false);
    }
}

}  // namespace
}  // namespace cragholm

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/sdl/display.hpp"
#include "host/sdl/text_box.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

// A 160 by 80 target showing 160 by 80 world units, y downwards.
class FontTest : public ::testing::Test, public test::HostFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen.openOffscreen(160, 80));
        viewport->setSize(160, 80);
        viewport->setScale(160, -80);
        viewport->setOffset(-1, 1);
        layer->setViewport(viewport);
        layer->setCamera(std::make_shared<Camera>());
        screen.setRenderTable({layer});
        screen.setClearColor({0, 0, 0, 1});
    }
    // The leftmost column with ink of `ch` drawn with its pen at x = 40.
    int leftmostInk(const std::string& fontPath, char ch) {
        auto style = std::make_shared<TextStyle>();
        style->font = Font::open(fontPath);
        style->size = 40;
        auto box = std::make_shared<TextBox>();
        box->setStyle(style);
        box->setRect(100, 60);
        box->setAlignment(Justify::Left, Justify::Left);
        box->setString(std::string(1, ch));
        box->setLoc(40, 10);
        layer->insertProp(box);
        screen.render();
        layer->removeProp(box.get());
        auto img = screen.snapshot();
        for (int x = 0; img && x < 160; ++x)
            for (int y = 0; y < 80; ++y)
                if (((img->pixel(x, y) >> 24) & 255) > 100) return x;
        return -1;
    }
    Display screen;
    ScopedPort<Display> port_{screen};
    std::shared_ptr<Viewport> viewport = std::make_shared<Viewport>();
    std::shared_ptr<Layer> layer = std::make_shared<Layer>();
};

// A letter whose ink reaches left of its pen (the hook of a "j") is drawn
// there, not pushed right, which opened a gap before it ("Ob jectives").
TEST_F(FontTest, InkStartsWhereTheGlyphMetricsPutIt) {
    for (const std::string font : {"resources/common/Common/fonts/LinLibertine_R.otf",
                                   "resources/common/Common/fonts/LinBiolinum_RB.otf",
                                   "resources/common/Common/fonts/pl/DejaVuSans.ttf"}) {
        ASSERT_TRUE(Font::open(font)) << font;  // starts the font system
        TTF_Font* ttf = TTF_OpenFont(font.c_str(), 40);
        ASSERT_TRUE(ttf) << font;
        for (char ch : {'j', 'b', 'o'}) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            ASSERT_EQ(
                TTF_GlyphMetrics32(ttf, static_cast<Uint32>(ch), &minx, &maxx, &miny, &maxy, &adv),
                0);
            EXPECT_NEAR(leftmostInk(font, ch), 40 + minx, 1) << font << " '" << ch << "'";
        }
        TTF_CloseFont(ttf);
    }
}

// Letters enough to fill several shelves of an atlas: ASCII, Polish and
// Cyrillic.
std::u32string manyLetters() {
    std::u32string out;
    for (char32_t c = U'!'; c <= U'~'; ++c)
        out += c;
    out += U"ąćęłńóśźżőű";
    for (char32_t c = U'А'; c <= U'я'; ++c)
        out += c;
    return out;
}

constexpr const char* kDejaVu = "resources/common/Common/fonts/pl/DejaVuSans.ttf";

// A face that shows a few letters holds an atlas of about their size, and
// its texture draws the atlas's own pixels rather than a second copy of them.
TEST_F(FontTest, AFewLettersHoldASmallAtlasKeptOnce) {
    auto font = Font::open(kDejaVu);
    ASSERT_TRUE(font);
    for (int size : {12, 24, 40}) {
        FontFace* face = font->face(size);
        ASSERT_TRUE(face);
        for (char32_t ch : U"Gold 12")
            if (ch) face->glyph(ch);
        auto texture = face->pageTexture(0);
        ASSERT_TRUE(texture) << size;
        EXPECT_LE(texture->width() * texture->height(), 512 * 2 * size) << size;
        EXPECT_EQ(texture->pixels(), face->pageImage(0)) << size;
    }
}

// However the atlas grows while letters are added between frames, every
// letter's texture coordinates frame its own picture, and each page's
// texture has its page's size.
TEST_F(FontTest, EveryLetterStaysWhereItsCoordinatesSayAsTheAtlasGrows) {
    auto font = Font::open(kDejaVu);
    ASSERT_TRUE(font);
    for (int size : {16, 40, 90}) {
        FontFace* face = font->face(size);
        TTF_Font* ttf = TTF_OpenFont(kDejaVu, size);
        ASSERT_TRUE(face && ttf);
        const std::u32string letters = manyLetters();
        for (char32_t ch : letters) {
            const auto& g = face->glyph(ch);
            if (g.page >= 0) face->pageTexture(g.page);  // drawn at once, as a frame would
        }
        int checked = 0;
        for (char32_t ch : letters) {
            const auto& g = face->glyph(ch);
            if (g.page < 0) continue;
            const Image* page = face->pageImage(g.page);
            auto texture = face->pageTexture(g.page);
            ASSERT_TRUE(page && texture);
            EXPECT_EQ(texture->width(), page->width());
            EXPECT_EQ(texture->height(), page->height());
            const int x0 = static_cast<int>(std::lround(g.uv.x0 * page->width()));
            const int y0 = static_cast<int>(std::lround(g.uv.y0 * page->height()));
            EXPECT_EQ(std::lround(g.uv.x1 * page->width()) - x0, std::lround(g.w));
            EXPECT_EQ(std::lround(g.uv.y1 * page->height()) - y0, std::lround(g.h));
            const SDL_Color white{255, 255, 255, 255};
            auto alone =
                Image::adopt(TTF_RenderGlyph32_Blended(ttf, static_cast<Uint32>(ch), white));
            ASSERT_TRUE(alone);
            int wrong = 0;
            for (int y = 0; y < alone->height(); ++y)
                for (int x = 0; x < alone->width(); ++x)
                    if ((alone->pixel(x, y) & 255) != (page->pixel(x0 + x, y0 + y) & 255)) ++wrong;
            EXPECT_EQ(wrong, 0) << size << " U+" << std::hex << static_cast<unsigned>(ch);
            ++checked;
        }
        EXPECT_GT(checked, 150) << size;
        TTF_CloseFont(ttf);
    }
}

// Text drawn before its atlas grew draws the same after it.
TEST_F(FontTest, TextDrawsTheSameAfterItsAtlasGrew) {
    auto style = std::make_shared<TextStyle>();
    style->font = Font::open(kDejaVu);
    ASSERT_TRUE(style->font);
    style->size = 40;
    auto box = std::make_shared<TextBox>();
    box->setStyle(style);
    box->setRect(150, 60);
    box->setAlignment(Justify::Left, Justify::Left);
    box->setString("Ag");
    box->setLoc(5, 10);
    layer->insertProp(box);
    screen.render();
    auto before = screen.snapshot();
    FontFace* face = style->font->face(40);
    for (char32_t ch : manyLetters())
        face->glyph(ch);
    screen.render();
    auto after = screen.snapshot();
    ASSERT_TRUE(before && after);
    int ink = 0, wrong = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x) {
            if (((before->pixel(x, y) >> 24) & 255) > 100) ++ink;
            if (before->pixel(x, y) != after->pixel(x, y)) ++wrong;
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace cragholm::host

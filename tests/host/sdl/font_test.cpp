#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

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

}  // namespace
}  // namespace cragholm::host

// Pictures drawn by the software renderer into a surface, compared with
// committed pictures; a few pixels are also checked by value.
#include <gtest/gtest.h>

#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

// A 64 by 64 design on a 64 by 64 target: one unit, one pixel.
class TLPixelTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display.openOffscreen(64, 64));
        screen->initWith(64, 64, 64, 64, 64, 64);
        addLayer("main");
        display.setClearColor({0, 0, 0, 1});
    }
    std::shared_ptr<host::Image> draw() {
        frame();
        return display.snapshot();
    }
    static int r(unsigned px) { return test::channel(px, 24); }
    static int g(unsigned px) { return test::channel(px, 16); }
    static int b(unsigned px) { return test::channel(px, 8); }
};

TEST_F(TLPixelTest, ShapesImagesAndRotation) {
    rect(4, 4, 24, 12, "main", {255, 0, 0});
    auto lineLike = rect(4, 34, 26, 2, "main", {255, 255, 0});
    lineLike->setPenColor(255, 255, 0, 0.5);
    ASSERT_TRUE(image("quadrants_16x16.png", "main", 28, 6));
    auto turned = image("quadrants_16x16.png", "main", 28, 38);
    turned->assignRotation(90);
    auto small = image("quadrants_16x16.png", "main", 48, 4);
    small->setScale(0.5, 0.5);
    small->setTopLeftLocation(50, 26);  // corner kept after the scale

    auto pic = draw();
    ASSERT_TRUE(pic);
    EXPECT_EQ(r(pic->pixel(10, 10)), 255);  // the red rectangle
    EXPECT_EQ(g(pic->pixel(10, 10)), 0);
    EXPECT_NEAR(r(pic->pixel(40, 5)), 128, 2);  // yellow at half opacity
    // Upright image: red top-left, white bottom-right.
    EXPECT_GT(r(pic->pixel(8, 30)), 200);
    EXPECT_LT(b(pic->pixel(8, 30)), 60);
    EXPECT_EQ(pic->pixel(19, 41) >> 8, 0xFFFFFFu);
    // A quarter turn (clockwise on screen, y growing down): red is top-right.
    EXPECT_GT(r(pic->pixel(51, 30)), 200);
    EXPECT_LT(g(pic->pixel(51, 30)), 60);
    EXPECT_GT(b(pic->pixel(40, 30)), 200);  // blue moved to the top-left
    // The half-size copy spans 8 by 8 from (26, 50).
    EXPECT_GT(r(pic->pixel(27, 51)), 200);
    EXPECT_EQ(pic->pixel(25, 51) >> 8, 0u);
    EXPECT_TRUE(test::matchesPicture(*pic, test::kFixtures, "expected_shapes_images.png", 8, 6));
}

TEST_F(TLPixelTest, AlphaAndAdditiveBlending) {
    rect(0, 0, 64, 20, "main", {0, 0, 200});
    auto faded = image("quadrants_16x16.png", "main", 2, 2);
    faded->setAlpha(0.5);
    auto glow = image("spot_16x16.png", "main", 2, 30);
    glow->prop->setBlendMode(host::BlendMode::Add);
    auto glowDark = image("spot_16x16.png", "main", 30, 30);
    glowDark->prop->setBlendMode(host::BlendMode::Add);
    auto hidden = image("quadrants_16x16.png", "main", 30, 2);
    hidden->setVisible(false);
    auto ghost = image("quadrants_16x16.png", "main", 30, 2);
    ghost->setAlpha(0);

    auto pic = draw();
    ASSERT_TRUE(pic);
    // Half of the picture's red over the blue rectangle.
    EXPECT_NEAR(r(pic->pixel(4, 4)), 115, 3);
    EXPECT_NEAR(b(pic->pixel(4, 4)), 115, 3);
    // The spot's centre is added to the blue: full blue stays, red appears.
    const unsigned centre = pic->pixel(38, 10);
    EXPECT_GT(r(centre), 230);
    EXPECT_EQ(b(centre), 255);
    // On black the spot shows alone; its transparent corners add nothing.
    EXPECT_GT(r(pic->pixel(38, 38)), 230);
    EXPECT_EQ(pic->pixel(30, 30) >> 8, 0u);
    // Hidden and alpha 0 objects draw nothing.
    EXPECT_EQ(pic->pixel(6, 34) >> 8, 0u);
    EXPECT_TRUE(test::matchesPicture(*pic, test::kFixtures, "expected_alpha_add.png", 8, 6));
}

TEST_F(TLPixelTest, ResizedRectangleAndRemovedObjectsDisappear) {
    auto bar = rect(10, 10, 40, 10, "main", {0, 255, 0});
    bar->resizeRect(0, 10);
    bar->setTopLeftLocation(10, 10);
    EXPECT_DOUBLE_EQ(bar->x(), 10);
    auto img = image("quadrants_16x16.png", "main", 30, 30);
    img->remove();
    auto pic = draw();
    for (int y = 0; y < 64; y += 3) {
        for (int x = 0; x < 64; x += 3)
            ASSERT_EQ(pic->pixel(x, y) >> 8, 0u) << x << "," << y;
    }
}

TEST_F(TLPixelTest, LayersDrawOnlyInsideTheViewport) {
    // A 64 by 64 design for a 48 pixel wide target on a 64 pixel window: the
    // viewport covers 60 by 64 pixels from the corner (80 units across at
    // 0.75 pixels a unit, the design origin 6 pixels in).
    screen->initWith(64, 64, 48, 64, 64, 64);
    ASSERT_DOUBLE_EQ(screen->viewport->rect().x1, 60);
    rect(0, -20, 120, 64, "main", {255, 0, 0});
    auto pic = draw();
    EXPECT_EQ(r(pic->pixel(2, 30)), 255);
    EXPECT_EQ(r(pic->pixel(58, 30)), 255);
    EXPECT_EQ(pic->pixel(61, 30) >> 8, 0u);  // beyond the viewport: not drawn
    EXPECT_EQ(pic->pixel(63, 10) >> 8, 0u);
}

TEST_F(TLPixelTest, DebugLinesOutlineTheModelAndTheWorldBox) {
    rect(2, 2, 12, 12, "main", {0, 0, 200});
    auto turned = rect(30, 30, 20, 20, "main", {0, 0, 200});
    turned->assignRotation(45);
    auto plain = draw();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixel(1, 8) >> 8, 0u);

    TLFactory::showDebugLines();
    auto lined = draw();
    display.setDebugLines(false);
    ASSERT_TRUE(lined);
    // The model box, 2 pixels wide about the rectangle's left edge: white.
    EXPECT_EQ(lined->pixel(1, 8) >> 8, 0xFFFFFFu);
    EXPECT_EQ(b(lined->pixel(8, 8)), 200) << "the inside is not outlined";
    // The turned square's world box (the upright box around the diamond):
    // light grey on its left and top edges, away from the diamond's own
    // white outline; nothing between the box and the diamond.
    for (auto [px, py] : {std::pair{25, 30}, std::pair{30, 24}}) {
        EXPECT_NEAR(r(lined->pixel(px, py)), 191, 2) << px << "," << py;
        EXPECT_NEAR(g(lined->pixel(px, py)), 191, 2) << px << "," << py;
        EXPECT_NEAR(b(lined->pixel(px, py)), 191, 2) << px << "," << py;
    }
    EXPECT_EQ(lined->pixel(29, 28) >> 8, 0u);
    EXPECT_EQ(plain->pixel(25, 30) >> 8, 0u);
}

}  // namespace
}  // namespace cragholm

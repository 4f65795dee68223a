/*
 * Checks the pure arithmetic that turns a configured size entry into design, screen and output
 * sizes, and the parser for window size texts. No display or fixture is needed. The results of
 * computeFactoryLayout are passed on to sceneParamsOf, which gives the position and size of the
 * scene within the output.
 */
#include <gtest/gtest.h>

#include "tiralon/tl_factory_layout.hpp"

namespace cragholm {
namespace {

TEST(FactoryLayout, PlainSizesComeFromTheEntry) {
    // The entry holds the design width and height, then the screen's. The two flags are landscape
    // and stretch, and the last argument is the graphics design.
    auto l = computeFactoryLayout({640, 960, 320, 480}, false, false, {});
    EXPECT_EQ(l.width, 640);
    EXPECT_EQ(l.height, 960);
    EXPECT_EQ(l.screenWidth, 320);
    EXPECT_EQ(l.screenHeight, 480);
    EXPECT_EQ(l.outWidth, 640);
    EXPECT_EQ(l.outHeight, 960);
    EXPECT_FALSE(l.stretchViewport);
    auto p = sceneParamsOf(l);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 960);
}

TEST(FactoryLayout, LandscapeSwapsBothSizes) {
    auto l = computeFactoryLayout({640, 960, 320, 480}, true, false, {});
    EXPECT_EQ(l.width, 960);
    EXPECT_EQ(l.height, 640);
    EXPECT_EQ(l.screenWidth, 480);
    EXPECT_EQ(l.screenHeight, 320);
}

TEST(FactoryLayout, StretchLetterboxes) {
    auto l = computeFactoryLayout({640, 960, 640, 960}, false, true, {768, 1024});
    ASSERT_TRUE(l.stretchViewport);
    const auto& v = *l.stretchViewport;
    EXPECT_DOUBLE_EQ(v.xMin, 0);
    // The design is cut to the shape of the graphics design: 640 * 1024 / 768 = 853.333 units
    // high, which leaves (960 - 853.333) / 2 = 53.333 at each end.
    EXPECT_NEAR(v.yMin, 53.333, 1e-3);
    EXPECT_DOUBLE_EQ(v.xMax, 640);
    EXPECT_NEAR(v.yMax, 906.667, 1e-3);
    EXPECT_EQ(v.scaleX, 768);
    EXPECT_EQ(v.scaleY, -1024);
    EXPECT_EQ(l.outWidth, 768);
    EXPECT_EQ(l.outHeight, 1024);
    EXPECT_NEAR(l.screenYOffset, 53.333, 1e-3);
    EXPECT_EQ(l.screenUnitsX, 768);
    auto p = sceneParamsOf(l);
    // The scene is centred in the output: (1024 - 960) / 2 = 32 from the top and (768 - 640) / 2 =
    // 64 from the left.
    EXPECT_EQ(p.top, 32);
    EXPECT_EQ(p.left, 64);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 960);
    // A game taller than the device: bars left and right instead.
    auto tall = computeFactoryLayout({640, 960, 640, 960}, false, true, {500, 1000});
    // At 500 by 1000 the full height of 960 needs a width of 480, so (640 - 480) / 2 = 80 units
    // fall on each side.
    EXPECT_DOUBLE_EQ(tall.stretchViewport->xMin, 80);
    EXPECT_DOUBLE_EQ(tall.stretchViewport->xMax, 560);
    EXPECT_DOUBLE_EQ(tall.stretchViewport->yMin, 0);
    EXPECT_DOUBLE_EQ(tall.screenXOffset, 80);
    EXPECT_DOUBLE_EQ(tall.screenYOffset, 0);
    // No graphics design: nothing to letterbox by.
    EXPECT_FALSE(computeFactoryLayout({640, 960, 640, 960}, false, true, {}).stretchViewport);
}

TEST(FactoryLayout, WindowedSizeText) {
    EXPECT_EQ(parseWindowedSize("1280x720"), std::make_pair(1280, 720));
    // Space around the text is ignored, but space inside it is refused, as "1280 x 720" below
    // shows.
    EXPECT_EQ(parseWindowedSize(" 1280x720\n"), std::make_pair(1280, 720));
    EXPECT_EQ(parseWindowedSize("320x240"), std::make_pair(320, 240));
    // Both sides must be plain digits and within limits: 800x200 fails on its height alone, while
    // 320x240 above is still accepted.
    for (const char* bad :
         {"", "x", "1280", "1280x", "x720", "0x720", "-5x720", "1280x720x3", "12a0x720",
          "99999x720", "1280 x 720", "+800x600", "100x100", "800x200", "1x1"})
        EXPECT_EQ(parseWindowedSize(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace cragholm

// The factory: start-up from the configured sizes and every create operation.
#include <gtest/gtest.h>

#include "host/sdl/particle_draw.hpp"
#include "support/ui/input_driver.hpp"
#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

const std::string kParticles = "tests/fixtures/particles/";

// The factory keeps its sizes in static members that outlive a test, so the destructor puts back
// an empty layout. Without that, the sizes of one test would reach into the next. The layer is
// added in the constructor, once the fixture base has been built.
class TLFactoryTest : public ::testing::Test, public test::TLFixture {
  protected:
    TLFactoryTest() { addLayer("main"); }
    ~TLFactoryTest() override { TLFactory::applyLayout({}); }
    std::string img(const std::string& f) { return test::kFixtures + f; }
    // Names the target alone and leaves the other start-up options at their defaults.
    static TLFactoryInit target(TLFactoryInit::Target t) {
        TLFactoryInit how;
        how.target = t;
        return how;
    }
};

TEST_F(TLFactoryTest, InitOpensTheDisplayWithTheConfiguredSizes) {
    // The device name picks the entry of config().sizes that init reads, so both must be set
    // before the call.
    config().device = "test";
    config().sizes["test"] = {640, 960, 320, 480};
    ASSERT_TRUE(TLFactory::init(target(TLFactoryInit::Target::Offscreen)));
    EXPECT_EQ(TLFactory::width, 640);
    EXPECT_EQ(TLFactory::height, 960);
    EXPECT_EQ(TLFactory::screenWidth, 320);
    EXPECT_EQ(TLFactory::outWidth, 640);
    // The display opens at the screen size of 320, while the scene and the viewport keep to the
    // design width of 640.
    EXPECT_EQ(display.width(), 320);
    auto p = getSceneParams();
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 960);
    // A new screen and main group of the factory's own.
    EXPECT_NE(TLFactory::getCurrentScreen(), screen);
    EXPECT_EQ(TLFactory::mainGroup()->name, "mainGroup");
    EXPECT_EQ(TLFactory::getCurrentScreen()->viewport_info.scale.x, 640);
    TLFactory::shutdown();
}

TEST_F(TLFactoryTest, InitInStretchModeLetterboxes) {
    config().device = "test";
    config().sizes["test"] = {640, 960, 640, 960};
    config().stretch = true;
    config().graphicsDesign = {768, 1024};
    // The numbers are those of the letterbox case in the layout tests. This test shows that init
    // carries them into the screen's viewport and the scene parameters.
    ASSERT_TRUE(TLFactory::init(target(TLFactoryInit::Target::None)));
    EXPECT_EQ(TLFactory::outWidth, 768);
    EXPECT_EQ(TLFactory::outHeight, 1024);
    auto p = getSceneParams();
    EXPECT_EQ(p.top, 32);
    EXPECT_EQ(p.left, 64);
    auto s = TLFactory::getCurrentScreen();
    ASSERT_TRUE(s->stretch);
    EXPECT_NEAR(s->viewport->rect().y0, 53.333, 1e-3);
    EXPECT_EQ(s->viewport->scale().x, 768);
    EXPECT_EQ(s->viewport->scale().y, -1024);
    TLFactory::shutdown();
}

TEST_F(TLFactoryTest, ImagesArePlacedByTheirTopLeftCorner) {
    TLPlaceOptions o;
    o.layer = "main";
    o.top = 10;
    o.left = 20;
    auto a = TLFactory::createImage(img("green_100x50.png"), o);
    ASSERT_TRUE(a);
    // Objects are positioned by their centre, so the corner is moved by half the picture: 20 +
    // 100/2 = 70 and 10 + 50/2 = 35.
    EXPECT_DOUBLE_EQ(a->x(), 70);
    EXPECT_DOUBLE_EQ(a->y(), 35);
    EXPECT_EQ(a->getParentGroup(), main);
    // Without options the corner is at 0,0. The image still joins the main group, but it has no
    // layer.
    auto bare = TLFactory::createImage(img("green_100x50.png"));
    EXPECT_DOUBLE_EQ(bare->x(), 50);
    EXPECT_DOUBLE_EQ(bare->y(), 25);
    EXPECT_FALSE(bare->layerId);
    EXPECT_EQ(bare->getParentGroup(), main);
    // Two images of one file share one cache entry.
    EXPECT_EQ(cache.gfx().size(), 1u);
    EXPECT_EQ(cache.gfx()[0]->alloc_count, 2);
    EXPECT_FALSE(TLFactory::createImage(img("missing.png"), o));
    EXPECT_FALSE(TLFactory::createImage("", o));
}

TEST_F(TLFactoryTest, TextsUseTheDefaultFaceAndTheirCorner) {
    TLTextOptions o;
    o.layer = "main";
    o.top = 40;
    o.left = 30;
    o.width = 200;
    o.height = 50;
    auto t = TLFactory::createText("Hello", o);
    ASSERT_TRUE(t);
    EXPECT_EQ(std::get<std::string>(t->fontName), defaultTextFont());
    EXPECT_EQ(t->size, 15);
    ASSERT_TRUE(t->textbox);
    EXPECT_EQ(t->textbox->horizontal(), TLJustify::Center);
    EXPECT_EQ(t->textbox->vertical(), TLJustify::Center);
    // A text keeps the corner itself as its position, with no shift by half its 200 by 50 box as
    // an image would have.
    EXPECT_DOUBLE_EQ(t->x(), 30);
    EXPECT_DOUBLE_EQ(t->y(), 40);
    EXPECT_EQ(t->getParentGroup(), main);
    EXPECT_TRUE(t->font) << "the default face is shipped";

    // A left-aligned text without a vertical justification is still centred
    // vertically; a vertical one given is kept.
    o.alignment = TLJustify::Left;
    auto left = TLFactory::createText("Left", o);
    ASSERT_TRUE(left && left->textbox);
    EXPECT_EQ(left->textbox->horizontal(), TLJustify::Left);
    EXPECT_EQ(left->textbox->vertical(), TLJustify::Center);
    // For the vertical direction Right stands for the bottom edge; the same enum serves both
    // directions.
    o.valignment = TLJustify::Right;
    auto bottom = TLFactory::createText("Bottom", o);
    ASSERT_TRUE(bottom && bottom->textbox);
    EXPECT_EQ(bottom->textbox->vertical(), TLJustify::Right);
}

TEST_F(TLFactoryTest, ButtonLabelsNeedTextAndFont) {
    TLButtonOptions o;
    o.layer = "main";
    o.text = "Go";
    // A label needs a font as well as a text. Without one the button is still made, just with no
    // label.
    auto noFont = TLFactory::createButton(img("blue_64x32.png"), o);
    ASSERT_TRUE(noFont);
    EXPECT_FALSE(noFont->getLabel());
    o.font = defaultTextFont();
    // A selected image that cannot be loaded is left out and the button survives. A missing main
    // image, tried last, gives no button at all.
    o.imageSelected = img("missing.png");
    o.xOffset = 5;
    o.yOffset = 7;
    o.top = 10;
    o.left = 20;
    auto b = TLFactory::createButton(img("blue_64x32.png"), o);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->getLabel());
    EXPECT_FALSE(b->getSelectedImage());
    // The 64 by 32 picture puts the centre at 20 + 32 = 52 and 10 + 16 = 26.
    EXPECT_DOUBLE_EQ(b->x(), 52);
    EXPECT_DOUBLE_EQ(b->y(), 26);
    // The label starts from the button's corner, not its centre: 20 + 5 = 25 and 10 + 7 = 17.
    EXPECT_DOUBLE_EQ(b->getLabel()->x(), 25);
    EXPECT_DOUBLE_EQ(b->getLabel()->y(), 17);
    EXPECT_EQ(b->getLabel()->textbox->horizontal(), TLJustify::Center);
    EXPECT_FALSE(TLFactory::createButton(img("missing.png"), o));
}

TEST_F(TLFactoryTest, RectanglesStayAtLevelOneOutsideAnyGroup) {
    TLShapeOptions o;
    o.layer = "main";
    auto r1 = TLFactory::createRect(0, 0, 10, 10, o);
    auto image = TLFactory::createImage(img("blue_64x32.png"), o);
    // The first two arguments are top and left, in that order: x is 6 + 10/2 = 11 and y is 5 +
    // 20/2 = 15.
    auto r2 = TLFactory::createRect(5, 6, 10, 20, o);
    EXPECT_EQ(r1->getLevel(), 1);
    EXPECT_EQ(r2->getLevel(), 1);
    EXPECT_FALSE(r1->getParentGroup());
    // The image joins the main group and gets a level there, whereas the rectangles on either side
    // of it stay at 1.
    EXPECT_EQ(image->getLevel(), 2);
    EXPECT_DOUBLE_EQ(r2->x(), 11);
    EXPECT_DOUBLE_EQ(r2->y(), 15);
    EXPECT_NEAR(r1->shapeR, 0.9996, 1e-9);
    o.parentGroup = main;
    auto grouped = TLFactory::createRect(0, 0, 1, 1, o);
    EXPECT_EQ(grouped->getParentGroup(), main);
    // Once a parent group is given, a rectangle takes the next level of that group, one above the
    // image's 2.
    EXPECT_EQ(grouped->getLevel(), 3);
}

TEST_F(TLFactoryTest, LinesAndCircles) {
    TLShapeOptions o;
    o.layer = "main";
    o.top = 128;
    o.left = 64;
    auto wall = TLFactory::createLine(0, 64, 2, o);
    EXPECT_DOUBLE_EQ(wall->x(), 64);
    // The line runs from its corner by 0 across and 64 down and is placed by its middle: 128 +
    // 64/2 = 160.
    EXPECT_DOUBLE_EQ(wall->y(), 160);
    EXPECT_EQ(wall->alpha, 1.0);
    EXPECT_EQ(wall->getParentGroup(), main);
    // A circle is given by its centre, so the top and left still set in the options do not move
    // it. Unlike the line, it joins no group.
    auto c = TLFactory::createCircle(30, 40, 5, o);
    EXPECT_DOUBLE_EQ(c->x(), 30);
    EXPECT_DOUBLE_EQ(c->y(), 40);
    EXPECT_FALSE(c->getParentGroup());
}

// A filled rectangle draws inside its box, resized or not, so that a frame
// leaves one lying off screen out; a line's pen may reach past its box.
TEST_F(TLFactoryTest, ARectangleDrawsOnlyInsideItsBoxALineMayNot) {
    TLShapeOptions o;
    o.layer = "main";
    auto tile = TLFactory::createRect(0, 0, 10, 10, o);
    ASSERT_TRUE(tile->getPropPtr());
    EXPECT_TRUE(tile->getPropPtr()->drawsInsideBox());
    // The new size must reach the prop's box and leave the drawsInsideBox answer true, or a
    // resized tile would no longer be skipped when off screen.
    tile->resizeRect(40, 20);
    host::Rect box;
    ASSERT_TRUE(tile->getPropPtr()->worldBox(box));
    EXPECT_DOUBLE_EQ(box.x1 - box.x0, 40);
    EXPECT_DOUBLE_EQ(box.y1 - box.y0, 20);
    EXPECT_TRUE(tile->getPropPtr()->drawsInsideBox());
    auto wall = TLFactory::createLine(0, 64, 2, o);
    ASSERT_TRUE(wall->getPropPtr());
    EXPECT_FALSE(wall->getPropPtr()->drawsInsideBox());
}

TEST_F(TLFactoryTest, ParticlesUpToTenThousandAtTheirCorner) {
    TLPlaceOptions o;
    o.layer = "main";
    o.top = 200;
    o.left = 100;
    auto p = TLFactory::createParticle(kParticles + "max10000.pex", nullptr, o);
    ASSERT_TRUE(p);
    // An emitter is placed at the given corner as it stands, because it has no picture size to
    // halve.
    EXPECT_DOUBLE_EQ(p->x(), 100);
    EXPECT_DOUBLE_EQ(p->y(), 200);
    EXPECT_EQ(p->getParentGroup(), main);
    // The size is noted so that the refused file, one particle over the limit, can be shown to
    // leave nothing behind in the group.
    const int members = main->getSize();
    EXPECT_FALSE(TLFactory::createParticle(kParticles + "max10001.pex", nullptr, o));
    EXPECT_EQ(main->getSize(), members);
    // A plugin given is used instead of the file.
    auto plugin = host::loadParticleDesignerFile(kParticles + "spark.pex").plugin;
    auto q = TLFactory::createParticle("not read.pex", plugin, o);
    ASSERT_TRUE(q);
    // The capacity of 20 belongs to the plugin loaded from spark.pex, which shows that the path
    // passed along with it was not used.
    EXPECT_EQ(dynamic_cast<host::ParticleProp*>(q->prop.get())->system().capacity(), 20);
}

TEST_F(TLFactoryTest, StripsAndCustomShapes) {
    auto s = TLFactory::createAnim(img("strip_red_green_32x16.png"), 16, 16, 50, 60, 1, 1,
                                   std::string("main"));
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->x(), 50);  // its centre, not its corner
    EXPECT_DOUBLE_EQ(s->y(), 60);
    TLPlaceOptions o;
    o.top = 1;
    o.left = 2;
    auto shape = TLFactory::createCustomShape(10, 20, nullptr, o);
    // A custom shape is placed by its corner: 2 + 10/2 = 7 and 1 + 20/2 = 11.
    EXPECT_DOUBLE_EQ(shape->x(), 7);
    EXPECT_DOUBLE_EQ(shape->y(), 11);
    TLObject::CopyRectOptions c;
    c.srcXMax = 8;
    c.destXMax = 8;
    c.srcYMax = 8;
    c.destYMax = 8;
    auto copy = TLFactory::createCopyRect(img("quadrants_16x16.png"), c, o);
    ASSERT_TRUE(copy);
    // The source is 8 wide, so the centre lies at 2 + 8/2 = 6.
    EXPECT_DOUBLE_EQ(copy->x(), 6);
    auto engine = TLFactory::createKestruneImage(img("blue_64x32.png"));
    ASSERT_TRUE(engine);
    auto fromEngine = TLFactory::createImageFromKestruneImage(engine, o);
    EXPECT_DOUBLE_EQ(fromEngine->x(), 34);
    EXPECT_TRUE(TLFactory::createBlankKestruneImage(4, 4));
    // This image is still in the main group when its asset is removed; the cache entry goes
    // regardless of that use.
    TLFactory::createImage(img("blue_64x32.png"));
    TLFactory::removeAsset(img("blue_64x32.png"));
    EXPECT_FALSE(cache.getGfxByPath(img("blue_64x32.png")));
}

}  // namespace
}  // namespace cragholm

namespace cragholm {
namespace {

// Taps at design coordinates land on the object there even when the window
// is half the design size.
TEST(TLFactoryInput, TapsAtDesignCoordinatesThroughTheViewport) {
    test::TLFixture fx;
    config().device = "test";
    config().sizes["test"] = {640, 960, 320, 480};
    TLFactoryInit how;
    how.target = TLFactoryInit::Target::None;
    ASSERT_TRUE(TLFactory::init(how));
    auto layer = std::make_shared<host::Layer>();
    auto screen = TLFactory::getCurrentScreen();
    // The layer shares the viewport that init set up, which is what turns a window point into
    // design units for both drawing and touch.
    layer->setViewport(screen->viewport);
    layer->setCamera(std::make_shared<host::Camera>());
    screen->layers["main"] = layer;
    screen->setRenderTable({layer});
    int ups = 0;
    TLButtonOptions o;
    o.layer = "main";
    // The button covers 400 to 464 across and 600 to 632 down, so its centre is at 432,616, the
    // point tapped first.
    o.top = 600;
    o.left = 400;
    o.onTouchUp = [&](TLEvent*) { ++ups; };
    auto b = TLFactory::createButton(test::kFixtures + "blue_64x32.png", o);
    ASSERT_TRUE(b);
    test::InputDriver drive(fx.loop, fx.input, [&](double dt) { fx.frame(dt); });
    drive.tap(432, 616);
    EXPECT_EQ(ups, 1);
    // In the half-size window the button's centre sits at 216,308. Taken as design units that
    // point lies well outside the button, so the count must stay at 1.
    drive.tap(216, 308);  // the window point of that place, read as design units
    EXPECT_EQ(ups, 1);
    TLFactory::shutdown();
    // These are plain tests without the TLFactoryTest destructor, so the static layout has to be
    // reset by hand.
    TLFactory::applyLayout({});
}

TEST(TLFactoryInput, TheDesktopKeyboardTypesThroughTextInput) {
    test::TLFixture fx;
    config().device = "test";
    config().sizes["test"] = {640, 960, 320, 480};
    // Text input is switched off first, so that finding it active afterwards can only be the work
    // of init.
    SDL_StopTextInput();
    TLFactoryInit how;
    how.target = TLFactoryInit::Target::None;
    ASSERT_TRUE(TLFactory::init(how));
    EXPECT_TRUE(SDL_IsTextInputActive());
    TLFactory::shutdown();
    TLFactory::applyLayout({});
}

// Given only the destination's near corner, a copied rectangle lands there
// at the source's size.
TEST_F(TLFactoryTest, CopyRectFarCornerDefaultsToTheSourceSize) {
    ASSERT_TRUE(display.openOffscreen(640, 960));
    TLObject::CopyRectOptions c;
    c.srcXMin = 8;  // the white bottom-right quadrant
    c.srcYMin = 8;
    c.srcXMax = 16;
    c.srcYMax = 16;
    TLPlaceOptions o;
    o.layer = "main";
    auto copy = TLFactory::createCopyRect(img("quadrants_16x16.png"), c, o);
    ASSERT_TRUE(copy);
    // The source runs from 8 to 16, which makes the copy 8 units wide.
    EXPECT_EQ(copy->originalWidth, 8);
    frame();
    auto pic = display.snapshot();
    // The point 4,4 is the middle of the 8 by 8 copy at the origin. The shift drops the lowest
    // byte and leaves the three colour channels, all full for white.
    EXPECT_EQ(pic->pixel(4, 4) >> 8, 0xFFFFFFu);
}

// Every window size the settings screen offers shows the whole design,
// letterboxed in the middle of the window: here a full-design rectangle of a
// 16:9 screen (1820 by 1024 units for 1920 by 1080 pixels).
TEST_F(TLFactoryTest, EveryWindowSizeShowsTheWholeDesignLetterboxed) {
    config().device = "test";
    config().sizes["test"] = {1820, 1024, 1920, 1080};
    const std::vector<std::pair<int, int>> sizes{
        {2560, 1080}, {1920, 1080}, {1280, 1024}, {1600, 900}, {1280, 800},
        {1365, 768},  {1228, 768},  {1024, 768},  {960, 768},  {800, 600}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TLFactoryInit how = target(TLFactoryInit::Target::Offscreen);
        // The window size overrides the configured 1920 by 1080, as the snapshot's width confirms
        // below.
        how.windowed = std::make_pair(w, h);
        ASSERT_TRUE(TLFactory::init(how));
        // Each init makes a new screen, so the screen, its layer and its render table are set up
        // again for every size.
        auto s = TLFactory::getCurrentScreen();
        auto layer = std::make_shared<host::Layer>();
        layer->setViewport(s->viewport);
        layer->setCamera(std::make_shared<host::Camera>());
        s->layers["main"] = layer;
        s->setRenderTable({layer});
        TLShapeOptions o;
        o.layer = "main";
        o.rgb = {255, 0, 0};
        auto full = TLFactory::createRect(0, 0, 1820, 1024, o);
        // The hit lookups at the end of the loop need a touchable object to find.
        full->touchable = true;
        display.render();
        auto pic = display.snapshot();
        ASSERT_TRUE(pic);
        ASSERT_EQ(pic->width(), w);
        // The tighter direction sets the scale. For 1024 by 768, k is 1024 / 1820 = 0.563, the
        // design is about 576 pixels high, and bars of about 96 remain above and below.
        const double k = std::min(w / 1820.0, h / 1024.0);
        const double mx = (w - 1820 * k) / 2, my = (h - 1024 * k) / 2;
        const auto red = [&](double x, double y) {
            return test::channel(pic->pixel(static_cast<int>(x), static_cast<int>(y)), 24) > 200;
        };
        // The samples lie two or three pixels inside the edge, so rounding of a fractional bar
        // width cannot decide the result.
        EXPECT_TRUE(red(mx + 2, h / 2.0));      // left edge of the design
        EXPECT_TRUE(red(w - mx - 3, h / 2.0));  // right edge
        EXPECT_TRUE(red(w / 2.0, my + 2));      // top
        EXPECT_TRUE(red(w / 2.0, h - my - 3));  // bottom
        // Bars are sampled only from 4 pixels up. A thinner one, as at 1600 by 900, leaves no room
        // for a point 3 pixels beyond the edge.
        if (my >= 4) {
            EXPECT_FALSE(red(w / 2.0, my - 3));  // the bars stay clear
            EXPECT_FALSE(red(w / 2.0, h - my + 2));
        }
        if (mx >= 4) {
            EXPECT_FALSE(red(mx - 3, h / 2.0));
        }
        // The design's corners are where a tap finds them.
        EXPECT_EQ(s->getObjectsWithHighestLevelOn(mx + 2, my + 2).size(), 1u);
        // These lookups take window pixels, not design units. Exactly one object, the full-size
        // rectangle, must be found at both corners.
        EXPECT_EQ(s->getObjectsWithHighestLevelOn(w - mx - 3, h - my - 3).size(), 1u);
        full->remove();
        // The factory is shut down on every pass so that the next size starts from a fresh init.
        TLFactory::shutdown();
    }
}

}  // namespace
}  // namespace cragholm

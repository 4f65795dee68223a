// The display object kinds: what each makes, and one drawn picture each.
#include <gtest/gtest.h>

#include <functional>

#include "host/sdl/particle_draw.hpp"
#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"

namespace cragholm {
namespace {

// A relative path: the tests have to run from the directory that contains tests/.
const std::string kParticles = "tests/fixtures/particles/";

// A 64 by 64 design on a 64 by 64 offscreen target: one unit, one pixel.
class TLKindsTest : public ::testing::Test, public test::TLFixture {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // target.
        ASSERT_TRUE(display.openOffscreen(64, 64));
        screen->initWith(64, 64, 64, 64, 64, 64);
        addLayer("main");
        // Opaque black, so a pixel whose colour bytes are all 0 means that nothing visible was
        // drawn there.
        display.setClearColor({0, 0, 0, 1});
    }
    std::shared_ptr<TLObject> place(std::shared_ptr<TLObject> o, double top, double left) {
        // The location is set before the object joins the layer and the group, so it is in place
        // for its first frame.
        o->setTopLeftLocation(top, left);
        screen->addTLObject(o, "main");
        main->insert(o);
        return o;
    }
    std::shared_ptr<host::Image> draw() {
        // The picture is the one made by this frame. Each draw() therefore also moves animations
        // and particles on by one step.
        frame();
        return display.snapshot();
    }
    // Pixels are packed with red in the top byte, then green, blue and alpha. That is why the
    // tests compare `pixel >> 8`: it drops the alpha.
    static int r(unsigned px) { return test::channel(px, 24); }
    static int g(unsigned px) { return test::channel(px, 16); }
    static int b(unsigned px) { return test::channel(px, 8); }
};

TEST_F(TLKindsTest, EngineImageShowsOnlyItsAreaOfAPowerOfTwoCopy) {
    auto img = host::Image::load(test::kFixtures + "gradient_100x60.png");
    ASSERT_TRUE(img);
    auto o = TLObject::create();
    o->initWithKestruneImage(img);
    EXPECT_EQ(o->originalWidth, 100);
    EXPECT_EQ(o->originalHeight, 60);
    // Each side is rounded up to a power of two: 100 to 128 and 60 to 64.
    EXPECT_EQ(o->pow2Width, 128);
    EXPECT_EQ(o->pow2Height, 64);
    EXPECT_EQ(o->name, "");
    EXPECT_EQ(o->alpha, 1.0);
    auto* quad = dynamic_cast<host::QuadDeck*>(o->gfxQuad.get());
    ASSERT_TRUE(quad);
    // The used share of the copy: 100 / 128 = 0.78125 and 60 / 64 = 0.9375. With 1.0 the padding
    // would be drawn as well.
    EXPECT_DOUBLE_EQ(quad->uvRect().x1, 0.78125);
    EXPECT_DOUBLE_EQ(quad->uvRect().y1, 0.9375);
    // The quad is centred on the object's location, so it starts at -100 / 2.
    EXPECT_DOUBLE_EQ(quad->rect().x0, -50);
    // Drawn with its left edge at -18: white up to x 31, blue after.
    place(o, 0, -18);
    auto pic = draw();
    // Column 30 on the target is column 48 of the image (30 + 18), just left of the colour change;
    // 34 is column 52, just right of it.
    EXPECT_EQ(pic->pixel(30, 30) >> 8, 0xFFFFFFu);
    EXPECT_GT(b(pic->pixel(34, 30)), 200);
    EXPECT_LT(r(pic->pixel(34, 30)), 40);
    EXPECT_EQ(pic->pixel(30, 61) >> 8, 0u);  // 60 high only
}

TEST_F(TLKindsTest, CopiedRectangleAndBlankImage) {
    auto o = TLObject::create();
    TLObject::CopyRectOptions c;
    // The minimum fields left unset keep their defaults. The result is 8 wide and 16 high, the
    // size of the destination.
    c.srcXMin = 8;  // the quadrants' right half
    c.srcXMax = 16;
    c.srcYMax = 16;
    c.destXMax = 8;
    c.destYMax = 16;
    ASSERT_TRUE(o->initCopyRect(test::kFixtures + "quadrants_16x16.png", c));
    EXPECT_EQ(o->originalWidth, 8);
    EXPECT_EQ(o->originalHeight, 16);
    place(o, 0, 0);
    auto pic = draw();
    // The white bottom-right quadrant is now bottom-left.
    EXPECT_EQ(pic->pixel(2, 12) >> 8, 0xFFFFFFu);
    // Column 10 lies past the 8-wide copy, so the left half of the source was not brought along.
    EXPECT_EQ(pic->pixel(10, 12) >> 8, 0u);

    // A file that can't be loaded gives false, as does a blank image with a zero side below.
    EXPECT_FALSE(TLObject::create()->initCopyRect(test::kFixtures + "none.png", c));
    auto blank = TLObject::create();
    ASSERT_TRUE(blank->initBlank(20, 10));
    EXPECT_EQ(blank->originalWidth, 20);
    EXPECT_EQ(blank->pow2Width, 32);
    EXPECT_FALSE(TLObject::create()->initBlank(0, 10));
}

TEST_F(TLKindsTest, LinesAppearWithTheirAlphaAndPenColour) {
    auto line = TLObject::create();
    line->initWithLine(40, 0, 2, {255, 255, 255}, 0.0);
    EXPECT_EQ(line->name, "shape");
    EXPECT_EQ(line->originalWidth, 40);
    place(line, 10, 10);
    EXPECT_EQ(draw()->pixel(30, 10) >> 8, 0u);  // alpha 0 draws nothing
    // Colour parts run from 0 to 255 here but alpha from 0 to 1. Half of 255 over black is about
    // 128.
    line->setPenColor(255, 0, 0, 0.5);
    auto pic = draw();
    EXPECT_NEAR(r(pic->pixel(30, 10)), 128, 3);
    EXPECT_EQ(g(pic->pixel(30, 10)), 0);
    // A vertical wall: 0 wide, 64 high would run from its top-left corner down.
    auto wall = TLObject::create();
    wall->initWithLine(0, 30, 2, {0, 255, 0});
    place(wall, 20, 50);
    EXPECT_DOUBLE_EQ(wall->x(), 50);
    // The centre is the top plus half the height: 20 + 30 / 2 = 35. The wall ends at y 50, so row
    // 55 below is empty.
    EXPECT_DOUBLE_EQ(wall->y(), 35);
    pic = draw();
    EXPECT_GT(g(pic->pixel(50, 40)), 200);
    EXPECT_EQ(pic->pixel(50, 55) >> 8, 0u);
}

TEST_F(TLKindsTest, CirclesAreHalfOpaqueWhateverTheAlpha) {
    auto c = TLObject::create();
    c->initWithCircle(32, 32, 10, {255, 255, 255});
    EXPECT_EQ(c->originalWidth, 20);
    // Unlike images, shapes have no padded copy: the size stays 20 and is not rounded up to 32.
    EXPECT_EQ(c->pow2Width, 20);
    EXPECT_NEAR(c->shapeR, 0.9996, 1e-9);
    c->setLocation(32, 32);
    screen->addTLObject(c, "main");
    // Even with alpha set to 1 the centre comes out near 128 over black, half of full white.
    c->setAlpha(1);
    auto pic = draw();
    EXPECT_NEAR(r(pic->pixel(32, 32)), 128, 3);
    // 13 below the centre, outside the radius of 10.
    EXPECT_EQ(pic->pixel(32, 45) >> 8, 0u);
    EXPECT_EQ(pic->pixel(20, 20) >> 8, 0u);  // outside the disc, inside the box
}

TEST_F(TLKindsTest, CustomShapesDrawWithTheCallersRoutine) {
    auto s = TLObject::create();
    int calls = 0;
    // The routine is stored and runs when the object is drawn, not here, so what it captures by
    // reference must live until then. It gets the object's box to draw in.
    s->initWithCustomShape(20, 10, [&](host::DrawContext& dc, const host::Rect& box) {
        ++calls;
        // The draw context takes colour parts from 0 to 1, unlike TLObject's setPenColor with its
        // 0 to 255.
        dc.setPenColor(0, 0, 1, 1);
        dc.fillRect(box.x0, box.y0, box.x1, box.y1);
    });
    EXPECT_EQ(s->name, "shape");
    place(s, 4, 4);
    auto pic = draw();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b(pic->pixel(10, 8)), 255);
    EXPECT_EQ(pic->pixel(30, 8) >> 8, 0u);
}

TEST_F(TLKindsTest, StripsShowTheirFramesInTurn) {
    auto s = TLObject::create();
    ASSERT_TRUE(s->initWithAnim2(test::kFixtures + "strip_red_green_32x16.png", 16, 16, 2, 2));
    EXPECT_EQ(s->frameNumberTotal, 2);
    // The recorded size is the scaled one, 16 * 2 = 32, while sizex keeps the frame's own 16.
    EXPECT_EQ(s->originalWidth, 32);
    EXPECT_EQ(s->sizex, 16);
    ASSERT_TRUE(s->animation);
    // Frames are numbered from 1.
    EXPECT_EQ(s->animation->currentSequence->frameOrder, (std::vector<int>{1, 2}));
    EXPECT_EQ(s->frame(), 1);
    place(s, 0, 0);
    auto pic = draw();
    EXPECT_GT(r(pic->pixel(16, 16)), 200);  // frame 1 red, at twice its size
    EXPECT_LT(g(pic->pixel(16, 16)), 40);
    int stops = 0;
    // Two steps of 0.1 s bring up frame 2. The frame run by draw() and two more steps end the
    // play, and the callback has then fired once, not once per step.
    s->play("", 10.0, 1, [&] { ++stops; });
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(s->frame(), 2);
    pic = draw();
    EXPECT_GT(g(pic->pixel(16, 16)), 200);
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(stops, 1);
    // A second strip of the same file reuses the cached deck.
    auto again = TLObject::create();
    ASSERT_TRUE(again->initWithAnim2(test::kFixtures + "strip_red_green_32x16.png", 16, 16));
    // The same deck object, not an equal one, even though this strip has a different scale.
    EXPECT_EQ(again->deck, s->deck);
    s->remove();
    // Removal has to stop the timer too, or the animation would keep stepping for an object that
    // is off the screen.
    EXPECT_FALSE(s->animation->hasTimer());
}

TEST_F(TLKindsTest, ParticleEffectsUpToTenThousand) {
    // The limit is inclusive: 10000 passes and 10001 is refused. Refusals come back as false and
    // do not throw.
    EXPECT_TRUE(TLObject::create()->initParticleEngine(kParticles + "max10000.pex"));
    EXPECT_FALSE(TLObject::create()->initParticleEngine(kParticles + "max10001.pex"));
    EXPECT_FALSE(TLObject::create()->initParticleEngine(kParticles + "broken.pex"));
    EXPECT_TRUE(log.contains("Particle effect could not be read:"));
}

TEST_F(TLKindsTest, AParticleEffectEmitsUnderASeededSource) {
    // Seeded before the effect exists, so every random draw it makes is repeatable.
    random.fallback.seed(11);
    auto p = TLObject::create();
    ASSERT_TRUE(p->initParticleEngine(kParticles + "spark.pex"));
    EXPECT_TRUE(p->isParticles);
    EXPECT_EQ(p->originalWidth, 0);
    auto* em = p->emitterOf();
    ASSERT_TRUE(em);
    place(p, 32, 32);  // size 0 by 0: its centre is (left, top)
    // The test keeps its own pointer to the drawable, so it can still look at the system after
    // p->remove().
    auto system = std::dynamic_pointer_cast<host::ParticleProp>(p->prop);
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->system().running());
    // Six steps of 0.05 s make 0.3 s of emission.
    for (int i = 0; i < 6; ++i)
        frame(0.05);
    const auto count = system->system().particles().size();
    EXPECT_GE(count, 5u);
    EXPECT_LE(count, 6u);
    auto pic = draw();
    // Additive orange squares about the emitter, nothing in the corner.
    EXPECT_GT(r(pic->pixel(32, 26)), 100);
    EXPECT_EQ(pic->pixel(1, 62) >> 8, 0u);
    // The emitter moves in the system's units; a timed move arrives.
    system->seekEmitterLoc(0, 20, 0.2);
    // 5 * 0.05 = 0.25 s runs past the 0.2 s move, so the emitter stands exactly on its goal and
    // not near it.
    for (int i = 0; i < 5; ++i)
        frame(0.05);
    EXPECT_DOUBLE_EQ(em->y, 20);
    // Removing the object stops the system.
    p->remove();
    EXPECT_FALSE(system->system().running());
    EXPECT_TRUE(system->system().particles().empty());
}

// Every kind of shape honours its drawable's additive blending: red added
// over blue gives magenta.
TEST_F(TLKindsTest, ShapesDrawnAdditivelyAddTheirColour) {
    struct Case {
        const char* kind;
        // A factory, so each shape is made inside the loop, after the one before it has been
        // removed.
        std::function<std::shared_ptr<TLObject>()> make;
    };
    const std::vector<Case> cases{
        {"rectangle",
         [] {
             auto o = TLObject::create();
             o->initWithRect(40, 40, {255, 0, 0});
             return o;
         }},
        {"line",
         [] {
             auto o = TLObject::create();
             o->initWithLine(40, 40, 6, {255, 0, 0});
             return o;
         }},
        {"circle",
         [] {
             auto o = TLObject::create();
             o->initWithCircle(0, 0, 20, {255, 0, 0});
             return o;
         }},
        {"custom shape",
         [] {
             auto o = TLObject::create();
             o->initWithCustomShape(40, 40, [](host::DrawContext& dc, const host::Rect& box) {
                 dc.setPenColor(1, 0, 0, 1);
                 dc.fillRect(box.x0, box.y0, box.x1, box.y1);
             });
             return o;
         }},
    };
    // The blue ground covers the whole target and lies below the shapes placed later.
    rect(0, 0, 64, 64, "main", {0, 0, 255});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto shape = c.make();
        // Each shape is 40 by 40, so from (12, 12) its centre is at (32, 32), the pixel read
        // below. The diagonal line passes through it too.
        place(shape, 12, 12);
        shape->getProp()->setBlendMode(host::BlendMode::Add);
        const unsigned px = draw()->pixel(32, 32);
        EXPECT_GT(r(px), 100);  // the circle adds at half opacity
        EXPECT_EQ(g(px), 0);
        EXPECT_EQ(b(px), 255);  // the blue below is kept
        // Without this the next shape would add to a pixel that is already red, and could pass
        // without drawing anything.
        shape->remove();
    }
}

TEST_F(TLKindsTest, StripsRecordTheirScaleAndParticlesHaveNoName) {
    auto s = TLObject::create();
    ASSERT_TRUE(s->initWithAnim2(test::kFixtures + "strip_red_green_32x16.png", 16, 16, 2, 3));
    EXPECT_EQ(s->scaleX, 2.0);
    EXPECT_EQ(s->scaleY, 3.0);
    // 16 * 3 = 48; applying the scale a second time would give 144.
    EXPECT_EQ(s->originalHeight, 48);  // recorded once, not scaled again
    auto plain = TLObject::create();
    ASSERT_TRUE(plain->initWithAnim2(test::kFixtures + "strip_red_green_32x16.png", 16, 16));
    EXPECT_EQ(plain->scaleX, 1.0);
    auto p = TLObject::create();
    ASSERT_TRUE(p->initParticleEngine(kParticles + "spark.pex"));
    EXPECT_EQ(p->name, "");
}

}  // namespace
}  // namespace cragholm

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/display.hpp"
#include "support/offscreen_target.hpp"

namespace cragholm::host {
namespace {

// A 64 by 64 target showing 64 by 64 world units, y downwards.
class RenderTest : public ::testing::Test, public test::OffscreenTarget {
  protected:
    void SetUp() override { openTarget(); }
};

TEST_F(RenderTest, ViewportPutsTheOriginTopLeftAndInvertsExactly) {
    const Point p = layer->worldToWnd(16, 48);
    EXPECT_DOUBLE_EQ(p.x, 16);
    EXPECT_DOUBLE_EQ(p.y, 48);
    const Point w = layer->wndToWorld(16, 48);
    EXPECT_DOUBLE_EQ(w.x, 16);
    EXPECT_DOUBLE_EQ(w.y, 48);
    // A camera moved right shows the world shifted left.
    layer->camera()->setLoc(10, 0);
    EXPECT_DOUBLE_EQ(layer->worldToWnd(16, 0).x, 6);
    EXPECT_DOUBLE_EQ(layer->wndToWorld(6, 0).x, 16);
}

TEST_F(RenderTest, TintAlphaFadesAPictureAsIfPremultiplied) {
    screen.setClearColor({0, 0, 0, 1});
    auto prop = std::make_shared<Prop>();
    prop->setDeck(std::make_shared<QuadDeck>(solid(8, 8, 200, 100, 40, 255), Rect{-4, -4, 4, 4}));
    prop->setLoc(32, 32);
    prop->setColor(0.5, 0.5, 0.5, 0.5);
    layer->insertProp(prop);
    screen.render();
    const unsigned px = at(32, 32);
    EXPECT_NEAR(int(px >> 24), 100, 2);
    EXPECT_NEAR(int((px >> 16) & 255), 50, 2);
    EXPECT_NEAR(int((px >> 8) & 255), 20, 2);
    EXPECT_EQ(at(20, 20) >> 8, 0u);  // outside the quad: the clear colour
}

TEST_F(RenderTest, TintBrighterThanItsAlphaAddsLight) {
    screen.setClearColor({0.2, 0.2, 0.2, 1});
    auto prop = std::make_shared<Prop>();
    prop->setDeck(std::make_shared<QuadDeck>(solid(8, 8, 100, 100, 100, 255), Rect{-4, -4, 4, 4}));
    prop->setLoc(32, 32);
    prop->setColor(1, 1, 1, 0);  // premultiplied: purely additive
    layer->insertProp(prop);
    screen.render();
    EXPECT_NEAR(int(at(32, 32) >> 24), 51 + 100, 2);
}

TEST_F(RenderTest, ScriptDeckDrawsWithItsPenWhateverTheTint) {
    auto prop = std::make_shared<Prop>();
    prop->setDeck(
        std::make_shared<ScriptDeck>(Rect{-8, -8, 8, 8}, [](DrawContext& dc, const Rect& r) {
            dc.setPenColor(1, 0, 0, 0.5);
            dc.fillRect(r.x0, r.y0, r.x1, r.y1);
        }));
    prop->setLoc(16, 16);
    prop->setColor(0, 0, 0, 0);
    layer->insertProp(prop);
    screen.render();
    EXPECT_NEAR(int(at(16, 16) >> 24), 128, 2);
    EXPECT_EQ(at(40, 40) >> 8, 0u);
}

TEST_F(RenderTest, PropsAtAPointComeHighestPriorityFirst) {
    auto make = [&](int prio, double x) {
        auto p = std::make_shared<Prop>();
        p->setDeck(std::make_shared<ScriptDeck>(Rect{-5, -5, 5, 5}, nullptr));
        p->setLoc(x, 10);
        p->setPriority(prio);
        layer->insertProp(p);
        return p;
    };
    auto low = make(1, 10), high = make(5, 12), tieLater = make(1, 11), away = make(9, 40);
    auto hits = layer->propsAt(10, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], high);
    EXPECT_EQ(hits[1], tieLater);  // same priority: the one drawn on top first
    EXPECT_EQ(hits[2], low);
    // Rotation and scale move the box with the prop.
    away->setScl(2, 1);
    EXPECT_EQ(layer->propsAt(49, 10).size(), 1u);
    away->setRot(90);
    EXPECT_EQ(layer->propsAt(49, 10).size(), 0u);
    EXPECT_EQ(layer->propsAt(40, 19).size(), 1u);
}

TEST_F(RenderTest, PropsWithoutABoxAndPointsThatAreNotNumbersHitNothing) {
    auto boxed = std::make_shared<Prop>();
    boxed->setDeck(std::make_shared<ScriptDeck>(Rect{-5, -5, 5, 5}, nullptr));
    boxed->setLoc(10, 10);
    layer->insertProp(boxed);
    auto bare = std::make_shared<Prop>();  // no deck: no box
    bare->setLoc(10, 10);
    layer->insertProp(bare);
    EXPECT_EQ(layer->propsAt(10, 10), (std::vector<std::shared_ptr<Prop>>{boxed}));
    EXPECT_TRUE(layer->propsAt(std::numeric_limits<double>::quiet_NaN(), 10).empty());
    EXPECT_TRUE(layer->propsAt(10, std::numeric_limits<double>::infinity()).empty());
    EXPECT_TRUE(layer->propsAt(30, 10).empty());
}

// Boxes further apart than the largest double, along either axis, and a
// camera out there: everything is still drawn and hit where it stands.
TEST_F(RenderTest, PropsFurtherApartThanTheLargestDoubleAreDrawnAndHit) {
    constexpr double far = 1e308;
    const struct { double dx, dy; } axes[] = {{1, 0}, {0, 1}, {1, 1}};
    for (const auto& axis : axes) {
        SCOPED_TRACE(testing::Message() << "along " << axis.dx << ", " << axis.dy);
        layer = std::make_shared<Layer>();
        layer->setViewport(viewport);
        layer->setCamera(std::make_shared<Camera>());
        screen.setRenderTable({layer});
        auto deck = std::make_shared<QuadDeck>(solid(8, 8, 255, 0, 0, 255), Rect{-4, -4, 4, 4});
        auto near = std::make_shared<Prop>(), a = std::make_shared<Prop>(),
             b = std::make_shared<Prop>();
        for (const auto& p : {near, a, b}) {
            p->setDeck(deck);
            layer->insertProp(p);
        }
        near->setLoc(8, 8);
        a->setLoc(-far * axis.dx, -far * axis.dy);
        b->setLoc(far * axis.dx, far * axis.dy);
        screen.render();
        EXPECT_EQ(at(8, 8), 0xFF0000FFu);
        EXPECT_EQ(layer->propsAt(8, 8), (std::vector<std::shared_ptr<Prop>>{near}));
        EXPECT_EQ(layer->propsAt(-far * axis.dx, -far * axis.dy),
                  (std::vector<std::shared_ptr<Prop>>{a}));
        const auto& showing =
            layer->propsShowingIn(Rect{far * axis.dx, far * axis.dy, far * axis.dx, far * axis.dy});
        EXPECT_NE(std::find(showing.begin(), showing.end(), 2u), showing.end());
        // A camera at the far end draws what stands there, and nothing near.
        layer->camera()->setLoc(far * axis.dx - 8, far * axis.dy - 8);
        screen.render();
        EXPECT_EQ(layer->propsAt(far * axis.dx, far * axis.dy),
                  (std::vector<std::shared_ptr<Prop>>{b}));
    }
}

TEST_F(RenderTest, EachQuadKeepsItsTextureTintAndClip) {
    screen.setClearColor({0, 0, 0, 1});
    auto red = solid(8, 8, 255, 0, 0, 255);
    auto blue = solid(8, 8, 0, 0, 255, 255);
    // Red, blue at half brightness, then red again at full brightness.
    const std::pair<std::shared_ptr<Texture>, double> quads[] = {{red, 1}, {blue, 0.5}, {red, 1}};
    double x = 8;
    for (const auto& [texture, tint] : quads) {
        auto prop = std::make_shared<Prop>();
        prop->setDeck(std::make_shared<QuadDeck>(texture, Rect{-4, -4, 4, 4}));
        prop->setLoc(x, 8);
        prop->setColor(tint, tint, tint, 1);
        layer->insertProp(prop);
        x += 16;
    }
    screen.render();
    EXPECT_NEAR(int(at(8, 8) >> 24), 255, 2);
    EXPECT_NEAR(int((at(24, 8) >> 8) & 255), 128, 2);
    EXPECT_EQ(at(24, 8) >> 24, 0u);
    EXPECT_NEAR(int(at(40, 8) >> 24), 255, 2);
    EXPECT_EQ(screen.lastFrame().batchCount(), 3u);
    // Each batch hands the renderer its own four corners, not the frame's.
    EXPECT_EQ(screen.lastFrame().submittedVertices(), 12u);
    // A viewport narrower than the target clips what lies past it.
    viewport->setSize(0, 0, 36, 64);
    viewport->setScale(36, -64);
    screen.render();
    EXPECT_NEAR(int(at(8, 8) >> 24), 255, 2);
    EXPECT_EQ(at(40, 8) >> 8, 0u);
}

// A 16 by 16 board of 8-unit cells, red and blue in turn, of which the
// 64 by 64 target shows about 8 by 8 through the camera.
TEST_F(RenderTest, OnlyWhatTheCameraShowsIsSubmittedAndThePictureIsTheSame) {
    auto red = solid(8, 8, 255, 0, 0, 255);
    auto blue = solid(8, 8, 0, 0, 255, 255);
    auto redDeck = std::make_shared<QuadDeck>(red, Rect{-4, -4, 4, 4});
    auto blueDeck = std::make_shared<QuadDeck>(blue, Rect{-4, -4, 4, 4});
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            auto cell = std::make_shared<Prop>();
            cell->setDeck((row + column) % 2 ? blueDeck : redDeck);
            cell->setLoc(4 + 8 * column, 4 + 8 * row);
            layer->insertProp(cell);
        }
    }
    // Drawn by a routine past its own (off-screen) box: never left out.
    auto overhang = std::make_shared<Prop>();
    overhang->setDeck(
        std::make_shared<ScriptDeck>(Rect{0, 0, 4, 4}, [](DrawContext& dc, const Rect&) {
            dc.setPenColor(0, 1, 0, 1);
            dc.fillRect(-300, -300, -296, -296);
        }));
    overhang->setLoc(340, 340);
    layer->insertProp(overhang);
    // Boxes drawn by routines far off screen: left out too.
    for (int i = 0; i < 30; ++i) {
        auto box = std::make_shared<Prop>();
        box->setDeck(
            std::make_shared<ScriptDeck>(Rect{0, 0, 4, 4}, [](DrawContext& dc, const Rect& r) {
                dc.setPenColor(1, 1, 0, 1);
                dc.fillRect(r.x0, r.y0, r.x1, r.y1);
            }));
        box->setLoc(1000 + 8 * i, 1000);
        layer->insertProp(box);
    }
    const struct { double cameraX, cameraY; } cases[] = {{0, 0}, {36, 20}, {64, 64}, {-20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera at " << c.cameraX << ", " << c.cameraY);
        layer->camera()->setLoc(c.cameraX, c.cameraY);
        screen.render();
        // At most a ring of cells around the 8 by 8 on screen, and the routine.
        EXPECT_LE(screen.lastFrame().submittedVertices(), 4u * 10 * 10 + 4 + 12);
        auto img = screen.snapshot();
        for (int y = 0; y < 64; y += 3) {
            for (int x = 0; x < 64; x += 3) {
                const double wx = x + 0.5 + c.cameraX, wy = y + 0.5 + c.cameraY;
                unsigned want = 0x000000FFu;  // the clear colour past the board
                if (wx >= 40 && wx < 44 && wy >= 40 && wy < 44) {
                    want = 0x00FF00FFu;
                } else if (wx >= 0 && wy >= 0 && wx < 128 && wy < 128) {
                    const int column = static_cast<int>(wx) / 8, row = static_cast<int>(wy) / 8;
                    want = (row + column) % 2 ? 0x0000FFFFu : 0xFF0000FFu;
                }
                ASSERT_EQ(img->pixel(x, y), want) << "at " << x << ", " << y;
            }
        }
    }
}

// Whatever changes the picture draws the next frame; a frame like the last
// one shown is neither drawn nor presented.
TEST_F(RenderTest, AFrameIsDrawnOnlyWhenItsPictureChanged) {
    auto red = solid(8, 8, 255, 0, 0, 255);
    auto prop = std::make_shared<Prop>();
    auto deck = std::make_shared<QuadDeck>(red, Rect{-4, -4, 4, 4});
    prop->setDeck(deck);
    prop->setLoc(16, 16);
    layer->insertProp(prop);
    auto other = std::make_shared<Prop>();
    other->setDeck(std::make_shared<QuadDeck>(solid(8, 8, 0, 0, 255, 255), Rect{-4, -4, 4, 4}));
    other->setLoc(18, 18);
    layer->insertProp(other);
    // A layer not drawn until the render table names it.
    auto second = std::make_shared<Layer>();
    second->setViewport(viewport);
    auto third = std::make_shared<Prop>();
    third->setDeck(std::make_shared<QuadDeck>(red, Rect{-4, -4, 4, 4}));
    third->setLoc(40, 40);
    second->insertProp(third);
    EXPECT_TRUE(screen.renderIfChanged());
    EXPECT_FALSE(screen.renderIfChanged());
    EXPECT_TRUE(screen.renderIfChanged(true));  // asked for: drawn whatever
    EXPECT_FALSE(screen.renderIfChanged());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"location", [&] { prop->setLoc(17, 16); }},
        {"rotation", [&] { prop->setRot(10); }},
        {"scale", [&] { prop->setScl(2, 2); }},
        {"tint", [&] { prop->setColor(1, 1, 1, 0.5); }},
        {"blend mode", [&] { prop->setBlendMode(BlendMode::Add); }},
        {"hidden", [&] { prop->setVisible(false); }},
        {"shown", [&] { prop->setVisible(true); }},
        {"priority", [&] { prop->setPriority(5); }},
        {"deck in place",
         [&] {
             deck->setRect({-2, -2, 2, 2});
         }},
        {"deck",
         [&] {
             prop->setDeck(std::make_shared<QuadDeck>(red, Rect{-3, -3, 3, 3}));
         }},
        {"camera", [&] { layer->camera()->setLoc(1, 0); }},
        {"viewport", [&] { viewport->setOffset(-0.9, 1); }},
        {"prop removed", [&] { layer->removeProp(other.get()); }},
        {"render table",
         [&] {
             screen.setRenderTable({layer, second});
         }},
        {"clear colour",
         [&] {
             screen.setClearColor({0.5, 0, 0, 1});
         }},
        {"pixels",
         [&] {
             auto img = Image::blank(8, 8);
             SDL_FillRect(img->surface(), nullptr,
                          SDL_MapRGBA(img->surface()->format, 9, 9, 9, 255));
             red->update(*img);
         }},
        {"renderer made again", [&] { ASSERT_TRUE(screen.openOffscreen(64, 64)); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(screen.renderIfChanged());
        EXPECT_FALSE(screen.renderIfChanged());
    }
}

TEST_F(RenderTest, TileDeckWithAFlippedRectangleShowsItsCellsUpright) {
    auto tex = Texture::load("tests/fixtures/tiralon/quadrants_16x16.png");
    ASSERT_NE(tex, nullptr);
    auto whole = std::make_shared<Prop>();
    whole->setDeck(std::make_shared<TileDeck>(tex, 1, 1, Rect{-8, 8, 8, -8}));
    whole->setLoc(16, 16);
    auto cell = std::make_shared<Prop>();
    cell->setDeck(std::make_shared<TileDeck>(tex, 2, 2, Rect{-4, 4, 4, -4}));
    cell->setIndex(2);  // the top-right cell: green
    cell->setLoc(48, 16);
    layer->insertProp(whole);
    layer->insertProp(cell);
    screen.render();
    EXPECT_GT(int(at(10, 10) >> 24), 200);          // red at the top-left
    EXPECT_EQ(at(21, 21) >> 8, 0xFFFFFFu);          // white at the bottom-right
    EXPECT_GT(int((at(48, 16) >> 16) & 255), 180);  // green cell
    EXPECT_LT(int(at(48, 16) >> 24), 60);
}

// A quad deck changed in place draws its new rectangle and part of its
// picture; a prop given another kind of deck draws that one.
TEST_F(RenderTest, AQuadDeckChangedInPlaceDrawsItsNewRectangleAndPart) {
    auto tex = Texture::load("tests/fixtures/tiralon/quadrants_16x16.png");
    ASSERT_NE(tex, nullptr);
    auto deck = std::make_shared<QuadDeck>(tex, Rect{-8, -8, 8, 8}, Rect{0, 0, 0.5, 0.5});
    auto prop = std::make_shared<Prop>();
    prop->setDeck(deck);
    prop->setLoc(16, 16);
    layer->insertProp(prop);
    screen.render();
    EXPECT_GT(int(at(16, 16) >> 24), 200);  // the red top-left quarter
    EXPECT_GT(int(at(9, 9) >> 24), 200);
    deck->setUVRect({0.5, 0, 1, 0.5});  // the green top-right quarter
    deck->setRect({-4, -4, 4, 4});
    prop->touch();
    screen.render();
    EXPECT_GT(int((at(16, 16) >> 16) & 255), 180);
    EXPECT_LT(int(at(16, 16) >> 24), 60);
    EXPECT_EQ(at(9, 9), 0x000000FFu);
    prop->setDeck(std::make_shared<TileDeck>(tex, 1, 1, Rect{-8, 8, 8, -8}));
    screen.render();
    EXPECT_GT(int(at(10, 10) >> 24), 200);  // the whole picture: red top-left
    EXPECT_EQ(at(21, 21) >> 8, 0xFFFFFFu);  // white bottom-right
}

// A picture read from a file keeps no copy of its pixels once uploaded; a
// renderer made later reads the file again. One made in memory keeps its own.
TEST_F(RenderTest, APictureFromAFileIsReadAgainForANewRenderer) {
    const std::string path = testing::TempDir() + "render_test_picture.png";
    const auto save = [&](Uint8 r, Uint8 g, Uint8 b) {
        auto img = Image::blank(8, 8);
        SDL_FillRect(img->surface(), nullptr, SDL_MapRGBA(img->surface()->format, r, g, b, 255));
        ASSERT_TRUE(img->savePNG(path));
    };
    save(255, 0, 0);
    auto fromFile = Texture::load(path);
    ASSERT_NE(fromFile, nullptr);
    auto inMemory = solid(8, 8, 0, 255, 0, 255);
    const std::pair<std::shared_ptr<Texture>, double> pictures[] = {{fromFile, 8}, {inMemory, 24}};
    for (const auto& [texture, x] : pictures) {
        auto prop = std::make_shared<Prop>();
        prop->setDeck(std::make_shared<QuadDeck>(texture, Rect{-4, -4, 4, 4}));
        prop->setLoc(x, 8);
        layer->insertProp(prop);
    }
    screen.render();
    EXPECT_EQ(at(8, 8), 0xFF0000FFu);
    EXPECT_FALSE(fromFile->holdsPixels());
    EXPECT_TRUE(inMemory->holdsPixels());
    // The renderer made again: the file as it is now.
    save(0, 0, 255);
    screen.close();
    ASSERT_TRUE(screen.openOffscreen(64, 64));
    screen.render();
    EXPECT_EQ(at(8, 8), 0x0000FFFFu);
    EXPECT_EQ(at(24, 8), 0x00FF00FFu);
    EXPECT_FALSE(fromFile->holdsPixels());
    // A file gone by then draws nothing, says so, and breaks nothing else.
    std::remove(path.c_str());
    screen.close();
    ASSERT_TRUE(screen.openOffscreen(64, 64));
    screen.render();
    EXPECT_EQ(at(8, 8), 0x000000FFu);
    EXPECT_EQ(at(24, 8), 0x00FF00FFu);
    screen.render();
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [&](const std::string& l) {
                                return l.find("cannot load the picture " + path) != l.npos;
                            }),
              1);
}

// A picture without an alpha channel covers what lies below it: drawn at
// full alpha it needs no blending, and shows the same pixels without.
TEST_F(RenderTest, AnOpaquePictureAtFullAlphaIsDrawnWithoutBlending) {
    const auto saved = [&](const char* name, bool withAlpha) {
        const std::string path = testing::TempDir() + name;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
            0, 8, 8, withAlpha ? 32 : 24,
            withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 40, 255));
        const int written =
            withAlpha ? IMG_SavePNG(s, path.c_str()) : IMG_SaveJPG(s, path.c_str(), 100);
        SDL_FreeSurface(s);
        EXPECT_EQ(written, 0);
        return path;
    };
    const std::string jpg = saved("render_test_opaque.jpg", false);
    const std::string png = saved("render_test_alpha.png", true);
    const struct {
        std::string file;
        double alpha;
        SDL_BlendMode drawnWith;
    } cases[] = {
        {jpg, 1, SDL_BLENDMODE_NONE},
        {jpg, 0.5, SDL_BLENDMODE_BLEND},  // faded: what lies below shows through
        {png, 1, SDL_BLENDMODE_BLEND},    // an alpha channel may hold holes
    };
    screen.setClearColor({0, 0, 1, 1});
    std::vector<std::shared_ptr<Texture>> textures;
    double x = 8;
    for (const auto& c : cases) {
        auto texture = Texture::load(c.file);
        ASSERT_NE(texture, nullptr);
        textures.push_back(texture);
        auto prop = std::make_shared<Prop>();
        // Drawn twice its size, as a background filling a larger window is.
        prop->setDeck(std::make_shared<QuadDeck>(texture, Rect{-8, -8, 8, 8}));
        prop->setLoc(x, 8);
        prop->setColor(c.alpha, c.alpha, c.alpha, c.alpha);
        layer->insertProp(prop);
        x += 20;
    }
    screen.render();
    for (std::size_t i = 0; i < textures.size(); ++i) {
        SCOPED_TRACE(cases[i].file + " at alpha " + std::to_string(cases[i].alpha));
        SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
        ASSERT_EQ(SDL_GetTextureBlendMode(textures[i]->sdl(), &mode), 0);
        EXPECT_EQ(mode, cases[i].drawnWith);
    }
    // The opaque picture shows its own colour edge to edge; the faded one
    // is half its colour over the blue below.
    for (const auto& [px, py] : {std::pair{1, 1}, std::pair{8, 8}, std::pair{14, 14}}) {
        const unsigned p = at(px, py);
        EXPECT_NEAR(int(p >> 24), 200, 3) << px << ", " << py;
        EXPECT_NEAR(int((p >> 16) & 255), 100, 3) << px << ", " << py;
        EXPECT_NEAR(int((p >> 8) & 255), 40, 3) << px << ", " << py;
    }
    EXPECT_EQ(at(17, 8), 0x0000FFFFu);  // past it: the clear colour
    const unsigned faded = at(28, 8);
    EXPECT_NEAR(int(faded >> 24), 100, 3);
    EXPECT_NEAR(int((faded >> 8) & 255), 128 + 20, 4);
    std::remove(jpg.c_str());
    std::remove(png.c_str());
}

// A texture that shows an image its owner keeps (a glyph page) leaves the
// owner's pixels alone when asked to take others: refused, and logged.
TEST_F(RenderTest, ATextureSharingItsPixelsRefusesAnUpdate) {
    auto page = Image::blank(4, 4);
    SDL_FillRect(page->surface(), nullptr, SDL_MapRGBA(page->surface()->format, 255, 0, 0, 255));
    auto shared = Texture::sharing(page);
    ASSERT_TRUE(shared);
    auto blue = Image::blank(4, 4);
    SDL_FillRect(blue->surface(), nullptr, SDL_MapRGBA(blue->surface()->format, 0, 0, 255, 255));
    EXPECT_FALSE(shared->update(*blue));
    EXPECT_EQ(page->pixel(1, 1), 0xFF0000FFu);
    EXPECT_TRUE(log.contains("[WARN] a texture sharing its pixels cannot take others"));
    // One that keeps its own copy takes them.
    auto own = Texture::fromImage(*page);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->update(*blue));
    EXPECT_EQ(own->pixels()->pixel(1, 1), 0x0000FFFFu);
    EXPECT_EQ(page->pixel(1, 1), 0xFF0000FFu);
}

TEST_F(RenderTest, TextureOutlivesItsRendererSafely) {
    auto tex = solid(4, 4, 255, 255, 255, 255);
    ASSERT_NE(tex->sdl(), nullptr);
    screen.close();
    EXPECT_EQ(tex->sdl(), nullptr);
    ASSERT_TRUE(screen.openOffscreen(8, 8));
    EXPECT_NE(tex->sdl(), nullptr);  // uploaded again
}

}  // namespace
}  // namespace cragholm::host

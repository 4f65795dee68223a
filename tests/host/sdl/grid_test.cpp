#include "host/sdl/grid.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include "host/sdl/display.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

// A 64 by 32 target showing 64 by 32 world units, y downwards, and a tile
// deck of two 8 by 8 tiles: red with a white top-left quarter, and green.
class GridTest : public ::testing::Test, public test::HostFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(screen.openOffscreen(64, 32));
        viewport->setSize(64, 32);
        viewport->setScale(64, -32);
        viewport->setOffset(-1, 1);
        layer->setViewport(viewport);
        layer->setCamera(std::make_shared<Camera>());
        screen.setRenderTable({layer});
        screen.setClearColor({0, 0, 0, 1});
        auto img = Image::blank(16, 8);
        auto* s = img->surface();
        const SDL_Rect red{0, 0, 8, 8}, green{8, 0, 8, 8}, mark{0, 0, 4, 4};
        SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &green, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        SDL_FillRect(s, &mark, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        deck =
            std::make_shared<TileDeck>(Texture::fromImage(*img), 2, 1, Rect{-0.5, 0.5, 0.5, -0.5});
    }
    unsigned at(int x, int y) { return shot ? shot->pixel(x, y) >> 8 : 0; }
    void draw() {
        screen.render();
        shot = screen.snapshot();
        ASSERT_TRUE(shot);
    }
    Display screen;
    ScopedPort<Display> port_{screen};
    std::shared_ptr<Viewport> viewport = std::make_shared<Viewport>();
    std::shared_ptr<Layer> layer = std::make_shared<Layer>();
    std::shared_ptr<TileDeck> deck;
    std::shared_ptr<Image> shot;
};

constexpr unsigned kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlack = 0;

TEST_F(GridTest, DrawsEveryFilledCellOfTheGridInOneProp) {
    // Cells of 16 by 16 in 3 columns and 2 rows; the prop's location is the
    // grid's top-left corner.
    auto grid = std::make_shared<Grid>(3, 2, 16, 16);
    grid->setTile(0, 0, 1);
    grid->setTile(1, 0, 2);
    grid->setTile(2, 1, 1);
    grid->setTile(1, 1, 7);  // beyond the deck: nothing
    grid->setTile(5, 0, 2);  // outside the grid: ignored
    auto prop = std::make_shared<GridProp>();
    prop->setDeck(deck);
    prop->setGrid(grid);
    prop->setLoc(8, 0);
    layer->insertProp(prop);
    draw();
    EXPECT_EQ(grid->getTile(2, 1), 1u);
    EXPECT_EQ(grid->getTile(5, 0), 0u);
    const struct {
        int x, y;
        unsigned rgb;
    } rows[] = {
        {4, 4, kBlack},                     // left of the grid
        {10, 2, kWhite},                    // cell (0, 0): tile 1 upright, its mark top-left
        {20, 12, kRed},                     //   and red below and right of it
        {30, 8, kGreen},                    // cell (1, 0): tile 2
        {44, 8, kBlack},                    // cell (2, 0): empty
        {26, 24, kBlack},                   // cell (1, 1): no such tile in the deck
        {42, 18, kWhite},                   // cell (2, 1): tile 1
        {52, 28, kRed},   {60, 8, kBlack},  // right of the grid
    };
    for (const auto& r : rows)
        EXPECT_EQ(at(r.x, r.y), r.rgb) << r.x << "," << r.y;

    Rect box;
    ASSERT_TRUE(prop->worldBox(box));
    EXPECT_DOUBLE_EQ(box.x0, 8);
    EXPECT_DOUBLE_EQ(box.x1, 56);
    EXPECT_DOUBLE_EQ(box.y1, 32);
}

TEST_F(GridTest, TheTintAndTheMoveApplyToTheWholeGrid) {
    auto grid = std::make_shared<Grid>(2, 1, 8, 8);
    grid->setTile(0, 0, 2);
    grid->setTile(1, 0, 2);
    auto prop = std::make_shared<GridProp>();
    prop->setDeck(deck);
    prop->setGrid(grid);
    prop->setColor(0.5, 0.5, 0.5, 0.5);
    prop->setLoc(20, 10);
    layer->insertProp(prop);
    draw();
    EXPECT_EQ(at(18, 14), kBlack);
    EXPECT_NEAR(int((at(24, 14) >> 8) & 255), 128, 2);
    EXPECT_NEAR(int((at(32, 14) >> 8) & 255), 128, 2);
    EXPECT_EQ(at(37, 14), kBlack);
    // Without a grid or a deck the prop draws nothing and has no box.
    auto bare = std::make_shared<GridProp>();
    Rect box;
    EXPECT_FALSE(bare->modelBounds(box));
    bare->setGrid(grid);
    layer->insertProp(bare);
    draw();
    EXPECT_EQ(at(4, 4), kBlack);
}

}  // namespace
}  // namespace cragholm::host

// A frame of a layer much larger than the screen visits only the props the
// screen shows, and still draws every one of them where it stands now.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "host/sdl/display.hpp"
#include "support/offscreen_target.hpp"

namespace cragholm::host {
namespace {

// A prop that counts how often a frame looks at it: to draw it, or to ask
// whether it may be left out.
class CountedProp final : public Prop {
  public:
    explicit CountedProp(int& visits) : visits_(visits) {}
    void draw(DrawList& out, const Affine& worldToWindow) const override {
        ++visits_;
        Prop::draw(out, worldToWindow);
    }
    bool drawsInsideBox() const override {
        ++visits_;
        return Prop::drawsInsideBox();
    }

  private:
    int& visits_;
};

// A 128 by 128 board of 8-unit cells, red and blue in turn, on a 64 by 64
// target that shows 8 by 8 of them.
class LargeLayerTest : public ::testing::Test, public test::OffscreenTarget {
  protected:
    static constexpr int kSide = 128;
    void SetUp() override {
        openTarget();
        auto redDeck = std::make_shared<QuadDeck>(solid(8, 8, 255, 0, 0), Rect{-4, -4, 4, 4});
        auto blueDeck = std::make_shared<QuadDeck>(solid(8, 8, 0, 0, 255), Rect{-4, -4, 4, 4});
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                auto cell = std::make_shared<CountedProp>(visits);
                cell->setDeck((row + column) % 2 ? blueDeck : redDeck);
                cell->setLoc(4 + 8 * column, 4 + 8 * row);
                layer->insertProp(cell);
                cells.push_back(cell);
            }
        }
    }
    // The colour the board shows at that world point.
    static unsigned boardAt(double wx, double wy) {
        const int column = static_cast<int>(wx) / 8, row = static_cast<int>(wy) / 8;
        return (row + column) % 2 ? 0x0000FFFFu : 0xFF0000FFu;
    }
    std::vector<std::shared_ptr<CountedProp>> cells;
    int visits = 0;
};

TEST_F(LargeLayerTest, AFrameVisitsOnlyThePropsAroundTheScreen) {
    screen.render();
    const struct {
        double cameraX, cameraY;
    } cases[] = {{0, 0}, {500, 300}, {960, 960}, {-30, 700}, {5000, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera at " << c.cameraX << ", " << c.cameraY);
        layer->camera()->setLoc(c.cameraX, c.cameraY);
        visits = 0;
        screen.render();
        // The 8 by 8 cells on screen and a ring around them, each looked at
        // once or twice, of the 16384 on the layer.
        EXPECT_LE(visits, 2 * 10 * 10);
        EXPECT_LE(screen.lastFrame().submittedVertices(), 4u * 10 * 10);
        if (c.cameraX < 1000) {
            EXPECT_EQ(at(40, 10), boardAt(40.5 + c.cameraX, 10.5 + c.cameraY));
            EXPECT_EQ(at(60, 33), boardAt(60.5 + c.cameraX, 33.5 + c.cameraY));
        } else {
            EXPECT_EQ(at(10, 10), 0x000000FFu);  // past the board: the clear colour
        }
    }
}

// Props moved after the layer last sorted its boxes are drawn where they
// stand now, and no longer where they stood: one moved, or most of a row.
TEST_F(LargeLayerTest, MovedPropsShowWhereTheyStandNow) {
    auto green = std::make_shared<QuadDeck>(solid(8, 8, 0, 255, 0), Rect{-4, -4, 4, 4});
    for (int moved : {1, 100}) {
        SCOPED_TRACE(testing::Message() << moved << " moved");
        layer->camera()->setLoc(0, 0);
        screen.render();
        // Cells of the far row 100 come on screen, in a green of their own;
        // the cells of row 0 that stood on screen go far away.
        for (int i = 0; i < moved; ++i) {
            auto& far = cells[100 * kSide + i];
            far->setDeck(green);
            far->setLoc(4 + 8 * (i % 8), 4 + 8 * (i / 8 % 8));
            cells[i]->setLoc(4 + 8 * (i % 8), 4 + 8 * 120);
        }
        screen.render();
        EXPECT_EQ(at(4, 4), 0x00FF00FFu);
        if (moved > 1) {
            EXPECT_EQ(at(8 * 7 + 4, 8 * 7 + 4), 0x00FF00FFu);
        } else {
            EXPECT_EQ(at(12, 4), boardAt(12, 4));
        }
        // The far row, seen from where it stood: the moved cells are gone.
        layer->camera()->setLoc(0, 8 * 100);
        screen.render();
        EXPECT_EQ(at(4, 4), 0x000000FFu);
        // Put back for the next case.
        for (int i = 0; i < moved; ++i) {
            cells[100 * kSide + i]->setLoc(4 + 8 * i, 4 + 8 * 100);
            cells[i]->setLoc(4 + 8 * i, 4);
        }
        screen.render();
        EXPECT_EQ(at(4, 4), 0x00FF00FFu);
    }
}

// A frame that shows the whole board needs no index of its props; the
// frames that show only part of it after it still draw only what they show
// and find the props moved in between, even past where any prop stood.
TEST_F(LargeLayerTest, AFrameOfPartOfTheBoardAfterOneOfAllOfIt) {
    auto green = std::make_shared<QuadDeck>(solid(8, 8, 0, 255, 0), Rect{-4, -4, 4, 4});
    layer->camera()->setScl(16, 16);  // 1024 units across 64 pixels
    screen.render();
    EXPECT_EQ(screen.lastFrame().submittedVertices(), 4u * kSide * kSide);
    cells[100 * kSide]->setDeck(green);
    cells[100 * kSide]->setLoc(4, 4);
    cells[1]->setDeck(green);
    cells[1]->setLoc(-3000, -3000);
    layer->camera()->setScl(1, 1);
    screen.render();
    EXPECT_LE(screen.lastFrame().submittedVertices(), 4u * (10 * 10 + 2));
    EXPECT_EQ(at(4, 4), 0x00FF00FFu);
    EXPECT_EQ(at(12, 4), 0x000000FFu);  // where cells[1] stood
    visits = 0;
    screen.render();
    EXPECT_LE(visits, 2 * 10 * 10 + 2);
    layer->camera()->setLoc(-3004, -3004);
    screen.render();
    EXPECT_EQ(at(4, 4), 0x00FF00FFu);
    EXPECT_EQ(at(20, 20), 0x000000FFu);
}

// What may draw past its box, or has no box, is drawn whatever the camera
// shows; what is taken off the layer is drawn no more.
TEST_F(LargeLayerTest, PropsThatMayDrawAnywhereAreAlwaysDrawn) {
    auto overhang = std::make_shared<Prop>();
    overhang->setDeck(
        std::make_shared<ScriptDeck>(Rect{0, 0, 4, 4}, [](DrawContext& dc, const Rect&) {
            dc.setPenColor(0, 1, 0, 1);
            dc.fillRect(-5000, -3000, -4996, -2996);
        }));
    overhang->setLoc(5000, 3000);
    layer->insertProp(overhang);
    screen.render();
    EXPECT_EQ(at(1, 1), 0x00FF00FFu);
    layer->camera()->setLoc(640, 640);
    screen.render();
    EXPECT_EQ(at(1, 1), boardAt(641.5, 641.5));
    layer->camera()->setLoc(0, 0);
    layer->removeProp(overhang.get());
    layer->removeProp(cells[0].get());
    screen.render();
    EXPECT_EQ(at(1, 1), 0x000000FFu);
    EXPECT_EQ(at(9, 1), boardAt(9, 1));
}

}  // namespace
}  // namespace cragholm::host

// Looks at committed pictures the way a player would: a selected button must
// look selected, a selected quest slot must not hide the quest's picture,
// and a trap picture must hold only its own tile, the one committed as its
// reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/sdl/texture.hpp"

namespace cragholm {
namespace {

const std::string kCommon = "resources/common/";

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba unpack(unsigned px) {
    return {double(px >> 24 & 255u), double(px >> 16 & 255u), double(px >> 8 & 255u),
            double(px & 255u)};
}

// The mean colour of the picture's opaque pixels.
Rgba meanColour(const host::Image& image) {
    Rgba sum;
    double n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba p = unpack(image.pixel(x, y));
            if (p.a < 128) continue;
            sum.r += p.r, sum.g += p.g, sum.b += p.b, n += 1;
        }
    if (n > 0) sum.r /= n, sum.g /= n, sum.b /= n;
    return sum;
}

TEST(ScreenArt, ASelectedActionButtonIsEmberRedWhateverItsTone) {
    // Tabs are action buttons: the open one must stand out from the rest,
    // green or wood.
    for (const char* kind : {"upgrade", "upgrade_small", "xlarge", "large", "small"}) {
        SCOPED_TRACE(kind);
        const std::string stem = kCommon + "Common/btn_action_" + kind;
        auto plain = host::Image::load(stem + ".png");
        auto selected = host::Image::load(stem + "_s.png");
        ASSERT_TRUE(plain && selected);
        const Rgba a = meanColour(*plain), b = meanColour(*selected);
        EXPECT_LT(a.r, 1.6 * a.g) << "the default plate is red already";
        EXPECT_GT(b.r, 1.6 * b.g) << "the selected plate is not red";
    }
}

TEST(ScreenArt, TheQuestSlotFramesLeaveTheQuestPictureInSight) {
    // The frame's middle, where the quest's picture lies under it.
    for (const char* state : {"", "_h", "_s"}) {
        SCOPED_TRACE(state);
        auto frame =
            host::Image::load(kCommon + "Common/selectdungeon/btn_level_icon" + state + ".png");
        ASSERT_TRUE(frame);
        for (int dy = -20; dy <= 20; dy += 10)
            for (int dx = -20; dx <= 20; dx += 10)
                EXPECT_LT(unpack(frame->pixel(50 + dx, 50 + dy)).a, 64) << dx << "," << dy;
    }
}

TEST(ScreenArt, ASlotsDisabledMarkLeavesTheItemInSight) {
    // An item that cannot be used (a worn armour among them) stays readable
    // in its slot: the mark keeps to a corner, and the middle, where the
    // item's icon lies, is at most lightly dimmed.
    for (const char* file :
         {"heroinventory/overlay_disabled.png", "heroarmors/overlay_disabled_slot.png"}) {
        SCOPED_TRACE(file);
        auto mark = host::Image::load(kCommon + "Common/" + file);
        ASSERT_TRUE(mark);
        const int w = mark->width(), h = mark->height();
        int covered = 0, opaque = 0;
        for (int y = h / 3; y < h * 2 / 3; ++y)
            for (int x = w / 3; x < w * 2 / 3; ++x) {
                const double a = unpack(mark->pixel(x, y)).a;
                ++covered;
                if (a > 96) ++opaque;
            }
        EXPECT_EQ(opaque, 0) << "of " << covered << " pixels in the middle";
        int marked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (unpack(mark->pixel(x, y)).a > 200) ++marked;
        EXPECT_GT(marked, w * h / 40) << "no mark to see";
    }
}

TEST(ScreenArt, TrapPicturesHoldNoNeighbouringTile) {
    // The pit trap once carried the edge of the magenta portal next to it in
    // the source sheet. Traps drawn without magenta must show none.
    for (const char* trap : {"pit_trap", "spike_trap", "poison_needle"})
        for (const char* suffix : {".png", "_icon.png"}) {
            SCOPED_TRACE(std::string(trap) + suffix);
            auto image = host::Image::load(kCommon + "Trap/" + trap + suffix);
            ASSERT_TRUE(image);
            int magenta = 0;
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x) {
                    const Rgba p = unpack(image->pixel(x, y));
                    if (p.a > 128 && p.r > 150 && p.b > 100 && p.g < 0.6 * std::min(p.r, p.b))
                        ++magenta;
                }
            EXPECT_EQ(magenta, 0);
        }
}

// The smallest rectangle holding every visible pixel: {x, y, width, height}.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box visibleBox(const host::Image& image) {
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 255u) != 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return x1 < 0 ? Box{} : Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST(ScreenArt, EachTrapPictureIsItsOwnTileEnlarged) {
    // Every trap picture is its tile of the source sheet, enlarged by a whole
    // factor; the tiles, cut by hand and looked at, lie under tests/fixtures.
    for (const char* trap : {"pit_trap", "spike_trap", "poison_needle", "rune_trap"}) {
        auto reference =
            host::Image::load("tests/fixtures/art/traps/" + std::string(trap) + ".png");
        ASSERT_TRUE(reference) << trap;
        const Box tile = visibleBox(*reference);
        for (const char* suffix : {".png", "_icon.png"}) {
            SCOPED_TRACE(std::string(trap) + suffix);
            auto image = host::Image::load(kCommon + "Trap/" + trap + suffix);
            ASSERT_TRUE(image);
            const Box drawn = visibleBox(*image);
            ASSERT_GT(tile.w, 0);
            const int k = drawn.w / tile.w;
            ASSERT_GE(k, 1);
            if (drawn.w != k * tile.w || drawn.h != k * tile.h) {
                ADD_FAILURE() << "not a whole enlargement of the tile: " << drawn.w << "x"
                              << drawn.h << " for " << tile.w << "x" << tile.h;
                continue;
            }
            int wrong = 0;
            for (int y = 0; y < drawn.h; ++y)
                for (int x = 0; x < drawn.w; ++x) {
                    const Rgba a = unpack(image->pixel(drawn.x + x, drawn.y + y));
                    const Rgba b = unpack(reference->pixel(tile.x + x / k, tile.y + y / k));
                    if (std::abs(a.a - b.a) > 8 ||
                        (b.a > 0 && std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                              std::abs(a.b - b.b)}) > 8))
                        ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "pixels that differ from the tile";
        }
    }
}

}  // namespace
}  // namespace cragholm

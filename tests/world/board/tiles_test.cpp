/*
 * Checks that pixel offsets and tile positions convert both ways with 64-pixel tiles counted from
 * 1, rounding down so that -1 falls in tile 0.
 */
#include <gtest/gtest.h>

#include "world/board/tiles.hpp"

namespace cragholm {
namespace {

TEST(Tiles, Conversions) {
    EXPECT_EQ(topLeftToTilePosition(0, 63), (TileRowCol{1, 1}));
    EXPECT_EQ(topLeftToTilePosition(64, 64), (TileRowCol{2, 2}));
    EXPECT_EQ(topLeftToTilePosition(-1, 128), (TileRowCol{0, 3}));
    EXPECT_EQ(tilePositionToTopLeft(1, 1), (TopLeft{0, 0}));
    EXPECT_EQ(tileToTopLeft({3, 2}), (TopLeft{128, 64}));
}

}  // namespace
}  // namespace cragholm

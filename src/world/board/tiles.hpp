#pragma once
// Board tiles and their positions in design units. Rows and columns count
// from 1; positions from 0 at the board's top-left corner.
#include <cmath>

namespace cragholm {

namespace UIUtils {
// The side of a board tile in design units, and half of it.
inline constexpr int tileSize = 64;
inline constexpr int tileSizeDiv2 = 32;
}  // namespace UIUtils

struct TileRowCol {
    int row = 0;
    int col = 0;
    friend bool operator==(const TileRowCol&, const TileRowCol&) = default;
};

struct TopLeft {
    double top = 0;
    double left = 0;
    friend bool operator==(const TopLeft&, const TopLeft&) = default;
};

inline TopLeft tilePositionToTopLeft(int row, int col) {
    return {static_cast<double>((row - 1) * UIUtils::tileSize),
            static_cast<double>((col - 1) * UIUtils::tileSize)};
}

inline TopLeft tileToTopLeft(const TileRowCol& tile) {
    return tilePositionToTopLeft(tile.row, tile.col);
}

inline TileRowCol topLeftToTilePosition(double top, double left) {
    return {1 + static_cast<int>(std::floor(top / UIUtils::tileSize)),
            1 + static_cast<int>(std::floor(left / UIUtils::tileSize))};
}

}  // namespace cragholm

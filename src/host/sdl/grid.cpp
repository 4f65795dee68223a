/*
 * Keeps deck entry numbers in one flat array and draws the filled cells row by row, carrying each
 * from cell to model to window space.
 */
#include "host/sdl/grid.hpp"

#include <algorithm>

namespace cragholm::host {

// Negative counts become 0, and the array is sized from the clamped members, which are declared,
// and so initialised, before it.
Grid::Grid(int columns, int rows, double cellWidth, double cellHeight)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

void Grid::setTile(int col, int row, std::uint32_t tile) {
    if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return;
    // With 10 columns, column 3 of row 2 is element 2 * 10 + 3 = 23.
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(col)] = tile;
}

std::uint32_t Grid::getTile(int col, int row) const {
    if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return 0;
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(col)];
}

void GridProp::draw(DrawList& out, const Affine& worldToWindow) const {
    const auto& deck = getDeck();
    if (!deck || !grid_) return;
    const Affine toWindow = modelToWorld().then(worldToWindow);
    const double w = grid_->cellWidth(), h = grid_->cellHeight();
    const Affine cellScale = Affine::scale(w, h);
    for (int r = 0; r < grid_->rows(); ++r) {
        for (int c = 0; c < grid_->columns(); ++c) {
            const std::uint32_t tile = grid_->getTile(c, r);
            if (tile == 0) continue;
            // The half steps aim at the cell's centre, as entries lie about the origin: with 32 by
            // 32 cells, column 2 of row 1 centres on (80, 48).
            const Affine cell = cellScale.then(Affine::translate((c + 0.5) * w, (r + 0.5) * h));
            deck->draw(out, cell.then(toWindow), getColor(), getBlendMode(),
                       static_cast<int>(tile));
        }
    }
}

bool GridProp::modelBounds(Rect& out) const {
    if (!grid_) return false;
    // Empty cells count towards the box too.
    out = grid_->bounds();
    return true;
}

}  // namespace cragholm::host

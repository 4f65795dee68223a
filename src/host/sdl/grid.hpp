#pragma once
// A grid of cells, each holding the number of a deck entry (0: an empty
// cell), and the prop that draws a whole grid in one call: every filled
// cell shows its entry of the prop's deck. Tiled maps draw each of their
// layers so.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/sdl/prop.hpp"

namespace cragholm::host {

class Grid {
  public:
    // `columns` by `rows` empty cells, each `cellWidth` by `cellHeight`.
    Grid(int columns, int rows, double cellWidth, double cellHeight);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    double cellWidth() const { return cellWidth_; }
    double cellHeight() const { return cellHeight_; }
    // Cells outside the grid are ignored on writes and read as empty.
    void setTile(int col, int row, std::uint32_t tile);
    std::uint32_t getTile(int col, int row) const;
    // The model-space box of the whole grid, from (0, 0).
    Rect bounds() const { return {0, 0, columns_ * cellWidth_, rows_ * cellHeight_}; }

  private:
    int columns_, rows_;
    double cellWidth_, cellHeight_;
    std::vector<std::uint32_t> cells_;  // row by row
};

// Draws its grid with its deck: the cell in column c and row r covers
// (c w, r h) to ((c + 1) w, (r + 1) h) of the prop's model space, and its
// deck entry, made over the unit square about the origin (a tile deck over
// (-0.5, 0.5)-(0.5, -0.5)), is scaled and moved onto it. The prop's
// location is the grid's top-left corner; its tint and blend mode apply to
// every cell.
class GridProp final : public Prop {
  public:
    void setGrid(std::shared_ptr<Grid> grid) {
        grid_ = std::move(grid);
        touch();
    }
    const std::shared_ptr<Grid>& getGrid() const { return grid_; }

    void draw(DrawList& out, const Affine& worldToWindow) const override;
    bool modelBounds(Rect& out) const override;

  private:
    std::shared_ptr<Grid> grid_;
};

}  // namespace cragholm::host

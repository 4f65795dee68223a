#pragma once
// Small boards for the sight and path tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/board/dungeon_layout.hpp"

namespace cragholm::test {

// A layout of `rows` by `cols` open tiles with walls between the tile pairs
// given as wall ids ("1x1|1x2"); with `shown`, every tile is already shown.
inline std::unique_ptr<DungeonLayout> makeLayout(int rows, int cols,
                                                 const std::vector<std::string>& walls = {},
                                                 bool shown = false) {
    auto board = DungeonBoard::create("b", "p", cols, rows);
    if (shown) {
        for (int i = 0; i < board->tileCount(); ++i)
            board->tileAt(i).visible = true;
    }
    for (const auto& id : walls) {
        const auto bar = id.find('|');
        const auto* a = board->tileById(id.substr(0, bar));
        const auto* b = board->tileById(id.substr(bar + 1));
        EXPECT_TRUE(a && b && board->addWall(a->row, a->col, b->row, b->col)) << id;
    }
    return std::make_unique<DungeonLayout>(std::move(board));
}

}  // namespace cragholm::test

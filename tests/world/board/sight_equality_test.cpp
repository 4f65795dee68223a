// traceRay on the boards the game plays, over every pair of their tiles,
// against the rules written out the long way.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "support/world/layout_builder.hpp"
#include "support/world/reference_trace.hpp"
#include "support/world/sight_boards.hpp"

namespace cragholm {
namespace {

using test::ReferenceTrace;
using test::SightBoard;

// Every pair, asked both ways, with and without blocked tiles allowed, with the
// quest's doors as loaded (closed unless the quest opens them) and then with
// every door open. Each answer is asked cold, then the other way round
// from the cache.
TEST(SightOnPlayedBoards, EveryTilePairAnswersAsTheLongWay) {
    int boards = 0;
    test::forEachSightBoard([&](SightBoard& played) {
        ++boards;
        DungeonLayout& layout = played.layout();
        const DungeonBoard& b = layout.board();
        int visible = 0;
        int hidden = 0;
        for (int doors = 0; doors < 2; ++doors) {
            if (doors == 1) {
                if (layout.doors().empty()) break;
                for (const auto& door : layout.doors())
                    layout.openDoor(*door);
            }
            for (const bool allowBlocked : {false, true}) {
                layout.clearCaches();
                ReferenceTrace reference(layout, allowBlocked, {});
                for (int i = 0; i < b.tileCount(); ++i) {
                    for (int j = i; j < b.tileCount(); ++j) {
                        const DungeonBoardTile& from = b.tileAt(i);
                        const DungeonBoardTile& to = b.tileAt(j);
                        const bool expected = reference.run(&from, &to, 0);
                        ASSERT_EQ(layout.traceRay(from, to, 0, allowBlocked), expected)
                            << played.name << ": " << from.id << " -> " << to.id
                            << (allowBlocked ? " blocked allowed" : "")
                            << (doors ? " doors open" : "");
                        ASSERT_EQ(layout.traceRay(to, from, 0, allowBlocked), expected)
                            << played.name << ": " << to.id << " -> " << from.id << " (cached)";
                        (expected ? visible : hidden)++;
                    }
                }
            }
        }
        // Each board has both answers, so the comparison means something.
        EXPECT_GT(visible, b.tileCount()) << played.name;
        if (b.tileCount() > 9) {
            EXPECT_GT(hidden, 0) << played.name;
        }
    });
    EXPECT_GE(boards, 6 + 3);
}

// Every offset of up to 16 rows and columns, from many places of a wide
// board with walls, doors and BLOCKED tiles (far columns put the lines far
// from the origin, where the real-number formula rounds differently).
TEST(SightSteps, EveryShortOffsetAnswersAsTheLongWayAnywhere) {
    constexpr int kRows = 40, kCols = 700, kReach = 16;
    auto layout = test::makeLayout(kRows, kCols);
    DungeonBoard& b = layout->board();
    std::mt19937 rng(20261231);
    for (int i = 0; i < b.tileCount(); ++i) {
        DungeonBoardTile& t = b.tileAt(i);
        if (rng() % 13 == 0) t.kind = DungeonBoardTile::Kind::BLOCKED;
        for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
            DungeonBoardTile* n = b.tile(t.row + dr, t.col + dc);
            if (!n || rng() % 7 != 0) continue;
            b.addWall(t.row, t.col, n->row, n->col);
            if (rng() % 3 == 0) {
                auto door = DungeonDoor::create(&t, n, "d");
                DungeonDoor* d = door.get();
                layout->addDoor(std::move(door));
                if (rng() % 2 == 0) layout->openDoor(*d);
            }
        }
    }
    int visible = 0;
    int hidden = 0;
    for (const bool allowBlocked : {false, true}) {
        ReferenceTrace reference(*layout, allowBlocked, {});
        for (int dr = -kReach; dr <= kReach; ++dr) {
            for (int dc = 0; dc <= kReach; ++dc) {
                for (int n = 0; n < 12; ++n) {
                    const int row =
                        1 + static_cast<int>(rng() % (kRows - kReach)) + (dr < 0 ? kReach : 0);
                    const int col = 1 + static_cast<int>(rng() % (kCols - kReach));
                    const DungeonBoardTile& from = *b.tile(row, col);
                    const DungeonBoardTile& to = *b.tile(row + dr, col + dc);
                    layout->clearCaches();
                    const bool expected = reference.run(&from, &to, 0);
                    ASSERT_EQ(layout->traceRay(from, to, 0, allowBlocked), expected)
                        << from.id << " -> " << to.id << (allowBlocked ? " blocked allowed" : "");
                    (expected ? visible : hidden)++;
                }
            }
        }
    }
    EXPECT_GT(visible, 1000);
    EXPECT_GT(hidden, 1000);
}

}  // namespace
}  // namespace cragholm

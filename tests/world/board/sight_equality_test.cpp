// traceRay on the boards the game plays, over every pair of their tiles,
// against the rules written out the long way.
#include <gtest/gtest.h>

#include "world/board/reference_trace.hpp"
#include "world/board/sight_boards.hpp"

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

}  // namespace
}  // namespace cragholm

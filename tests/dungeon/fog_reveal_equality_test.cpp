// The fog's reveal on the boards the game plays draws, ring by ring, the
// tiles that its rules traced the long way draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/fog_scan.hpp"
#include "support/world/reference_trace.hpp"
#include "support/world/sight_boards.hpp"

namespace cragholm {
namespace {

using test::ReferenceTrace;
using test::SightBoard;

// One ring of the reveal by its rules, each trace the long way: eight runs
// from the centre's row and column outward, each stopping at its first cell
// off the board, solid, or not seen within f (a drawn tile lets it go on).
bool referenceRing(DungeonLayout& layout, std::vector<char>& drawn, const DungeonBoardTile& centre,
                   int f) {
    const DungeonBoard& b = layout.board();
    ReferenceTrace open(layout, false, {});
    ReferenceTrace solid(layout, true, {});
    bool goesOn = false;
    const auto cell = [&](int row, int col) {
        const DungeonBoardTile* t = b.tile(row, col);
        if (!t) return false;
        char& d = drawn[static_cast<std::size_t>(b.indexOf(*t))];
        if (d) return true;
        if (t->isBlocked()) {
            if (solid.run(&centre, t, f)) d = 1;
            return false;
        }
        if (!open.run(&centre, t, f)) return false;
        d = 1;
        return true;
    };
    const auto run = [&](bool alongRow, int fixed, int from, int to) {
        const int step = to >= from ? 1 : -1;
        for (int i = from;; i += step) {
            if (!(alongRow ? cell(fixed, i) : cell(i, fixed))) return;
            goesOn = true;
            if (i == to) return;
        }
    };
    const int r = centre.row, c = centre.col;
    for (const int row : {r - f, r + f}) {
        if (row < 1 || row > b.rows) continue;
        run(true, row, c, c + f);
        run(true, row, c - 1, c - f);
    }
    for (const int col : {c - f, c + f}) {
        if (col < 1) continue;
        run(false, col, r, r + f);
        run(false, col, r - 1, r - f);
    }
    return goesOn;
}

// From every tile of every played quest, with the doors as loaded and then
// all open: a cold reveal of radius 8 (nothing drawn, no cached sight), and a
// walk over every tile in turn where the drawn tiles and the cache carry
// over from one reveal to the next, as in play. After each ring the drawn
// tiles and whether the reveal goes on agree.
TEST(FogRevealOnPlayedBoards, EveryRingDrawsWhatTheLongWayDraws) {
    int quests = 0;
    long drawnTiles = 0;
    test::forEachSightBoard([&](SightBoard& played) {
        if (!played.dungeon) return;
        ++quests;
        Dungeon& d = *played.dungeon;
        DungeonBoard& b = *d.board();
        for (int doors = 0; doors < 2; ++doors) {
            if (doors == 1) {
                if (d.doors().empty()) break;
                for (const auto& door : d.doors())
                    d.openDoor(*door);
            }
            for (const bool walk : {false, true}) {
                std::vector<char> expected(static_cast<std::size_t>(b.tileCount()), 0);
                for (int i = 0; i < b.tileCount(); ++i)
                    b.tileAt(i).visible = false;
                d.layout()->clearCaches();
                for (int centre = 0; centre < b.tileCount(); ++centre) {
                    DungeonBoardTile& c = b.tileAt(centre);
                    if (!walk) {
                        for (int i = 0; i < b.tileCount(); ++i)
                            b.tileAt(i).visible = false;
                        std::fill(expected.begin(), expected.end(), 0);
                        d.layout()->clearCaches();
                    }
                    c.visible = true;
                    expected[static_cast<std::size_t>(centre)] = 1;
                    for (int f = 1; f <= 8; ++f) {
                        const bool goesOn = scanFogRing(d, c, f, [&](DungeonBoardTile& t) {
                            t.visible = true;
                            ++drawnTiles;
                        });
                        const bool expectedGoesOn = referenceRing(*d.layout(), expected, c, f);
                        ASSERT_EQ(goesOn, expectedGoesOn)
                            << played.name << " from " << c.id << " ring " << f;
                        for (int i = 0; i < b.tileCount(); ++i)
                            ASSERT_EQ(b.tileAt(i).visible,
                                      expected[static_cast<std::size_t>(i)] != 0)
                                << played.name << " from " << c.id << " ring " << f << ": "
                                << b.tileAt(i).id << (walk ? " (walk)" : "")
                                << (doors ? " doors open" : "");
                        if (!goesOn) break;
                    }
                }
            }
        }
    });
    EXPECT_GE(quests, 6 + 2);
    EXPECT_GT(drawnTiles, 10000);
}

}  // namespace
}  // namespace cragholm

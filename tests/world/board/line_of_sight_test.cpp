/*
 * Checks when one tile of a dungeon layout can see another, and how the answers are cached. Most
 * tests build a small board from wall ids, add doors or BLOCKED tiles, trace between tiles and
 * compare the answers with a table or the debug log. The last two tests use seeded random boards
 * and compare the normal trace with the debug trace and with a separate reference. The layout
 * keeps its answers between calls: opening a door empties the cache, but changing a tile kind or
 * adding a wall directly does not, so those tests clear it or ask about a new pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "support/fakes.hpp"
#include "support/world/layout_builder.hpp"
#include "support/world/reference_trace.hpp"
#include "world/board/dungeon_layout.hpp"

namespace cragholm {
namespace {

using Kind = DungeonBoardTile::Kind;

using test::makeLayout;
using test::ReferenceTrace;

// Puts a door into the edge between two neighbours, which the callers have already walled. The raw
// pointer is taken before the move, because the layout owns the door afterwards; it must not be
// used once the layout is gone.
DungeonDoor* addDoor(DungeonLayout& layout, const std::string& a, const std::string& b,
                     bool opened = false) {
    auto door = DungeonDoor::create(layout.board().tileById(a), layout.board().tileById(b), "d");
    DungeonDoor* d = door.get();
    layout.addDoor(std::move(door));
    if (opened) layout.openDoor(*d);
    return d;
}

TEST(TraceRay, StraightStepsThroughWallsAndDoors) {
    enum class Edge { None, Wall, OpenDoor, ClosedDoor, AllowedDoor, BlockedAllowedDoor };
    struct Case {
        Edge edge;
        bool visible;
    };
    // The list of allowed doors lets a trace pass a closed door, even one marked as blocked. A
    // wall without a door has no such exception.
    const Case cases[] = {
        {Edge::None, true},        {Edge::Wall, false},       {Edge::OpenDoor, true},
        {Edge::ClosedDoor, false}, {Edge::AllowedDoor, true}, {Edge::BlockedAllowedDoor, true},
    };
    // Neighbours in a row, then in a column, each in both orders.
    const std::pair<const char*, const char*> pairs[] = {
        {"2x2", "2x3"}, {"2x3", "2x2"}, {"2x2", "3x2"}, {"3x2", "2x2"}};
    for (const auto& c : cases) {
        for (const auto& [from, to] : pairs) {
            // Subtracting '0' turns one character into a number, so the ids in this table must
            // keep to one digit for row and column. makeId orders the tiles, so both directions
            // name the same wall.
            const std::string wall =
                DungeonWall::makeId(DungeonBoardTile(from[0] - '0', from[2] - '0'),
                                    DungeonBoardTile(to[0] - '0', to[2] - '0'));
            // Every edge except None starts with a wall, since a door is an opening in a wall and
            // does not replace it.
            auto layout = makeLayout(
                4, 4,
                c.edge == Edge::None ? std::vector<std::string>{} : std::vector<std::string>{wall});
            std::vector<const DungeonDoor*> allowed;
            if (c.edge != Edge::None && c.edge != Edge::Wall) {
                DungeonDoor* door = addDoor(*layout, from, to, c.edge == Edge::OpenDoor);
                if (c.edge == Edge::BlockedAllowedDoor) door->blocked = true;
                if (c.edge == Edge::AllowedDoor || c.edge == Edge::BlockedAllowedDoor) {
                    allowed.push_back(door);
                }
            }
            EXPECT_EQ(layout->traceRay(from, to, 0, false, allowed), c.visible)
                << from << " " << to << " edge " << static_cast<int>(c.edge);
        }
    }
}

TEST(TraceRay, LongRowsAndColumnsStopAtTheFirstWall) {
    // One wall cuts row 3 between columns 4 and 5, the other cuts column 2 between rows 4 and 5. A
    // trace that ends just before a wall still succeeds.
    auto layout = makeLayout(6, 6, {"3x4|3x5", "4x2|5x2"});
    EXPECT_TRUE(layout->traceRay("3x1", "3x4"));
    EXPECT_FALSE(layout->traceRay("3x1", "3x6"));
    EXPECT_FALSE(layout->traceRay("3x6", "3x1"));
    EXPECT_TRUE(layout->traceRay("1x2", "4x2"));
    EXPECT_FALSE(layout->traceRay("6x2", "1x2"));
    // A door in the allowed list opens only its own wall.
    auto withDoors = makeLayout(1, 6, {"1x2|1x3", "1x4|1x5"});
    const DungeonDoor* d1 = addDoor(*withDoors, "1x2", "1x3");
    const DungeonDoor* d2 = addDoor(*withDoors, "1x4", "1x5");
    // Two closed doors stand in a row, and the trace needs both in the list. The order of the list
    // and the direction of the trace make no difference.
    EXPECT_FALSE(withDoors->traceRay("1x1", "1x6", 0, false, {d1}));
    EXPECT_TRUE(withDoors->traceRay("1x1", "1x6", 0, false, {d1, d2}));
    EXPECT_TRUE(withDoors->traceRay("1x6", "1x1", 0, false, {d2, d1}));
}

TEST(TraceRay, EndsSameTileAndDistanceLimit) {
    auto layout = makeLayout(5, 5);
    // The kind is set before the first trace, so no earlier answer is in the cache.
    layout->board().tileById("3x3")->kind = Kind::BLOCKED;
    struct Case {
        const char *from, *to;
        double fov;
        bool allowBlocked;
        bool visible;
    };
    // A limit above 0 is compared with the distance in tiles, and an equal distance still passes:
    // 1x3 is 2 away from 1x1, so 1 fails and 2 succeeds. Zero and negative values set no limit. A
    // BLOCKED tile cannot even see itself unless blocked tiles are allowed, and a missing tile
    // fails in any case.
    const Case cases[] = {
        {"1x1", "1x1", 1, false, true},    {"1x1", "1x1", -1, false, true},
        {"3x3", "3x3", 0, false, false},   {"3x3", "3x3", 0, true, true},
        {"1x1", "1x3", 1, false, false},   {"1x1", "1x3", 2, false, true},
        {"1x1", "1x3", 0, false, true},    {"1x1", "1x3", -1, false, true},
        {"1x1", "3x2", 1.5, false, false}, {"3x3", "3x4", 0, false, false},
        {"3x4", "3x3", 0, false, false},   {"3x4", "3x3", 0, true, true},
        {"3x2", "3x4", 0, false, false},   {"3x2", "3x4", 0, true, true},
        {"1x1", "9x9", 0, false, false},   {"0x0", "1x1", 0, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout->traceRay(c.from, c.to, c.fov, c.allowBlocked), c.visible)
            << c.from << " " << c.to << " fov " << c.fov << " blocked " << c.allowBlocked;
    }
}

TEST(TraceRay, CornerStepWithEveryCombinationOfItsFourWalls) {
    // From S = 2x2 to its diagonal neighbour D = 3x3. The side tiles are
    // 2x3 (S's row, D's column) and 3x2 (D's row, S's column).
    const char* hd = "2x3|3x3";  // D and the tile above it
    const char* vd = "3x2|3x3";  // D and the tile left of it
    const char* vs = "2x2|2x3";  // S and the tile right of it
    const char* hs = "2x2|3x2";  // S and the tile below it
    // The four bits of the mask switch the four walls that meet at the corner, so all 16
    // combinations are traced.
    for (int mask = 0; mask < 16; ++mask) {
        std::vector<std::string> walls;
        if (mask & 1) walls.push_back(hd);
        if (mask & 2) walls.push_back(vd);
        if (mask & 4) walls.push_back(vs);
        if (mask & 8) walls.push_back(hs);
        // The line passes outside a side tile walled on both its sides.
        const bool sideTileWalled = mask == (1 | 4) || mask == (2 | 8);
        // No wall or one wall leaves the corner open. Of the pairs, 1|4 encloses side tile 2x3 and
        // 2|8 encloses 3x2, and both let the line through. The pairs 1|2 and 4|8 shut in an end
        // tile, and 1|8 and 2|4 form a straight wall through the corner, so they stop it, as do
        // three or four walls.
        const bool expected = walls.size() <= 1 || (walls.size() == 2 && sideTileWalled);
        for (bool reversed : {false, true}) {
            // Each direction gets its own layout; otherwise the second answer would come from the
            // cache instead of a trace.
            auto layout = makeLayout(4, 4, walls);
            EXPECT_EQ(reversed ? layout->traceRay("3x3", "2x2") : layout->traceRay("2x2", "3x3"),
                      expected)
                << "walls mask " << mask;
        }
    }
    // The same on the other diagonal: S = 3x2 to D = 2x3.
    auto layout = makeLayout(4, 4, {"2x2|2x3", "2x2|3x2"});  // both walls of side tile 2x2
    EXPECT_TRUE(layout->traceRay("3x2", "2x3"));
    layout = makeLayout(4, 4, {"2x2|3x2", "2x3|3x3"});  // a straight wall through the corner
    EXPECT_FALSE(layout->traceRay("3x2", "2x3"));
}

TEST(TraceRay, SlantedLinesTestTheWallsOfTheTilesTheyCross) {
    // From 1x1 to 2x3 the line passes 1x2 and 2x2.
    for (const char* wall : {"1x1|1x2", "1x2|2x2", "2x2|2x3"}) {
        // The line visits 1x1, 1x2, 2x2 and 2x3, and each of these walls stands between two tiles
        // that follow each other, so any one of them is enough to stop it.
        auto layout = makeLayout(3, 3, {wall});
        EXPECT_FALSE(layout->traceRay("1x1", "2x3")) << wall;
        EXPECT_FALSE(layout->traceRay("2x3", "1x1")) << wall;
    }
    // These walls border tiles on the way too, but on sides that the line does not cross.
    for (const char* wall : {"1x1|2x1", "1x2|1x3", "2x1|2x2", "1x3|2x3"}) {
        auto layout = makeLayout(3, 3, {wall});
        EXPECT_TRUE(layout->traceRay("1x1", "2x3")) << wall;
    }
    // A BLOCKED tile on the way stops a slanted line unless allowed.
    auto layout = makeLayout(3, 3);
    layout->board().tileById("1x2")->kind = Kind::BLOCKED;
    EXPECT_FALSE(layout->traceRay("1x1", "2x3"));
    // Whether blocked tiles are allowed is part of the cache key, so the refusal stored just
    // before is not returned here.
    EXPECT_TRUE(layout->traceRay("1x1", "2x3", 0, true));
}

TEST(TraceRay, AllowedDoorsCountOnlyOnRowsAndColumns) {
    // The wall under 1x2 lies across the slanted line from 1x1 to 2x3 as well as the straight step
    // from 1x2 to 2x2, so one door serves both checks.
    auto layout = makeLayout(3, 3, {"1x2|2x2"});
    const DungeonDoor* door = addDoor(*layout, "1x2", "2x2");
    EXPECT_FALSE(layout->traceRay("1x1", "2x3", 0, false, {door}));
    EXPECT_TRUE(layout->traceRay("1x2", "2x2", 0, false, {door}));
    DungeonDoor* open = layout->doorById("1x2|2x2");
    ASSERT_EQ(open, door);
    // An open door counts on slanted lines too, unlike a closed one that is merely allowed.
    layout->openDoor(*open);
    EXPECT_TRUE(layout->traceRay("1x1", "2x3"));
}

TEST(TraceRay, SteepLinesDoNotJumpOverRows) {
    // A line of 29 rows per column: samples 3 units apart in x would skip
    // rows, so the step shrinks and the wall under row 3 is found.
    auto open = makeLayout(30, 2);
    // The trace without walls shows that the long line passes at all, so the refusals below are
    // due to the walls.
    EXPECT_TRUE(open->traceRay("1x1", "30x2"));
    // The line keeps to column 1 in its upper half and to column 2 in its lower half. That puts
    // the wall under 3x1 across it, and the one under 27x2 in the last board.
    auto walled = makeLayout(30, 2, {"3x1|4x1"});
    EXPECT_FALSE(walled->traceRay("1x1", "30x2"));
    EXPECT_FALSE(walled->traceRay("30x2", "1x1"));
    auto lower = makeLayout(30, 2, {"27x2|28x2"});
    EXPECT_FALSE(lower->traceRay("1x1", "30x2"));
}

TEST(TraceRay, CacheKeysOrderTheTilesAndAnswerTheReverseTrace) {
    auto layout = makeLayout(6, 6);
    EXPECT_TRUE(layout->traceRay("5x3", "2x1"));
    // The tile with the smaller column comes first in the key, so a trace from 5x3 to 2x1 is
    // stored under 2x1|5x3. The part after "-D" lists the allowed doors and is empty here.
    EXPECT_EQ(layout->traceRayCacheKeys(), (std::vector<std::string>{"2x1|5x3-D"}));
    // Walls never change after loading; one added here shows that the
    // reverse trace is answered from the cache.
    layout->board().addWall(3, 2, 4, 2);
    layout->board().addWall(3, 1, 4, 1);
    EXPECT_TRUE(layout->traceRay("2x1", "5x3"));
    EXPECT_EQ(layout->cache().traceRay.size(), 1u);

    // Same column: the order is kept as given.
    layout->traceRay("4x6", "1x6");
    layout->traceRay("1x6", "4x6");
    // One entry is left from above, and the two directions within column 6 add one each, because
    // neither end has the smaller column.
    EXPECT_EQ(layout->cache().traceRay.size(), 3u);

    auto doors = makeLayout(5, 5, {"4x4|4x5", "1x1|1x2"});
    const DungeonDoor* d = addDoor(*doors, "4x5", "4x4");
    const DungeonDoor* e = addDoor(*doors, "1x1", "1x2");
    EXPECT_TRUE(doors->traceRay("4x5", "4x4", -1, false, {d}));
    EXPECT_TRUE(doors->traceRay("4x5", "4x4", -1, true, {d, e}));
    doors->traceRay("2x2", "4x5", -1, true);
    // The ends are ordered by column, but door ids follow in the order in which the caller listed
    // them, so the same doors in another order make another key. The expected keys stand in text
    // order, not in the order of the calls.
    EXPECT_EQ(doors->traceRayCacheKeys(),
              (std::vector<std::string>{"2x2|4x5-B-D", "4x4|4x5-B-D:4x4|4x5:1x1|1x2",
                                        "4x4|4x5-D:4x4|4x5"}));
    EXPECT_EQ(DungeonLayout::traceRayKeyText(*doors->board().tileById("1x1"),
                                             *doors->board().tileById("1x2"), false, {}),
              "1x1|1x2-D");
    // Refusals before the cache (missing tiles, blocked ends, distance) store nothing.
    auto before = makeLayout(4, 4);
    before->board().tileById("2x2")->kind = Kind::BLOCKED;
    before->traceRay("2x2", "1x1");
    // 4x4 is 3 tiles away from 1x1, which is over the limit of 2.
    before->traceRay("1x1", "4x4", 2);
    before->traceRay("1x1", "7x7");
    EXPECT_EQ(before->cache().traceRay.size(), 0u);
}

TEST(TraceRay, OpeningADoorEmptiesBothCaches) {
    auto layout = makeLayout(1, 3, {"1x2|1x3"});
    for (auto& t : std::vector<int>{0, 1, 2})
        layout->board().tileAt(t).visible = true;
    DungeonDoor* door = addDoor(*layout, "1x2", "1x3");
    // Both caches now hold a refusal, so an answer that survived the opening of the door would
    // show up below.
    EXPECT_FALSE(layout->traceRay("1x1", "1x3"));
    EXPECT_FALSE(layout->findPath("1x1", "1x3"));
    EXPECT_TRUE(layout->openDoor(*door));
    EXPECT_EQ(layout->cache().traceRay.size(), 0u);
    EXPECT_EQ(layout->cache().findPath.size(), 0u);
    EXPECT_TRUE(layout->traceRay("1x1", "1x3"));
    EXPECT_TRUE(layout->findPath("1x1", "1x3"));
    // A door that is already open gives false and leaves the caches alone, which is why the one
    // trace stored since the opening is still there.
    EXPECT_FALSE(layout->openDoor(*door));
    EXPECT_EQ(layout->cache().traceRay.size(), 1u);
}

TEST(TraceRay, NewTracesFollowKindsWallsAndDoorsChangedAfterEarlierOnes) {
    auto layout = makeLayout(3, 5);
    EXPECT_TRUE(layout->traceRay("2x1", "2x5"));
    EXPECT_TRUE(layout->traceRay("1x1", "3x5"));
    // A tile made BLOCKED stops the traces asked after it, on a row and on a
    // slanted line through it; the answers kept before it stay.
    layout->board().tileById("2x3")->kind = Kind::BLOCKED;
    // This pair has not been asked before, so it is traced against the new kind. The longer pair
    // on the same row still gets its old answer until the caches are cleared.
    EXPECT_FALSE(layout->traceRay("2x2", "2x4"));
    EXPECT_FALSE(layout->traceRay("1x2", "3x4"));
    EXPECT_TRUE(layout->traceRay("2x1", "2x5"));
    layout->clearCaches();
    EXPECT_FALSE(layout->traceRay("2x1", "2x5"));
    EXPECT_FALSE(layout->traceRay("1x1", "3x5"));
    // Open again, then walled: a wall added stops the next trace across it
    // until a door in it is opened.
    layout->board().tileById("2x3")->kind = Kind::OPEN;
    layout->clearCaches();
    EXPECT_TRUE(layout->traceRay("2x1", "2x5"));
    // Adding a wall does not empty the cache either; the next question is about a new pair and so
    // meets the wall.
    layout->board().addWall(1, 4, 1, 5);
    EXPECT_FALSE(layout->traceRay("1x5", "1x1"));
    auto door =
        DungeonDoor::create(layout->board().tileById("1x4"), layout->board().tileById("1x5"), "d");
    DungeonDoor* d = door.get();
    layout->addDoor(std::move(door));
    EXPECT_FALSE(layout->traceRay("1x3", "1x5"));
    // The allowed doors belong to the key, so the refusal stored for the same pair without the
    // door does not apply.
    EXPECT_TRUE(layout->traceRay("1x3", "1x5", 0, false, {d}));
    layout->openDoor(*d);
    // This pair was refused before. Opening the door emptied the cache, so it is traced again and
    // now passes.
    EXPECT_TRUE(layout->traceRay("1x5", "1x1"));
    // The same questions asked by tile id.
    EXPECT_TRUE(layout->traceRay(std::string("1x1"), std::string_view("1x5")));
    EXPECT_FALSE(layout->traceRay("2x2", "9x9"));
}

TEST(TraceRay, DebugLinesTellEveryDecision) {
    test::HostFixture host;
    auto layout = makeLayout(3, 3, {"1x2|1x3"});
    // The trace is asked from 1x3 to 1x1, but the lines run from 1x1 to 1x3: the ends are put in
    // column order before the trace starts.
    EXPECT_FALSE(layout->traceRay("1x3", "1x1", 0, false, {}, true));
    EXPECT_EQ(host.log.trimmed(),
              (std::vector<std::string>{
                  "=== TraceRay Between 1x1 --> 1x3\t", "TraceRay Check: Horizontal Line\t",
                  "TraceRay Between 1x1 --> 1x2\t", "TraceRay Between 1x2 --> 1x3\t",
                  "TraceRay: Wall Found 1x2|1x3\t", "TraceRay NOK: Vertical/Horizontal Wall\t"}));

    host.log.lines.clear();
    // Three walls meet at the corner, one more than any passing combination has. The last one is
    // written with its tiles reversed and still logged as 2x1|2x2.
    auto corner = makeLayout(3, 3, {"1x1|1x2", "1x1|2x1", "2x2|2x1"});
    EXPECT_FALSE(corner->traceRay("1x1", "2x2", 0, false, {}, true));
    auto lines = host.log.trimmed();
    EXPECT_TRUE(host.log.contains("Found Wall 2x1|2x2 -> Vd"));
    EXPECT_TRUE(host.log.contains("Found Wall 1x1|1x2 -> Vs"));
    EXPECT_TRUE(host.log.contains("Found Wall 1x1|2x1 -> Hs"));
    EXPECT_EQ(lines.back(), "TraceRay NOK: Too many blocking walls\t");

    host.log.lines.clear();
    // Two walls that shut in the start tile are refused by a different rule from too many walls,
    // so the closing line differs.
    auto pair = makeLayout(3, 3, {"1x1|1x2", "1x1|2x1"});
    EXPECT_FALSE(pair->traceRay("1x1", "2x2", 0, false, {}, true));
    EXPECT_EQ(host.log.trimmed().back(), "TraceRay NOK: Blocking angular walls\t");

    host.log.lines.clear();
    auto two = makeLayout(3, 3);
    EXPECT_TRUE(two->traceRay("1x1", "3x3", 0, false, {}, true));
    EXPECT_TRUE(host.log.contains("TraceRay Between 1x1 --> 2x2"));
    EXPECT_TRUE(host.log.contains("TraceRay Between 2x2 --> 3x3"));
    EXPECT_TRUE(host.log.contains("TraceRay OK (Check Wall): Already Cleared"));

    host.log.lines.clear();
    auto doors = makeLayout(1, 3, {"1x1|1x2", "1x2|1x3"});
    const DungeonDoor* allowed = addDoor(*doors, "1x1", "1x2");
    addDoor(*doors, "1x2", "1x3");
    // The trace passes the allowed door, goes on and is stopped by the second one, so the log
    // names both.
    EXPECT_FALSE(doors->traceRay("1x1", "1x3", 0, false, {allowed}, true));
    EXPECT_TRUE(host.log.contains("TraceRay: Closed ALLOWED door found 1x1|1x2"));
    EXPECT_TRUE(host.log.contains("TraceRay: Closed door found 1x2|1x3"));

    host.log.lines.clear();
    auto blocked = makeLayout(3, 3);
    // The single BLOCKED tile serves four of the calls below. As the source it is refused at once;
    // on a row it is the destination of a single step and is reported as such; on a slanted line
    // it is reported as a tile on the way.
    blocked->board().tileById("2x2")->kind = Kind::BLOCKED;
    blocked->traceRay("2x2", "1x1", 0, false, {}, true);
    blocked->traceRay("1x1", "3x3", 1, false, {}, true);
    blocked->traceRay("1x1", "4x4", 0, false, {}, true);
    blocked->traceRay("2x1", "2x3", 0, false, {}, true);
    blocked->traceRay("1x1", "2x3", 0, false, {}, true);
    EXPECT_TRUE(host.log.contains("TraceRay NOK: Source/Destination tiles are blocked 2x2 , 1x1"));
    EXPECT_TRUE(host.log.contains("TraceRay NOK: Too far"));
    EXPECT_TRUE(host.log.contains("TraceRay NOK: Invalid args "));
    EXPECT_TRUE(host.log.contains("TraceRay NOK: Destination tile blocked"));
    EXPECT_TRUE(host.log.contains("TraceRay NOK: Tile is blocked 2x2"));

    host.log.lines.clear();
    layout->traceRay("1x1", "1x3");
    EXPECT_TRUE(host.log.lines.empty());
}

TEST(TraceRay, SkippingSamplesOnOneTileGivesTheResultOfEverySample) {
    // With debug on, every sample is tested and logged; without, only the
    // first sample on each tile. Both must agree on seeded boards.
    test::HostFixture host;
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failure
    // comes back with the same boards.
    std::mt19937 rng(7);
    int visible = 0;
    int hidden = 0;
    for (int round = 0; round < 12; ++round) {
        const int rows = 4 + static_cast<int>(rng() % 30);
        const int cols = 2 + static_cast<int>(rng() % 12);
        auto layout = makeLayout(rows, cols);
        DungeonBoard& b = layout->board();
        for (int i = 0; i < b.tileCount(); ++i) {
            auto& t = b.tileAt(i);
            if (rng() % 12 == 0) t.kind = Kind::BLOCKED;
            // Walls are drawn only to the right and below, within the board, so each edge between
            // two tiles gets one chance.
            if (t.col < cols && rng() % 6 == 0) b.addWall(t.row, t.col, t.row, t.col + 1);
            if (t.row < rows && rng() % 6 == 0) b.addWall(t.row, t.col, t.row + 1, t.col);
        }
        for (int pair = 0; pair < 150; ++pair) {
            const auto& from = b.tileAt(static_cast<int>(rng() % b.tileCount()));
            const auto& to = b.tileAt(static_cast<int>(rng() % b.tileCount()));
            const bool allowBlocked = rng() % 4 == 0;
            // The cache is emptied before both traces. Without the second clearing, the debug run
            // could return the stored answer and the comparison would prove nothing.
            layout->clearCaches();
            const bool fast = layout->traceRay(from, to, 0, allowBlocked);
            layout->clearCaches();
            const bool everySample = layout->traceRay(from, to, 0, allowBlocked, {}, true);
            host.log.lines.clear();
            ASSERT_EQ(fast, everySample) << from.id << " -> " << to.id;
            (fast ? visible : hidden)++;
        }
    }
    // Both outcomes must be common among the 1,800 pairs, since boards that were nearly all open
    // or all closed would make the agreement mean little.
    EXPECT_GT(visible, 100);
    EXPECT_GT(hidden, 100);
}

TEST(TraceRay, ColdTracesOnSeededBoardsMatchTheLongWay) {
    // Boards of every shape (wide ones put the lines far from the origin,
    // tall ones make them steep) with walls, closed and open doors and
    // BLOCKED tiles; each trace runs cold and must give the answer and the
    // cache key of the rules written out in full.
    std::mt19937 rng(20261231);
    int visible = 0;
    int hidden = 0;
    const std::pair<int, int> shapes[] = {{6, 6},  {17, 17}, {25, 25}, {3, 400},
                                          {5, 90}, {60, 3},  {40, 2},  {12, 30}};
    for (const auto& [rows, cols] : shapes) {
        for (int variant = 0; variant < 3; ++variant) {
            auto layout = makeLayout(rows, cols);
            DungeonBoard& b = layout->board();
            std::vector<DungeonDoor*> doors;
            for (int i = 0; i < b.tileCount(); ++i) {
                auto& t = b.tileAt(i);
                if (rng() % 11 == 0) t.kind = Kind::BLOCKED;
                // Looking only right and down visits every edge once, so no edge gets two walls or
                // two doors.
                for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    DungeonBoardTile* n = b.tile(t.row + dr, t.col + dc);
                    // The null check comes first because tiles on the right and lower border lack
                    // a neighbour. One in five of the remaining edges gets a wall.
                    if (!n || rng() % 5 != 0) continue;
                    b.addWall(t.row, t.col, n->row, n->col);
                    if (rng() % 2 == 0) {
                        // Half of the doors are created with their tiles swapped, which must not
                        // change their id or effect.
                        const bool turned = rng() % 2 == 0;
                        doors.push_back(
                            addDoor(*layout, turned ? n->id : t.id, turned ? t.id : n->id));
                    }
                }
            }
            for (DungeonDoor* d : doors) {
                if (rng() % 3 == 0) layout->openDoor(*d);
            }
            for (int pair = 0; pair < 1500; ++pair) {
                const auto* from = &b.tileAt(static_cast<int>(rng() % b.tileCount()));
                const auto* to = &b.tileAt(static_cast<int>(rng() % b.tileCount()));
                if (pair % 2 == 0) {
                    // Half the pairs are near, as in the fog of war.
                    const int row = from->row + static_cast<int>(rng() % 17) - 8;
                    // The remainder is 0 to 16, so the offset runs from -8 to 8. The cast to int
                    // comes before the subtraction, as the unsigned value would wrap below zero.
                    const int col = from->col + static_cast<int>(rng() % 17) - 8;
                    // If the near position is off the board, the tile drawn before is kept, so
                    // there is always a valid destination.
                    if (const auto* near = b.tile(row, col)) to = near;
                }
                const bool allowBlocked = rng() % 4 == 0;
                // A third of the traces get a limit from 0 to 11, of which 0 means no limit, just
                // like -1.
                const double fov = rng() % 3 == 0 ? static_cast<double>(rng() % 12) : -1;
                std::vector<const DungeonDoor*> allowed;
                // A draw of 3 fails the condition at once, so 0 and 3 both leave the list empty,
                // while 1 and 2 add that many doors. The same door may be picked twice.
                for (int n = static_cast<int>(rng() % 4); n > 0 && !doors.empty() && n < 3; --n)
                    allowed.push_back(doors[rng() % doors.size()]);
                layout->clearCaches();
                const bool fast = layout->traceRay(*from, *to, fov, allowBlocked, allowed);
                const bool expected =
                    ReferenceTrace(*layout, allowBlocked, allowed).run(from, to, fov);
                ASSERT_EQ(fast, expected) << rows << "x" << cols << ": " << from->id << " -> "
                                          << to->id << " blocked " << allowBlocked;
                (fast ? visible : hidden)++;
                const auto keys = layout->traceRayCacheKeys();
                // These cases are decided before the cache is used, so they must leave no key: a
                // BLOCKED end that is not allowed, the same tile at both ends, or a distance over
                // a positive limit.
                const bool refusedEarly =
                    (!allowBlocked && (from->isBlocked() || to->isBlocked())) || from == to ||
                    (fov > 0 && b.distanceInTiles(*from, *to) > fov);
                if (refusedEarly) {
                    EXPECT_TRUE(keys.empty());
                    continue;
                }
                // The comparison is strict, so two tiles in the same column stay in the order
                // asked. From 5x9 to 2x4 the key begins with 2x4|5x9.
                const auto* first = to->col < from->col ? to : from;
                const auto* second = first == from ? to : from;
                std::string key = first->id + "|" + second->id + (allowBlocked ? "-B" : "") + "-D";
                for (const DungeonDoor* d : allowed)
                    key += ":" + d->id;
                // Exactly one key may exist after a cold trace. A door picked twice appears twice
                // in it, as the list is written out unchanged.
                ASSERT_EQ(keys, std::vector<std::string>{key});
                // The same question again, either way round, is answered alike.
                EXPECT_EQ(layout->traceRay(*to, *from, fov, allowBlocked, allowed), fast);
            }
        }
    }
    // With 8 shapes, 3 variants and 1500 pairs there are 36,000 traces, and each outcome must
    // occur over 1000 times for the comparison to cover both.
    EXPECT_GT(visible, 1000);
    EXPECT_GT(hidden, 1000);
}

}  // namespace
}  // namespace cragholm

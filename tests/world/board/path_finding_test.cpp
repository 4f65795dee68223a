/*
 * Checks findPath on small boards built in memory, one rule at a time, and then compares it with a
 * separate breadth-first search on seeded random boards. Most tests build a layout, alter a tile
 * or add a door, ask for a path by tile id, and compare the listed tiles and the cost. The cost
 * counts the start tile, while the list leaves it out unless the walk never leaves it. Answers are
 * cached per layout, so a test must change the board before its first query, use a new layout, or
 * ask with options that give another key.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "support/fakes.hpp"
#include "support/world/layout_builder.hpp"
#include "world/board/dungeon_layout.hpp"

namespace cragholm {
namespace {

using Kind = DungeonBoardTile::Kind;

// A layout of shown, open tiles with walls between the given tile pairs.
std::unique_ptr<DungeonLayout> makeLayout(int rows, int cols,
                                          const std::vector<std::string>& walls = {}) {
    // Tiles with visible set to false stop a path unless allowInvisibleTiles is given, so shown
    // tiles let each test start from an open board and hide just what it needs.
    return test::makeLayout(rows, cols, walls, /*shown=*/true);
}

// A missing path gives an empty vector, so a comparison with expected ids fails cleanly instead of
// reading an empty optional.
std::vector<std::string> ids(const std::optional<FoundPath>& path) {
    std::vector<std::string> out;
    if (path) {
        for (const auto* t : path->list())
            out.push_back(t->id);
    }
    return out;
}

// An entity instance with nothing but its id.
class Shown : public EntityOf<Shown> {};

// Puts an entity on a tile, replacing the one it held. The tile id must exist on the board, since
// the lookup result is used at once.
std::shared_ptr<PlacedEntity> place(DungeonLayout& layout, const std::string& tile,
                                    const std::string& entityClass,
                                    std::optional<std::string> rezId = std::nullopt) {
    auto info = std::make_shared<PlacedEntity>();
    info->entityClass = entityClass;
    // Without a rezId both cls and object stay unset, which is the state of an entity not shown
    // yet: it still blocks and has a class, but no id that an ignore list could match.
    if (rezId) {
        auto shown = std::make_shared<Shown>();
        shown->rezId = *rezId;
        info->cls = shown;
        info->object = shown;
    }
    layout.board().tileById(tile)->entityInfo = info;
    return info;
}

TEST(FindPath, NeighboursWallsAndDoors) {
    auto layout = makeLayout(1, 2);
    auto path = layout->findPath("1x1", "1x2");
    ASSERT_TRUE(path);
    EXPECT_EQ(ids(path), (std::vector<std::string>{"1x2"}));
    // Two tiles are counted, the start and 1x2, though the list holds one.
    EXPECT_EQ(path->cost, 2);

    auto walled = makeLayout(1, 2, {"1x1|1x2"});
    EXPECT_FALSE(walled->findPath("1x1", "1x2"));

    for (bool opened : {false, true}) {
        // The door sits on a walled edge, so its state alone decides: closed it blocks like the
        // wall, opened it lets the walk through.
        auto withDoor = makeLayout(1, 2, {"1x1|1x2"});
        auto door = DungeonDoor::create(withDoor->board().tileById("1x1"),
                                        withDoor->board().tileById("1x2"), "d");
        DungeonDoor* d = door.get();
        withDoor->addDoor(door);
        if (opened) withDoor->openDoor(*d);
        // The walk runs from 1x2 to 1x1, against the order in which the door's tiles were given,
        // so the door has to work from either side.
        auto through = withDoor->findPath("1x2", "1x1");
        EXPECT_EQ(through.has_value(), opened);
        if (through) {
            EXPECT_EQ(through->cost, 2);
        }
    }
    // A door where the board has no wall changes nothing.
    auto noWall = makeLayout(1, 2);
    noWall->addDoor(
        DungeonDoor::create(noWall->board().tileById("1x1"), noWall->board().tileById("1x2"), "d"));
    EXPECT_TRUE(noWall->findPath("1x1", "1x2"));
}

TEST(FindPath, GoesAroundWallsAndBlockedTiles) {
    // . . .
    // . # .    the wall 1x1|1x2 and the blocked 2x2 force the walk round
    // . . .
    auto layout = makeLayout(3, 3, {"1x1|1x2"});
    // The tile must be blocked before the first findPath, as a cached answer would not notice the
    // change.
    layout->board().tileById("2x2")->kind = Kind::BLOCKED;
    auto path = layout->findPath("1x1", "1x3");
    ASSERT_TRUE(path);
    EXPECT_EQ(ids(path), (std::vector<std::string>{"2x1", "3x1", "3x2", "3x3", "2x3", "1x3"}));
    // Six steps plus the start tile make 7.
    EXPECT_EQ(path->cost, 7);
    // A blocked tile is refused both as goal and as start.
    EXPECT_FALSE(layout->findPath("1x1", "2x2"));
    EXPECT_FALSE(layout->findPath("2x2", "1x1"));
}

TEST(FindPath, EntitiesBlockUnlessIgnored) {
    struct Case {
        const char* name;
        std::optional<std::string> rezId;  // set when the monster has been shown
        std::vector<std::string> classes;
        std::vector<std::string> idsToIgnore;
        // One expectation serves both layouts below: the monster on the goal tile, and the monster
        // on the tile in between.
        bool found;
    };
    // An ignored class works whether or not the entity has been shown, while an ignored id needs a
    // shown one, as the last row tells. The empty string among the classes must not match the
    // Monster.
    const Case cases[] = {
        {"nothing ignored", "m1", {}, {}, false},
        {"class ignored", std::nullopt, {"Monster"}, {}, true},
        {"other class ignored", "m1", {"Hero", ""}, {}, false},
        {"shown, id ignored", "m1", {}, {"m1"}, true},
        {"shown, other id", "m1", {}, {"m2"}, false},
        {"not shown, id ignored", std::nullopt, {}, {"m1"}, false},
    };
    for (const auto& c : cases) {
        auto layout = makeLayout(1, 3);
        place(*layout, "1x3", "Monster", c.rezId);
        auto toMonster = layout->findPath(
            "1x1", "1x3", {.entityClassesToIgnore = c.classes, .entityIdsToIgnore = c.idsToIgnore});
        EXPECT_EQ(toMonster.has_value(), c.found) << c.name;
        if (toMonster) {
            EXPECT_EQ(ids(toMonster), (std::vector<std::string>{"1x2", "1x3"}));
        }

        // A new layout is needed because the first one already holds an answer for 1x1 to 1x3
        // under the same options, and moving the monster would not clear it.
        auto fresh = makeLayout(1, 3);
        place(*fresh, "1x2", "Monster", c.rezId);
        EXPECT_EQ(
            fresh
                ->findPath("1x1", "1x3",
                           {.entityClassesToIgnore = c.classes, .entityIdsToIgnore = c.idsToIgnore})
                .has_value(),
            c.found)
            << c.name << " (walking through)";
    }
    // The walker's own tile passes the same test.
    auto layout = makeLayout(1, 3);
    place(*layout, "1x1", "Hero");
    // A walker standing on its start tile would block itself, so a caller has to ignore the
    // walker's own entity.
    EXPECT_FALSE(layout->findPath("1x1", "1x3"));
    EXPECT_TRUE(layout->findPath("1x1", "1x3", {.entityClassesToIgnore = {"Hero"}}));
}

TEST(FindPath, TilesNotShownYet) {
    auto layout = makeLayout(1, 3);
    layout->board().tileById("1x2")->visible = false;
    EXPECT_FALSE(layout->findPath("1x1", "1x3"));
    // The option is part of the cache key, so the refusal just cached does not answer this call.
    EXPECT_TRUE(layout->findPath("1x1", "1x3", {.allowInvisibleTiles = true}));

    auto hiddenStart = makeLayout(1, 3);
    hiddenStart->board().tileById("1x1")->visible = false;
    // Even a partial path needs a start that can be entered; otherwise there is no tile to report.
    EXPECT_FALSE(hiddenStart->findPath("1x1", "1x3", {.returnPartialPath = true}));
}

TEST(FindPath, PartialPaths) {
    // 1x1 1x2 1x3 | 1x4 : the goal lies behind a wall.
    auto layout = makeLayout(1, 4, {"1x3|1x4"});
    EXPECT_FALSE(layout->findPath("1x1", "1x4"));
    auto partial = layout->findPath("1x2", "1x4", {.maxCost = 16, .returnPartialPath = true});
    ASSERT_TRUE(partial);
    // The last tile expanded: every reachable tile gets expanded, and the
    // tile at the far end of the reachable strip is one of 1x1 and 1x3.
    ASSERT_FALSE(partial->list().empty());
    const std::string end = partial->list().back()->id;
    EXPECT_TRUE(end == "1x1" || end == "1x3") << end;
    // The walk takes one step either way from 1x2, so the list has one tile and the cost is 2.
    EXPECT_EQ(partial->cost, static_cast<int>(partial->list().size()) + 1);

    auto enclosed = makeLayout(2, 2, {"1x1|1x2", "1x1|2x1"});
    auto alone = enclosed->findPath("1x1", "2x2", {.returnPartialPath = true});
    ASSERT_TRUE(alone);
    // With both edges of 1x1 walled the walk cannot leave it, so the start itself is listed. This
    // is the case where list size and cost are equal.
    EXPECT_EQ(ids(alone), (std::vector<std::string>{"1x1"}));
    EXPECT_EQ(alone->cost, 1);

    // Partial and full answers are cached apart, whichever is asked first.
    auto walled = makeLayout(1, 4, {"1x3|1x4"});
    ASSERT_TRUE(walled->findPath("1x1", "1x4", {.returnPartialPath = true}));
    EXPECT_FALSE(walled->findPath("1x1", "1x4"));
    EXPECT_TRUE(walled->findPath("1x1", "1x4", {.returnPartialPath = true}));
    // The partial answer was asked for first but its key comes second, so the keys are not listed
    // in the order of asking. The 4 is the tile count, used as the limit when none is given.
    EXPECT_EQ(walled->findPathCacheKeys(), (std::vector<std::string>{"1x1|1x4|4", "1x1|1x4|4-P"}));

    // A partial path is asked for: the distance test before the search is skipped.
    auto far = makeLayout(1, 6);
    // 1x6 lies five columns away, beyond the limit of 3, so the same call without
    // returnPartialPath would be refused at once.
    auto limited = far->findPath("1x1", "1x6", {.maxCost = 3, .returnPartialPath = true});
    ASSERT_TRUE(limited);
    EXPECT_LE(limited->cost, 3);
}

TEST(FindPath, CostLimits) {
    auto layout = makeLayout(1, 5);
    // Start, 1x2 and 1x3 count 3, which just meets the limit, so the limit is inclusive.
    auto two = layout->findPath("1x1", "1x3", {.maxCost = 3});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->cost, 3);
    // 1x4 is three king moves away and passes the distance test, but its cost is 4. The search
    // runs and fails, and the failure is cached too, as the key list below shows.
    EXPECT_FALSE(layout->findPath("1x1", "1x4", {.maxCost = 3}));
    // Farther than the limit in king moves: refused before the cache.
    EXPECT_FALSE(layout->findPath("1x1", "1x5", {.maxCost = 3}));
    EXPECT_EQ(layout->findPathCacheKeys(), (std::vector<std::string>{"1x1|1x3|3", "1x1|1x4|3"}));
    // No limit, 0 or below: the number of tiles.
    EXPECT_TRUE(layout->findPath("1x1", "1x5", {.maxCost = -2}));
    // The difference is exactly 0.0, the upper edge of the values that mean no limit.
    EXPECT_TRUE(layout->findPath("1x1", "1x5", {.maxCost = 0.5 - 0.5}));
    // The key carries 5, the limit after it was replaced by the tile count, and not the -2 or 0
    // that was passed.
    EXPECT_EQ(layout->findPathCacheKeys().back(), "1x1|1x5|5");
    // A limit below 1 refuses even the start.
    EXPECT_FALSE(layout->findPath("1x1", "1x1", {.maxCost = 0.5}));
}

TEST(FindPath, FromATileToItself) {
    auto layout = makeLayout(2, 2);
    auto self = layout->findPath("2x2", "2x2");
    ASSERT_TRUE(self);
    // No step is taken, so the tile itself is listed, unlike in a real walk, where the start is
    // left out.
    EXPECT_EQ(ids(self), (std::vector<std::string>{"2x2"}));
    EXPECT_EQ(self->cost, 1);
    layout->board().tileById("1x1")->kind = Kind::BLOCKED;
    EXPECT_FALSE(layout->findPath("1x1", "1x1"));
}

TEST(FindPath, CacheKeysAndCachedAnswers) {
    auto layout = makeLayout(7, 9);
    place(*layout, "3x4", "Hero");
    auto first = layout->findPath("3x4", "7x9", {.entityClassesToIgnore = {"Monster", "Hero"}});
    ASSERT_TRUE(first);
    // Class names are sorted in the key, so the order of the caller's list does not matter. The 63
    // is 7 rows times 9 columns.
    EXPECT_EQ(layout->findPathCacheKeys(), (std::vector<std::string>{"3x4|7x9|63-C:Hero:Monster"}));
    // Entities moving does not change a cached answer: the same list comes back.
    place(*layout, "7x8", "Monster", "m9");
    place(*layout, "6x9", "Monster", "m8");
    auto second = layout->findPath("3x4", "7x9", {.entityClassesToIgnore = {"Hero", "Monster"}});
    ASSERT_TRUE(second);
    // The same pointer proves that the list came from the cache; a new search ignoring both
    // classes would also succeed, so has_value alone would prove nothing.
    EXPECT_EQ(second->tiles.get(), first->tiles.get());
    // Ignoring Hero alone gives another key, so a new search runs. The monsters on 7x8 and 6x9
    // hold the only two neighbours of the corner 7x9.
    EXPECT_FALSE(layout->findPath("3x4", "7x9", {.entityClassesToIgnore = {"Hero"}}));

    layout->findPath(
        "1x1", "1x2",
        {.maxCost = 10, .entityIdsToIgnore = {"b", "a", ""}, .allowInvisibleTiles = true});
    const auto keys = layout->findPathCacheKeys();
    // Ids are sorted and the empty one is dropped before the key is built; the allowed invisible
    // tiles add the -V.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "1x1|1x2|10-I:a:b-V"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "3x4|7x9|63-C:Hero"), keys.end());
}

TEST(FindPath, DebugLines) {
    test::HostFixture host;
    auto layout = makeLayout(1, 3);
    layout->findPath("1x1", "1x2", {.debug = true});
    layout->findPath("1x1", "1x2", {.debug = true});
    // The first call logs the search and the path, the second only its request and the cache hit.
    EXPECT_EQ(host.log.trimmed(),
              (std::vector<std::string>{"Find Path from 1x1 to 1x2 maxCost=3\t",
                                        "Reached Destination\t", "Path Found: Cost=2\t", "1x2\t",
                                        "Find Path from 1x1 to 1x2 maxCost=3\t",
                                        "Path found in cache 1x1|1x2|3\t"}));
    // Each group of checks starts from an empty log, so an older line cannot satisfy it.
    host.log.lines.clear();
    auto blocked = makeLayout(2, 3);
    blocked->board().tileById("1x2")->kind = Kind::BLOCKED;
    place(*blocked, "2x2", "Monster", "m1");
    blocked->findPath("1x1", "1x3", {.debug = true});
    EXPECT_TRUE(host.log.contains("location 1x2 is solid"));
    EXPECT_TRUE(host.log.contains("Inspecting node:\t2x1\t2\t"));
    EXPECT_TRUE(host.log.contains("No Path Found"));
    // With nothing to ignore an entity blocks without a line of its own;
    // with ignore lists that do not name it, it is told.
    EXPECT_FALSE(host.log.contains("is occupied by"));
    host.log.lines.clear();
    // The new ignore list changes the key; without that the cached failure would answer and no
    // tile would be inspected.
    blocked->findPath("1x1", "1x3", {.entityIdsToIgnore = {"m2"}, .debug = true});
    EXPECT_TRUE(host.log.contains("location 2x2 is occupied by rezzed object m1"));
    host.log.lines.clear();
    // Replaces m1 with a monster that has no rezId, so the message names its class instead of an
    // id.
    place(*blocked, "2x2", "Monster");
    blocked->findPath("1x1", "1x3", {.entityClassesToIgnore = {"Hero"}, .debug = true});
    EXPECT_TRUE(host.log.contains("location 2x2 is occupied by unrezzed entity Monster"));
    host.log.lines.clear();
    blocked->board().tileById("2x3")->visible = false;
    // 2x3 is two columns from 2x1, so a limit of 2 passes the distance test and the search starts.
    // 2x2 already costs 2, and one more step makes the 3 that is reported as too far.
    blocked->findPath("2x1", "2x3",
                      {.maxCost = 2, .entityClassesToIgnore = {"Monster"}, .debug = true});
    EXPECT_TRUE(host.log.contains("location 2x2 is occupied by (ignored) entity Class Monster"));
    EXPECT_TRUE(host.log.contains("location hasnt been discovered yet: 2x3"));
    EXPECT_TRUE(host.log.contains("Ignore node too far:\t3\t"));
    host.log.lines.clear();
    // 2x3 is two king moves from 1x1, over the limit of 1, so the call ends at the distance test.
    blocked->findPath("1x1", "2x3", {.maxCost = 1, .debug = true});
    EXPECT_EQ(host.log.trimmed().back(), "Too Far\t");
}

// A breadth-first search over the same rules: the number of steps of a
// shortest walk, or -1.
int bfsSteps(const DungeonLayout& layout, const DungeonBoardTile& from, const DungeonBoardTile& to,
             const std::vector<std::pair<int, int>>& closedEdges) {
    const DungeonBoard& b = layout.board();
    // Matches findPath with default options: with no ignore lists, an entity of whatever class
    // closes its tile.
    auto enterable = [&](const DungeonBoardTile& t) {
        return t.visible && t.kind != Kind::BLOCKED && !t.entityInfo;
    };
    // Each closed edge is stored once, in one direction, so both orders are compared.
    auto blockedEdge = [&](int a, int c) {
        for (const auto& [x, y] : closedEdges) {
            if ((x == a && y == c) || (x == c && y == a)) return true;
        }
        return false;
    };
    if (!enterable(from)) return -1;
    // -1 marks a tile not reached yet and is also the answer for a goal that stays unreached.
    std::vector<int> dist(static_cast<std::size_t>(b.tileCount()), -1);
    std::deque<int> queue{b.indexOf(from)};
    dist[static_cast<std::size_t>(b.indexOf(from))] = 0;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const auto& t = b.tileAt(i);
        const int dr[] = {0, 0, 1, -1};
        const int dc[] = {1, -1, 0, 0};
        for (int k = 0; k < 4; ++k) {
            const DungeonBoardTile* n = b.tile(t.row + dr[k], t.col + dc[k]);
            if (!n || !enterable(*n) || blockedEdge(i, b.indexOf(*n))) continue;
            auto& d = dist[static_cast<std::size_t>(b.indexOf(*n))];
            // The queue hands out tiles in order of distance, so the first visit to a tile is
            // already a shortest one and later visits must not overwrite it.
            if (d >= 0) continue;
            d = dist[static_cast<std::size_t>(i)] + 1;
            queue.push_back(b.indexOf(*n));
        }
    }
    // When from and to are the same open tile this is 0, not -1.
    return dist[static_cast<std::size_t>(b.indexOf(to))];
}

TEST(FindPath, EveryPathFoundOnSeededBoardsIsAShortestOne) {
    // The fixed seed gives the same boards on each run. Adding, removing or reordering a draw
    // changes the boards that follow, and with them the counts checked at the end.
    std::mt19937 rng(20261231);
    int found = 0;
    int unreachable = 0;
    for (int round = 0; round < 40; ++round) {
        const int rows = 3 + static_cast<int>(rng() % 12);
        const int cols = 3 + static_cast<int>(rng() % 12);
        auto layout = makeLayout(rows, cols);
        DungeonBoard& b = layout->board();
        std::vector<std::pair<int, int>> closedEdges;
        for (int i = 0; i < b.tileCount(); ++i) {
            auto& t = b.tileAt(i);
            if (rng() % 10 == 0) t.kind = Kind::BLOCKED;
            if (rng() % 25 == 0) t.visible = false;
            if (rng() % 30 == 0) t.entityInfo = std::make_shared<PlacedEntity>();
            // Looking only right and down visits each edge between neighbours once, so no edge
            // gets two walls or doors.
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                DungeonBoardTile* n = b.tile(t.row + dr, t.col + dc);
                // At the last row or column the neighbour is null and the draw is skipped.
                if (!n || rng() % 4 != 0) continue;
                b.addWall(t.row, t.col, n->row, n->col);
                const int roll = static_cast<int>(rng() % 3);  // 0 wall, 1 closed, 2 open door
                if (roll > 0) {
                    auto door = DungeonDoor::create(&t, n, "d");
                    DungeonDoor* d = door.get();
                    layout->addDoor(door);
                    if (roll == 2) layout->openDoor(*d);
                }
                // A bare wall and a closed door both stop the walk; an edge with an open door is
                // left out, so the reference search may cross it.
                if (roll < 2) closedEdges.emplace_back(i, b.indexOf(*n));
            }
        }
        // The board is finished by now, so answers cached for earlier pairs stay right for later
        // ones.
        for (int pair = 0; pair < 40; ++pair) {
            const auto& from = b.tileAt(static_cast<int>(rng() % b.tileCount()));
            const auto& to = b.tileAt(static_cast<int>(rng() % b.tileCount()));
            const int steps = bfsSteps(*layout, from, to, closedEdges);
            auto path = layout->findPath(from, to);
            // Zero steps still give a path of cost 1, which the steps > 0 test below would reject.
            // A tile that cannot be entered gives -1 and goes on to that test, where no path is
            // expected.
            if (&from == &to && steps == 0) {
                ASSERT_TRUE(path);
                EXPECT_EQ(path->cost, 1);
                continue;
            }
            ASSERT_EQ(path.has_value(), steps > 0) << from.id << " -> " << to.id;
            if (!path) {
                ++unreachable;
                continue;
            }
            ++found;
            // Equal length proves the path is a shortest one without fixing which of several equal
            // paths was chosen.
            EXPECT_EQ(static_cast<int>(path->list().size()), steps) << from.id << " -> " << to.id;
            EXPECT_EQ(path->cost, steps + 1);
            // Each step goes to an edge neighbour across no closed edge.
            const DungeonBoardTile* at = &from;
            for (const DungeonBoardTile* next : path->list()) {
                // A sum of 1 rules out diagonal steps, jumps and a repeated tile.
                EXPECT_EQ(std::abs(next->row - at->row) + std::abs(next->col - at->col), 1);
                for (const auto& [x, y] : closedEdges) {
                    const int a = b.indexOf(*at), c = b.indexOf(*next);
                    EXPECT_FALSE((x == a && y == c) || (x == c && y == a));
                }
                at = next;
            }
            EXPECT_EQ(at, &to);
        }
    }
    // The boards give both kinds of answer.
    EXPECT_GT(found, 200);
    // Both counts come from 1600 pairs. Without these bounds, boards that were nearly all open or
    // all closed would pass while testing little.
    EXPECT_GT(unreachable, 50);
}

}  // namespace
}  // namespace cragholm

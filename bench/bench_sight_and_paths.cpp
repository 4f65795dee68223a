// Line of sight and path finding on seeded boards, side by side with
// libtcod on the same boards.
//
// Each board of R x C tiles (random walls, closed and open doors, BLOCKED
// tiles; every tile shown, no entities) is also converted to libtcod's cell
// grid of (2R+1) x (2C+1) cells: tile (r, c) is cell (2c-1, 2r-1), the edge
// between two tiles is the cell between theirs (blocking when it holds a
// wall or a closed door), and the corner cells never let a walker through
// (they let light through unless two or more blocking edges meet there). A path of k tile steps
// is a path of 2k cell steps, which the program checks before timing.
//
// Compared, per board size:
//   path_reachable    1,000 reachable pairs, findPath with the cache emptied
//                     vs TCOD_path_compute (no diagonal moves)
//   path_unreachable  100 pairs in different regions, findPath asking for a
//                     partial path vs TCOD_path_compute failing
//   fog_sweep         16 centres, every tile within 8 traced cold vs
//                     TCOD_map_compute_fov (FOV_SHADOW, radius 16 cells)
//   trace_cold        1,000 pairs up to 20 tiles apart, cache emptied, vs a
//                     Bresenham walk over the cells (TCOD_line_step_mt)
//   trace_warm        the same pairs answered from the cache, vs the same walk
// At the end: one "ratio <name> <ours/libtcod>" line per comparison (the
// medians' ratio), the medians themselves, and the allocations of a warm
// trace. The program fails when path lengths disagree.
#include <benchmark/benchmark.h>
#include <libtcod/bresenham.h>
#include <libtcod/fov.h>
#include <libtcod/path.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "world/board/dungeon_layout.hpp"

#include "tcod_cells.hpp"

// Counts every allocation of the program, to show that a warm trace makes none.
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that these pair with the counting operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

#pragma GCC diagnostic pop

namespace cragholm {
namespace {

using Kind = DungeonBoardTile::Kind;
using Pair = std::pair<int, int>;  // tile indices

struct Scene {
    int size = 0;
    std::unique_ptr<DungeonLayout> layout;
    TCOD_Map* cells = nullptr;
    TCOD_path_t tcodPath = nullptr;
    std::vector<int> region;  // connected region of each tile, -1 for BLOCKED
    std::vector<Pair> reachable;
    std::vector<Pair> unreachable;
    std::vector<Pair> traces;
    std::vector<int> centres;

    int cellX(int index) const { return 2 * (index % size) + 1; }
    int cellY(int index) const { return 2 * (index / size) + 1; }
};

std::unique_ptr<Scene> makeScene(int size, unsigned seed) {
    auto scene = std::make_unique<Scene>();
    scene->size = size;
    std::mt19937 rng(seed);
    auto board = DungeonBoard::create("bench", "bench", size, size);
    for (int i = 0; i < board->tileCount(); ++i) {
        auto& t = board->tileAt(i);
        t.visible = true;
        if (rng() % 100 < 8) t.kind = Kind::BLOCKED;
    }
    std::vector<std::pair<DungeonBoardTile*, DungeonBoardTile*>> doorEdges;
    std::vector<bool> openDoor;
    for (int i = 0; i < board->tileCount(); ++i) {
        auto& t = board->tileAt(i);
        for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
            DungeonBoardTile* n = board->tile(t.row + dr, t.col + dc);
            if (!n || rng() % 100 >= 25) continue;
            board->addWall(t.row, t.col, n->row, n->col);
            const unsigned roll = rng() % 3;  // 0 plain wall, 1 closed door, 2 open door
            if (roll > 0) {
                doorEdges.emplace_back(&t, n);
                openDoor.push_back(roll == 2);
            }
        }
    }
    scene->layout = std::make_unique<DungeonLayout>(std::move(board));
    DungeonLayout& layout = *scene->layout;
    for (std::size_t d = 0; d < doorEdges.size(); ++d) {
        auto door = DungeonDoor::create(doorEdges[d].first, doorEdges[d].second, "door");
        DungeonDoor* raw = door.get();
        layout.addDoor(std::move(door));
        if (openDoor[d]) layout.openDoor(*raw);
    }
    const DungeonBoard& b = layout.board();

    scene->cells = bench::makeTcodCells(layout);
    scene->tcodPath = TCOD_path_new_using_map(scene->cells, 0.0f);

    // Regions, by breadth-first search over the tile rules.
    scene->region.assign(static_cast<std::size_t>(b.tileCount()), -1);
    int regions = 0;
    for (int i = 0; i < b.tileCount(); ++i) {
        if (b.tileAt(i).isBlocked() || scene->region[static_cast<std::size_t>(i)] >= 0) continue;
        std::deque<int> queue{i};
        scene->region[static_cast<std::size_t>(i)] = regions;
        while (!queue.empty()) {
            const auto& t = b.tileAt(queue.front());
            queue.pop_front();
            const DungeonBoardTile* around[] = {b.tile(t.row, t.col + 1), b.tile(t.row, t.col - 1),
                                                b.tile(t.row + 1, t.col), b.tile(t.row - 1, t.col)};
            for (const DungeonBoardTile* n : around) {
                if (!n || n->isBlocked()) continue;
                auto& r = scene->region[static_cast<std::size_t>(b.indexOf(*n))];
                const bool forward = n->row > t.row || n->col > t.col;
                if (r >= 0 ||
                    !(forward ? bench::passable(layout, t, *n) : bench::passable(layout, *n, t))) {
                    continue;
                }
                r = regions;
                queue.push_back(b.indexOf(*n));
            }
        }
        ++regions;
    }

    // The pairs.
    auto randomOpen = [&]() {
        for (;;) {
            const int i = static_cast<int>(rng() % static_cast<unsigned>(b.tileCount()));
            if (!b.tileAt(i).isBlocked()) return i;
        }
    };
    for (int guard = 0; scene->reachable.size() < 1000 && guard < 1000000; ++guard) {
        const int a = randomOpen(), c = randomOpen();
        if (a != c && scene->region[static_cast<std::size_t>(a)] ==
                          scene->region[static_cast<std::size_t>(c)]) {
            scene->reachable.emplace_back(a, c);
        }
    }
    for (int guard = 0; scene->unreachable.size() < 100 && guard < 1000000; ++guard) {
        const int a = randomOpen(), c = randomOpen();
        if (scene->region[static_cast<std::size_t>(a)] !=
            scene->region[static_cast<std::size_t>(c)]) {
            scene->unreachable.emplace_back(a, c);
        }
    }
    while (scene->traces.size() < 1000) {
        const int a = randomOpen();
        const auto& t = b.tileAt(a);
        const int reach = std::min(20, size - 1);
        const int row = t.row + static_cast<int>(rng() % (2 * reach + 1)) - reach;
        const int col = t.col + static_cast<int>(rng() % (2 * reach + 1)) - reach;
        const DungeonBoardTile* other = b.tile(row, col);
        if (other && other != &t && !other->isBlocked())
            scene->traces.emplace_back(a, b.indexOf(*other));
    }
    while (scene->centres.size() < 16)
        scene->centres.push_back(randomOpen());
    return scene;
}

std::map<int, std::unique_ptr<Scene>>& scenes() {
    static std::map<int, std::unique_ptr<Scene>> all;
    return all;
}

// ------------------------------------------------------------------ checks

bool checkPathLengths(Scene& s, std::string& report) {
    DungeonLayout& layout = *s.layout;
    const DungeonBoard& b = layout.board();
    int agree = 0;
    for (const auto& [from, to] : s.reachable) {
        layout.clearCaches();
        auto ours = layout.findPath(b.tileAt(from), b.tileAt(to));
        const bool found =
            TCOD_path_compute(s.tcodPath, s.cellX(from), s.cellY(from), s.cellX(to), s.cellY(to));
        if (ours && found &&
            2 * static_cast<int>(ours->list().size()) == TCOD_path_size(s.tcodPath)) {
            ++agree;
        }
    }
    int unreachableAgree = 0;
    for (const auto& [from, to] : s.unreachable) {
        layout.clearCaches();
        auto ours = layout.findPath(b.tileAt(from), b.tileAt(to), {.returnPartialPath = true});
        const bool found =
            TCOD_path_compute(s.tcodPath, s.cellX(from), s.cellY(from), s.cellX(to), s.cellY(to));
        if (ours && !found && ours->list().back() != &b.tileAt(to)) ++unreachableAgree;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "paths %dx%d: lengths agree (libtcod = 2 x ours) for %d of %zu reachable pairs; "
                  "%d of %zu unreachable pairs end short on both sides\n",
                  s.size, s.size, agree, s.reachable.size(), unreachableAgree,
                  s.unreachable.size());
    report += line;
    return agree == static_cast<int>(s.reachable.size()) &&
           unreachableAgree == static_cast<int>(s.unreachable.size());
}

long warmTraceAllocations(Scene& s) {
    DungeonLayout& layout = *s.layout;
    const DungeonBoard& b = layout.board();
    layout.clearCaches();
    for (const auto& [from, to] : s.traces)
        layout.traceRay(b.tileAt(from), b.tileAt(to));
    const long before = gAllocations.load();
    for (const auto& [from, to] : s.traces) {
        benchmark::DoNotOptimize(layout.traceRay(b.tileAt(from), b.tileAt(to)));
    }
    return gAllocations.load() - before;
}

// ------------------------------------------------------------------ timings

void oursPathReachable(benchmark::State& state, Scene* s) {
    DungeonLayout& layout = *s->layout;
    const DungeonBoard& b = layout.board();
    for (auto _ : state) {
        layout.clearCaches();
        for (const auto& [from, to] : s->reachable) {
            benchmark::DoNotOptimize(layout.findPath(b.tileAt(from), b.tileAt(to)));
        }
    }
}

void tcodPathReachable(benchmark::State& state, Scene* s) {
    for (auto _ : state) {
        for (const auto& [from, to] : s->reachable) {
            benchmark::DoNotOptimize(TCOD_path_compute(s->tcodPath, s->cellX(from), s->cellY(from),
                                                       s->cellX(to), s->cellY(to)));
        }
    }
}

void oursPathUnreachable(benchmark::State& state, Scene* s) {
    DungeonLayout& layout = *s->layout;
    const DungeonBoard& b = layout.board();
    for (auto _ : state) {
        layout.clearCaches();
        for (const auto& [from, to] : s->unreachable) {
            benchmark::DoNotOptimize(
                layout.findPath(b.tileAt(from), b.tileAt(to), {.returnPartialPath = true}));
        }
    }
}

void tcodPathUnreachable(benchmark::State& state, Scene* s) {
    for (auto _ : state) {
        for (const auto& [from, to] : s->unreachable) {
            benchmark::DoNotOptimize(TCOD_path_compute(s->tcodPath, s->cellX(from), s->cellY(from),
                                                       s->cellX(to), s->cellY(to)));
        }
    }
}

void oursFogSweep(benchmark::State& state, Scene* s) {
    DungeonLayout& layout = *s->layout;
    DungeonBoard& b = layout.board();
    for (auto _ : state) {
        for (int centre : s->centres) {
            layout.clearCaches();
            const auto& c = b.tileAt(centre);
            for (int row = c.row - 8; row <= c.row + 8; ++row) {
                for (int col = c.col - 8; col <= c.col + 8; ++col) {
                    const DungeonBoardTile* t = b.tile(row, col);
                    if (!t) continue;
                    benchmark::DoNotOptimize(layout.traceRay(c, *t, 8, t->isBlocked()));
                }
            }
        }
    }
}

void tcodFogSweep(benchmark::State& state, Scene* s) {
    for (auto _ : state) {
        for (int centre : s->centres) {
            TCOD_map_compute_fov(s->cells, s->cellX(centre), s->cellY(centre), 16, true,
                                 FOV_SHADOW);
            benchmark::DoNotOptimize(
                TCOD_map_is_in_fov(s->cells, s->cellX(centre), s->cellY(centre)));
        }
    }
}

void oursTraceCold(benchmark::State& state, Scene* s) {
    DungeonLayout& layout = *s->layout;
    const DungeonBoard& b = layout.board();
    for (auto _ : state) {
        layout.clearCaches();
        for (const auto& [from, to] : s->traces) {
            benchmark::DoNotOptimize(layout.traceRay(b.tileAt(from), b.tileAt(to)));
        }
    }
}

void oursTraceWarm(benchmark::State& state, Scene* s) {
    DungeonLayout& layout = *s->layout;
    const DungeonBoard& b = layout.board();
    layout.clearCaches();
    for (const auto& [from, to] : s->traces)
        layout.traceRay(b.tileAt(from), b.tileAt(to));
    for (auto _ : state) {
        for (const auto& [from, to] : s->traces) {
            benchmark::DoNotOptimize(layout.traceRay(b.tileAt(from), b.tileAt(to)));
        }
    }
}

// A sight test on the cells: walk the Bresenham line until the goal or the
// first opaque cell.
void tcodTrace(benchmark::State& state, Scene* s) {
    for (auto _ : state) {
        for (const auto& [from, to] : s->traces) {
            TCOD_bresenham_data_t line;
            int x = s->cellX(from), y = s->cellY(from);
            const int tx = s->cellX(to), ty = s->cellY(to);
            TCOD_line_init_mt(x, y, tx, ty, &line);
            bool visible = true;
            while (!TCOD_line_step_mt(&x, &y, &line)) {
                if (!TCOD_map_is_transparent(s->cells, x, y)) {
                    visible = false;
                    break;
                }
            }
            benchmark::DoNotOptimize(visible);
        }
    }
}

// Keeps the median of every benchmark while the console shows them all.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // microseconds
};

}  // namespace
}  // namespace cragholm

int main(int argc, char** argv) {
    using namespace cragholm;
    const int sizes[] = {16, 32, 64, 128};
    std::string checks;
    bool lengthsAgree = true;
    std::map<int, long> warmAllocations;
    for (int size : sizes) {
        auto scene = makeScene(size, 20261231u + static_cast<unsigned>(size));
        lengthsAgree = checkPathLengths(*scene, checks) && lengthsAgree;
        warmAllocations[size] = warmTraceAllocations(*scene);
        scenes()[size] = std::move(scene);
    }

    struct Comparison {
        const char* name;
        void (*ours)(benchmark::State&, Scene*);
        void (*tcod)(benchmark::State&, Scene*);
    };
    const Comparison comparisons[] = {
        {"path_reachable", oursPathReachable, tcodPathReachable},
        {"path_unreachable", oursPathUnreachable, tcodPathUnreachable},
        {"fog_sweep", oursFogSweep, tcodFogSweep},
        {"trace_cold", oursTraceCold, tcodTrace},
        {"trace_warm", oursTraceWarm, tcodTrace},
    };
    // CRAGHOLM_BENCH_MIN_TIME (seconds) lengthens every run, for profiling.
    const char* minTimeText = std::getenv("CRAGHOLM_BENCH_MIN_TIME");
    const double minTime = minTimeText ? std::atof(minTimeText) : 0.05;
    // CRAGHOLM_BENCH_ITERATIONS fixes the batches per run, so that an
    // instruction count (valgrind --tool=callgrind) divides into batches.
    const char* iterationsText = std::getenv("CRAGHOLM_BENCH_ITERATIONS");
    const long iterations = iterationsText ? std::atol(iterationsText) : 0;
    for (const auto& c : comparisons) {
        for (int size : sizes) {
            Scene* s = scenes()[size].get();
            const std::string suffix = std::string(c.name) + "/" + std::to_string(size);
            for (const auto& [side, fn] :
                 {std::pair{"ours/", c.ours}, std::pair{"libtcod/", c.tcod}}) {
                auto* b = benchmark::RegisterBenchmark((side + suffix).c_str(), fn, s)
                              ->Unit(benchmark::kMicrosecond)
                              ->Repetitions(3)
                              ->ReportAggregatesOnly(true);
                if (iterations > 0) {
                    b->Iterations(iterations);
                } else {
                    b->MinTime(minTime > 0 ? minTime : 0.05);
                }
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%s", checks.c_str());
    for (const auto& [size, count] : warmAllocations) {
        std::printf("warm traceRay %dx%d: %ld allocations in 1000 calls\n", size, size, count);
    }
    std::printf("\nmedians (microseconds per batch):\n");
    for (const auto& [name, value] : reporter.medians)
        std::printf("median %s %.1f\n", name.c_str(), value);
    std::printf("\n");
    for (const auto& c : comparisons) {
        for (int size : sizes) {
            const std::string suffix = std::string(c.name) + "/" + std::to_string(size);
            auto ours = reporter.medians.find("ours/" + suffix);
            auto tcod = reporter.medians.find("libtcod/" + suffix);
            if (ours == reporter.medians.end() || tcod == reporter.medians.end() ||
                tcod->second <= 0) {
                continue;
            }
            std::printf("ratio %s %.3f\n", suffix.c_str(), ours->second / tcod->second);
        }
    }
    for (auto& [size, scene] : scenes()) {
        TCOD_path_delete(scene->tcodPath);
        TCOD_map_delete(scene->cells);
    }
    if (!lengthsAgree) {
        std::printf("FAILED: path lengths disagree with libtcod\n");
        return 1;
    }
    return 0;
}

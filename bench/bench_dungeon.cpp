// The dungeon scene against its floors, on the quest of the largest shipped
// board (barrowmoor's "dragon_lair" on its 16 by 16 "lair", loaded in full
// with its doors, furniture, traps and monsters, topped up to 20 monsters),
// and on a quest made for the run: a 128 by 128 board of open floor with 200
// monsters spread over it (in a copy of the resources folder made of links):
//
//   dungeon_frame_vs_sdl    one frame of the scene (timers, coroutines,
//                           actions and the draw of the background, the whole
//                           revealed board, the monsters, the hero and the
//                           HUD; God mode, so no menu and no monster moves) at the desktop
//                           design size on the software renderer, vs a plain
//                           SDL loop drawing the same textured quads (the
//                           same textures at the same places, read off the
//                           scene's layers) and its other pieces as boxes
//   board_frame_128_vs_16   the same frame on the 128 by 128 board, vs the
//                           frame on the lair (the same screen size): what
//                           lies off screen should cost next to nothing
//   board_frame_128_vs_sdl  the 128 by 128 frame vs the plain SDL loop
//                           drawing the quads of that frame that are on screen
//   resident_vs_sdl         the resident memory of a child process that
//                           plays the cellar quest (its dungeon screen drawn
//                           for two seconds) vs a child that opens the same
//                           offscreen target and holds the same textures
//                           (read from the same files; one made in memory as
//                           a blank texture of its size) with plain SDL
//   fog_reveal_vs_libtcod   a full reveal of radius 8 from 16 centres, cold
//                           (sight cache emptied, nothing drawn), every ring
//                           scanned as the scene scans it, vs libtcod's
//                           TCOD_map_compute_fov (FOV_SHADOW) of the same
//                           radius (16 cells) on the same board
//
// Prints "ratio <name> <ours/peer>" for each (times: the medians of three runs).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <libtcod/fov.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/files.hpp"
#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "core/screen_layout.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "dungeon/fog_scan.hpp"
#include "entities/characters/character_classes.hpp"
#include "entities/items/item_classes.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "host/base/clock.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/log_sink.hpp"
#include "host/base/scheduler.hpp"
#include "host/sdl/action.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/frame_loop.hpp"
#include "host/sdl/layer.hpp"
#include "host/sdl/prop.hpp"
#include "host/sdl/texture.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_group.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_screen.hpp"
#include "tiralon/tl_thread.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/scenes/scenes_manager.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

#include "bench_host.hpp"
#include "held_textures.hpp"
#include "ratio_reporter.hpp"
#include "tcod_cells.hpp"
using namespace cragholm;

namespace {

constexpr int kWidth = 1820, kHeight = 1024;
constexpr int kMonsters = 20;
constexpr int kRadius = 8;
constexpr int kBigSide = 128, kBigMonsters = 200;
constexpr const char* kBigPackage = "benchboards";

// What a frame world plays: a quest of a package, topped up with monsters
// placed on every `spacing`-th free tile from the 8th.
struct QuestChoice {
    const char* quest;
    const char* package;
    int monsters;
    int spacing;
};
constexpr QuestChoice kLair{"dragon_lair", "barrowmoor", kMonsters, 11};
constexpr QuestChoice kBig{"open_floor", kBigPackage, kBigMonsters,
                           kBigSide* kBigSide / (kBigMonsters + 1)};
constexpr QuestChoice kCellar{"cellar", "barrowmoor", 0, 1};

// The working folder the run plays in: links to everything of the real one,
// with a resources folder of links that also holds the big board's package.
// Returns the folder (empty on failure).
std::string makeRunFolder() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/cragholm-bench-run-XXXXXX";
    if (!mkdtemp(pattern)) return {};
    const fs::path run = pattern, here = fs::current_path();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(here, ec))
        if (e.path().filename() != "resources")
            fs::create_directory_symlink(e.path(), run / e.path().filename(), ec);
    fs::create_directory(run / "resources", ec);
    for (const auto& e : fs::directory_iterator(here / "resources", ec))
        fs::create_symlink(e.path(), run / "resources" / e.path().filename(), ec);
    const fs::path pkg = run / "resources" / kBigPackage;
    fs::create_directories(pkg / "Dungeon", ec);
    fs::create_directories(pkg / "DungeonBoard", ec);
    std::ofstream(pkg / "DungeonBoard" / "open_floor.json")
        << R"({"cols": )" << kBigSide << R"(, "rows": )" << kBigSide
        << R"(, "fight_bg_images": ["lair"], "walls": {"horizontal": {}, "vertical": {}},
  "walls_rgb": [70, 52, 34], "walls_alpha": 1, "default_door_image": "wooden",
  "default_tile_images": {"OPEN": "lair_floor", "BLOCKED": "lair_rock",
                          "DAMAGE": "poison_water", "HEAL": "holy_floor"},
  "tiles_images": {}})";
    std::ofstream(pkg / "Dungeon" / "open_floor.json")
        << R"({"name": {"en": "Open floor"}, "description": {"en": "A board for measuring."},
  "difficulty": 1, "board": {"class": "open_floor", "package": ")"
        << kBigPackage << R"("}, "entrance": "2x2", "exits": ["2x2"], "furnitures": [],
  "traps": [], "monsters": [{"tile": "10x10", "difficulty_class": 1}], "doors": [], "missions": []})";
    if (ec) return {};
    return run.string();
}

// Every entity class the quest file may name.
void registerEntityClasses() {
    GameEntityMgr::reset();
    registerHeroClass();
    registerMonsterClass();
    registerCharacterClasses();
    registerItemClasses();
}

using bench::FrameClock;
using bench::QuietLog;

// The quest, loaded in full for the hero (its tiles, doors, furniture,
// traps and monsters), with the game's tuning values.
std::unique_ptr<Dungeon> loadQuest(const Hero& hero, const QuestChoice& q = kLair) {
    if (!config().MiscValues)
        config().MiscValues = MiscValues::fromJSONFile(config().resourcesPath + "misc_values.json");
    return Dungeon::fromJSONFile(&hero, q.quest, q.package, false);
}

// --- dungeon_frame_vs_sdl --------------------------------------------------

struct FrameWorld {
    FrameClock clock;
    host::Scheduler scheduler;
    host::Coroutines coroutines;
    host::ActionManager actions;
    host::FrameLoop loop;
    TLThread thread;
    TLInputManager input;
    TLGraphicsManager textures;
    ScenesManager::Registry scenes;
    UIUtils::EffectsState effects;
    Analytics::Facade analytics;
    QuietLog quiet;
    host::ScopedPort<host::LogSink> p0{quiet};
    host::ScopedPort<host::Clock> p1{clock};
    host::ScopedPort<host::Scheduler> p2{scheduler};
    host::ScopedPort<host::Coroutines> p3{coroutines};
    host::ScopedPort<host::ActionManager> p4{actions};
    host::ScopedPort<host::FrameLoop> p5{loop};
    host::ScopedPort<TLThread> p6{thread};
    host::ScopedPort<TLInputManager> p7{input};
    host::ScopedPort<TLGraphicsManager> p8{textures};
    host::ScopedPort<ScenesManager::Registry> p9{scenes};
    host::ScopedPort<UIUtils::EffectsState> p10{effects};
    host::ScopedPort<Analytics::Facade> p11{analytics};
    std::shared_ptr<TLScreen> screen = TLScreen::create();

    std::shared_ptr<Hero> hero;
    std::unique_ptr<Dungeon> dungeon;
    std::shared_ptr<DungeonScene> scene;

    bool open(const QuestChoice& q) {
        config() = Config{};
        session() = Session{};
        buildConfig();
        Config& c = config();
        c.isSteam = true;
        c.audioDisabled = true;
        c.GodMode = true;  // the whole board drawn, no monster moving
        c.sceneSize = desktopSceneSize("16:9", kWidth);
        if (!host::display().openOffscreen(kWidth, kHeight)) return fail("no offscreen display");
        screen->initWith(kWidth, kHeight, kWidth, kHeight, kWidth, kHeight);
        TLScreen::setCurrent(screen);
        TLGroup::setMainGroup(nullptr);
        auto main = TLGroup::create();
        TLGroup::setMainGroup(main);
        FactoryLayout layout;
        layout.width = layout.outWidth = layout.screenWidth = kWidth;
        layout.height = layout.outHeight = layout.screenHeight = kHeight;
        TLFactory::applyLayout(layout);
        loop.setDraw(nullptr);
        Lang::load("en");
        UIUtils::overrideFontsWithLanguage("en");
        registerEntityClasses();
        hero = std::dynamic_pointer_cast<Hero>(GameEntityMgr::rez("Hero", "barbarian", "common"));
        if (!hero) return fail("no hero");
        dungeon = loadQuest(*hero, q);
        if (!dungeon) return fail("no quest");
        // The quest's monsters, and more spread over the free tiles.
        static const char* const kinds[] = {"goblin", "bandit", "ghoul", "giant_rat",
                                            "orc_warrior"};
        DungeonBoard& b = *dungeon->board();
        std::set<const Entity*> questMonsters;
        for (int i = 0; i < b.tileCount(); ++i)
            if (const auto& e = b.tileAt(i).entityInfo; e && e->entityClass == "Monster")
                questMonsters.insert(e->cls.get());
        int placed = static_cast<int>(questMonsters.size());
        for (int i = 7; i < b.tileCount() && placed < q.monsters; i += q.spacing) {
            DungeonBoardTile& t = b.tileAt(i);
            if (t.isBlocked() || t.entityInfo || &t == dungeon->entrance) continue;
            auto record = std::make_shared<PlacedEntity>();
            record->cls = GameEntityMgr::rez("Monster", kinds[placed % 5], "common");
            if (!record->cls) return fail(kinds[placed % 5]);
            record->entityClass = "Monster";
            t.entityInfo = record;
            ++placed;
        }
        if (placed < q.monsters) return fail("too few open tiles");
        scene = loadDungeonScene(*dungeon, *hero, {}, {});
        for (int i = 0; i < 120; ++i)
            frame(false);
        if (!scene->state().started) return fail("the scene did not start");
        if (scene->state().rezzedEntities["Monster"].size() < static_cast<std::size_t>(q.monsters))
            return fail("monsters not revealed");
        return true;
    }
    static bool fail(const char* why) {
        std::fprintf(stderr, "dungeon frame: %s\n", why);
        return false;
    }
    void frame(bool draw) {
        clock.seconds += 1.0 / 60.0;
        loop.runFrame();
        if (draw) host::display().render();
    }
    void close() {
        if (scene) scene->clearScene();
        for (int i = 0; i < 30; ++i)
            frame(false);
        scene.reset();
        dungeon.reset();
        hero.reset();
        GameEntityMgr::reset();
        TLGroup::setMainGroup(nullptr);
        TLScreen::setCurrent(nullptr);
        host::display().close();
    }
};

std::unique_ptr<FrameWorld> gWorld;
const QuestChoice* gWorldQuest = nullptr;
void dropFog();

void closeWorld() {
    dropFog();
    if (gWorld) gWorld->close();
    gWorld.reset();
    gWorldQuest = nullptr;
}

// The world of that quest, opened unless it is the open one.
bool useWorld(const QuestChoice& q) {
    if (gWorld && gWorldQuest == &q) return true;
    closeWorld();
    gWorld = std::make_unique<FrameWorld>();
    if (!gWorld->open(q)) {
        gWorld.reset();
        return false;
    }
    gWorldQuest = &q;
    return true;
}

// What the scene's frame draws, read off the layers of its render table in
// drawing order: each textured quad (its texture at its box on the screen)
// and each other piece (lines, rectangles, glyph runs) as a filled box.
struct Quad {
    SDL_Texture* texture;  // null: a filled box
    SDL_FRect to;
};

std::vector<Quad> quadsOnScreen() {
    const SDL_FRect window{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    std::vector<Quad> out;
    auto screen = TLScreen::current();
    if (!screen) return out;
    for (const auto& layer : screen->copyRenderTable()) {
        if (!layer) continue;
        const host::Affine toWindow = layer->worldToWindow();
        for (const auto& prop : layer->drawOrder()) {
            host::Rect box;
            if (!prop || !prop->getVisible() || !prop->worldBox(box)) continue;
            const host::Point a = toWindow.apply(box.x0, box.y0);
            const host::Point b = toWindow.apply(box.x1, box.y1);
            const SDL_FRect to{
                static_cast<float>(std::min(a.x, b.x)), static_cast<float>(std::min(a.y, b.y)),
                static_cast<float>(std::abs(b.x - a.x)), static_cast<float>(std::abs(b.y - a.y))};
            SDL_FRect shown;
            if (!SDL_IntersectFRect(&to, &window, &shown)) continue;  // off screen
            auto* deck = dynamic_cast<host::QuadDeck*>(prop->getDeck().get());
            out.push_back({deck && deck->texture() ? deck->texture()->sdl() : nullptr, to});
        }
    }
    return out;
}

void oursFrame(benchmark::State& state, const QuestChoice& quest) {
    if (!useWorld(quest)) {
        state.SkipWithError("the dungeon scene did not open");
        return;
    }
    for (auto _ : state)
        gWorld->frame(true);
    state.counters["quads"] =
        static_cast<double>(host::display().lastFrame().submittedVertices() / 4);
}

void plainFrame(benchmark::State& state, const QuestChoice& quest) {
    if (!useWorld(quest)) {
        state.SkipWithError("the dungeon scene did not open");
        return;
    }
    const std::vector<Quad> quads = quadsOnScreen();
    SDL_Renderer* r = host::display().renderer();
    long textured = 0;
    for (const Quad& q : quads)
        if (q.texture) {
            SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
            ++textured;
        }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 38, 41, 41, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        for (const Quad& q : quads) {
            if (q.texture)
                SDL_RenderCopyF(r, q.texture, nullptr, &q.to);
            else
                SDL_RenderFillRectF(r, &q.to);
        }
        SDL_RenderPresent(r);
    }
    state.counters["quads"] = static_cast<double>(textured);
    state.counters["boxes"] = static_cast<double>(quads.size()) - static_cast<double>(textured);
}

void BM_Ours_DungeonFrame(benchmark::State& state) {
    oursFrame(state, kLair);
}
void BM_Plain_DungeonFrame(benchmark::State& state) {
    plainFrame(state, kLair);
}
void BM_Ours_BoardFrame128(benchmark::State& state) {
    oursFrame(state, kBig);
}
void BM_Plain_BoardFrame128(benchmark::State& state) {
    plainFrame(state, kBig);
}

// --- fog_reveal_vs_libtcod -------------------------------------------------

struct FogWorld {
    std::unique_ptr<Dungeon> dungeon = loadQuest(*gWorld->hero);
    TCOD_Map* cells = nullptr;
    std::vector<int> centres;
    FogWorld() {
        if (!dungeon) return;
        cells = bench::makeTcodCells(*dungeon->layout());
        DungeonBoard& b = *dungeon->board();
        for (int i = 3; i < b.tileCount() && centres.size() < 16; i += 15)
            if (!b.tileAt(i).isBlocked()) centres.push_back(i);
    }
    ~FogWorld() {
        if (cells) TCOD_map_delete(cells);
    }
};
std::unique_ptr<FogWorld> gFog;
void dropFog() {
    gFog.reset();
}
bool useFog() {
    if (!useWorld(kLair)) return false;
    if (!gFog) gFog = std::make_unique<FogWorld>();
    return gFog->dungeon && !gFog->centres.empty();
}

// Each reveal is timed on its own (manual time), so that making the cold
// state (nothing drawn, the sight cache empty) is not counted.
void BM_Ours_FogReveal(benchmark::State& state) {
    if (!useFog()) {
        state.SkipWithError("no fog world");
        return;
    }
    Dungeon& d = *gFog->dungeon;
    DungeonBoard& b = *d.board();
    long drawn = 0;
    for (auto _ : state) {
        std::chrono::duration<double> spent{0};
        for (int centre : gFog->centres) {
            for (int i = 0; i < b.tileCount(); ++i)
                b.tileAt(i).visible = false;
            d.layout()->clearCaches();
            const auto start = std::chrono::steady_clock::now();
            DungeonBoardTile& c = b.tileAt(centre);
            c.visible = true;
            for (int f = 1; f <= kRadius; ++f)
                if (!scanFogRing(d, c, f, [&](DungeonBoardTile& t) {
                        t.visible = true;
                        ++drawn;
                    }))
                    break;
            spent += std::chrono::steady_clock::now() - start;
        }
        state.SetIterationTime(spent.count());
    }
    benchmark::DoNotOptimize(drawn);
    state.counters["tiles"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}

void BM_Plain_FogReveal(benchmark::State& state) {
    if (!useFog()) {
        state.SkipWithError("no fog world");
        return;
    }
    const DungeonBoard& b = *gFog->dungeon->board();
    for (auto _ : state) {
        std::chrono::duration<double> spent{0};
        for (int centre : gFog->centres) {
            const auto& c = b.tileAt(centre);
            const auto start = std::chrono::steady_clock::now();
            TCOD_map_compute_fov(gFog->cells, bench::cellX(c), bench::cellY(c), 2 * kRadius, true,
                                 FOV_SHADOW);
            benchmark::DoNotOptimize(
                TCOD_map_is_in_fov(gFog->cells, bench::cellX(c), bench::cellY(c)));
            spent += std::chrono::steady_clock::now() - start;
        }
        state.SetIterationTime(spent.count());
    }
}

// --- resident_vs_sdl -------------------------------------------------------

// The resident set of this process, in kB (0 when unknown).
long residentKB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// In a child: the cellar quest's screen, drawn for two seconds; its resident
// set and the textures it holds (those of the texture cache and of every
// prop drawn), written to `fd`.
[[noreturn]] void playCellar(int fd) {
    SDL_Init(SDL_INIT_VIDEO);
    long kb = 0;
    std::string report;
    {
        FrameWorld world;
        if (world.open(kCellar)) {
            for (int i = 0; i < 120; ++i)
                world.frame(true);
            kb = residentKB();
            for (const auto& h : bench::heldTextures())
                report +=
                    std::to_string(h.width) + " " + std::to_string(h.height) + " " + h.path + "\n";
            world.close();
        }
    }
    const std::string out = std::to_string(kb) + "\n" + report;
    if (write(fd, out.data(), out.size()) < 0) _exit(1);
    _exit(0);
}

// In a child: plain SDL holding the same textures on the same target.
[[noreturn]] void holdPlainTextures(const std::vector<bench::HeldTexture>& held, int fd) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) _exit(1);
    std::vector<SDL_Texture*> textures;
    bench::makePlainTextures(r, held, textures);
    // Each drawn once at its own size, as a frame would.
    for (int i = 0; i < 2; ++i) {
        SDL_RenderClear(r);
        for (SDL_Texture* t : textures) {
            SDL_Rect to{0, 0, 0, 0};
            SDL_QueryTexture(t, nullptr, nullptr, &to.w, &to.h);
            SDL_RenderCopy(r, t, nullptr, &to);
        }
        SDL_RenderPresent(r);
    }
    const std::string out = std::to_string(residentKB()) + "\n";
    if (write(fd, out.data(), out.size()) < 0) _exit(1);
    _exit(0);
}

// Runs `child` in a child process and returns what it wrote.
template <class Fn>
std::string inChild(Fn child) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        child(fds[1]);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return out;
}

// Our resident set over plain SDL's, or 0 when either side failed.
double residentRatio(long& oursKB, long& plainKB, std::size_t& textures) {
    std::istringstream ours(inChild([](int fd) { playCellar(fd); }));
    std::vector<bench::HeldTexture> held;
    oursKB = 0;
    ours >> oursKB;
    for (bench::HeldTexture h; ours >> h.width >> h.height && std::getline(ours, h.path);) {
        if (!h.path.empty() && h.path[0] == ' ') h.path.erase(0, 1);
        held.push_back(h);
    }
    textures = held.size();
    std::istringstream plain(inChild([&](int fd) { holdPlainTextures(held, fd); }));
    plainKB = 0;
    plain >> plainKB;
    return oursKB > 0 && plainKB > 0 ? static_cast<double>(oursKB) / plainKB : 0;
}

void registerAll() {
    const auto add = [](const char* name, void (*fn)(benchmark::State&), bool manual) {
        auto* b = benchmark::RegisterBenchmark(name, fn)
                      ->Repetitions(3)
                      ->ReportAggregatesOnly(true)
                      ->Unit(benchmark::kMicrosecond);
        if (manual) b->UseManualTime();
    };
    // Each pair runs one after the other, so that both sides meet the same
    // load on a shared machine.
    add("BM_Ours_DungeonFrame", BM_Ours_DungeonFrame, false);
    add("BM_Plain_DungeonFrame", BM_Plain_DungeonFrame, false);
    add("BM_Ours_FogReveal", BM_Ours_FogReveal, true);
    add("BM_Plain_FogReveal", BM_Plain_FogReveal, true);
    add("BM_Ours_BoardFrame128", BM_Ours_BoardFrame128, false);
    add("BM_Plain_BoardFrame128", BM_Plain_BoardFrame128, false);
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    char pattern[] = "/tmp/cragholm-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string documents = pattern;
    SDL_setenv("CRAGHOLM_HOME", documents.c_str(), 1);
    std::ofstream(documents + "/settings.json") << R"({"lang": "en", "dungeon_zoom": 1})";
    const std::filesystem::path home = std::filesystem::current_path();
    const std::string run = makeRunFolder();
    if (run.empty() || chdir(run.c_str()) != 0) {
        std::fprintf(stderr, "cannot make the run's folder\n");
        return 1;
    }
    // Before SDL starts here: each child starts its own.
    long oursKB = 0, plainKB = 0;
    std::size_t textures = 0;
    const double resident = residentRatio(oursKB, plainKB, textures);
    std::printf("resident: ours %ld kB, plain SDL %ld kB, %zu textures\n", oursKB, plainKB,
                textures);
    SDL_Init(SDL_INIT_VIDEO);

    registerAll();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The median of a benchmark's three runs ("<name>/repeats:3/..._median").
    const auto median = [&](const std::string& name) {
        for (const auto& [key, time] : reporter.times)
            if (key.rfind(name + "/", 0) == 0 && key.size() > 7 &&
                key.compare(key.size() - 7, 7, "_median") == 0)
                return time;
        return 0.0;
    };
    const auto ratio = [&](const char* label, const char* ours, const char* peer) {
        const double o = median(ours), p = median(peer);
        if (o <= 0 || p <= 0) {
            std::fprintf(stderr, "no times for %s\n", label);
            return;
        }
        std::printf("ratio %s %.3f\n", label, o / p);
    };
    ratio("dungeon_frame_vs_sdl", "BM_Ours_DungeonFrame", "BM_Plain_DungeonFrame");
    ratio("fog_reveal_vs_libtcod", "BM_Ours_FogReveal", "BM_Plain_FogReveal");
    ratio("board_frame_128_vs_16", "BM_Ours_BoardFrame128", "BM_Ours_DungeonFrame");
    ratio("board_frame_128_vs_sdl", "BM_Ours_BoardFrame128", "BM_Plain_BoardFrame128");
    if (resident > 0)
        std::printf("ratio resident_vs_sdl %.3f\n", resident);
    else
        std::fprintf(stderr, "no resident sets measured\n");
    closeWorld();
    benchmark::Shutdown();
    if (chdir(home.c_str()) != 0) return 1;
    std::filesystem::remove_all(run);
    std::filesystem::remove_all(documents);
    return 0;
}

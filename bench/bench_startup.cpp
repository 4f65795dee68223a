// The start-up and the idle village against their floors, on the game's own
// data and the offscreen display, with the audio off (so the splash loads no
// sounds, and no music runs):
//
//   startup_vs_floor       the whole sequence, from the configuration to the
//                          village's first frame, vs a plain SDL program
//                          opening the same offscreen target, loading the
//                          same pictures (those the village's first frame
//                          holds or draws) as textures and drawing that
//                          frame as the display submitted it (the same
//                          clear, triangles, textures, blend modes and
//                          clips; the font's glyph pages, made in memory,
//                          as blank textures of their size). The frame loop runs its
//                          frames back to back and the clock moves 1/60 s a
//                          frame, so the splash's half-second pause and the
//                          frame pacing cost nothing: what is measured is
//                          the work.
//   idle_cpu_vs_sdl_wait   the processor time of 10 s of the village left
//                          alone (the real frame loop on the real clock,
//                          the software renderer), vs a plain SDL loop that
//                          only waits for events for 10 s
//
// Every run starts from fresh state (a new scene manager, scheduler,
// coroutines, frame loop, texture cache, entity registry and JSON cache)
// over a documents folder that holds a settings file, so no language popup
// waits for a tap and the chest, once opened, does not blink.
//
// Prints "ratio <name> <ours/peer>" at the end.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "analytics/analytics.hpp"
#include "app/start_up_sequence.hpp"
#include "core/config.hpp"
#include "core/files.hpp"
#include "core/lang.hpp"
#include "core/memory.hpp"
#include "entities/characters/loot_generator.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "host/base/clock.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/file_system.hpp"
#include "host/base/log_sink.hpp"
#include "host/base/scheduler.hpp"
#include "host/sdl/action.hpp"
#include "host/sdl/display.hpp"
#include "host/sdl/frame_loop.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_texture_housekeeping.hpp"
#include "tiralon/tl_thread.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/scenes/scenes_manager.hpp"
#include "world/codes/code_command.hpp"
#include "world/session.hpp"

#include "bench_host.hpp"
#include "held_textures.hpp"
#include "ratio_reporter.hpp"
#include "replayed_frame.hpp"
using namespace cragholm;

namespace {

using bench::FrameClock;
using bench::QuietLog;

QuietLog quietLog;
host::ScopedPort<host::LogSink> quietPort{quietLog};
std::string documents;
// What the village's first frame holds and draws, and the target's size,
// noted by the first start-up.
std::vector<bench::HeldTexture> firstPictures;
bench::ReplayedFrame firstFrame;
std::shared_ptr<host::Image> firstFrameShown;  // its pixels, as our display drew them
int targetWidth = 0, targetHeight = 0;

double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The clock of the idle run: real seconds, going on from the frame clock's
// time so that the timers started before keep their places.
class RunningClock final : public host::Clock {
  public:
    explicit RunningClock(double from) : from_(from), start_(std::chrono::steady_clock::now()) {}
    double now() override {
        return from_ +
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    double processorSeconds() override { return now(); }
    std::int64_t epochSeconds() override { return 1767225600 + static_cast<std::int64_t>(now()); }

  private:
    double from_;
    std::chrono::steady_clock::time_point start_;
};

// One start-up from nothing to the village's first frame. With a state,
// the clock stops at that frame: what follows is tearing the run down,
// which a player never waits for at start-up. With `idleSeconds`, the real
// frame loop then runs the village that long on the real clock, and
// `idleProcessor` takes the processor time it used.
void startUpOnce(benchmark::State* timing = nullptr, double idleSeconds = 0,
                 double* idleProcessor = nullptr, std::uint64_t* idleFramesDrawn = nullptr) {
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
    host::SdlAudio audio;
    TLTextureHousekeeping housekeeping;
    host::ScopedPort<host::Clock> p1(clock);
    host::ScopedPort<host::Scheduler> p2(scheduler);
    host::ScopedPort<host::Coroutines> p3(coroutines);
    host::ScopedPort<host::ActionManager> p4(actions);
    host::ScopedPort<host::FrameLoop> p5(loop);
    host::ScopedPort<TLThread> p6(thread);
    host::ScopedPort<TLInputManager> p7(input);
    host::ScopedPort<TLGraphicsManager> p8(textures);
    host::ScopedPort<ScenesManager::Registry> p9(scenes);
    host::ScopedPort<UIUtils::EffectsState> p10(effects);
    host::ScopedPort<Analytics::Facade> p11(analytics);
    host::ScopedPort<host::Audio> p12(audio);
    host::ScopedPort<TextureCacheHousekeeping> p13(housekeeping);

    config() = Config{};
    session() = Session{};
    clearJSONCache();
    GameEntityMgr::reset();

    // What runGame does, with the window offscreen.
    buildConfig();
    config().audioDisabled = true;
    session() = Session::startingFrom(config().sessionStart);
    TLFactoryInit how;
    how.target = TLFactoryInit::Target::Offscreen;
    if (!TLFactory::init(how)) std::abort();
    TLMainThread::startMainThread();
    runStartUpSequence();
    loop.setDraw(nullptr);
    // The village is open once it is on the stack: with no hero saved yet,
    // it opens the game style popup over itself in its first frames.
    const auto villageOpen = [&]() {
        for (const auto& name : scenes.scenesStack)
            if (name.rfind("Village", 0) == 0) return true;
        return false;
    };
    for (int frame = 0; frame < 5000; ++frame) {
        const auto& stack = scenes.scenesStack;
        if (villageOpen()) break;
        // Release notes, when the version file changed since the last run.
        if (!stack.empty() && stack.back().rfind("LastUpdates", 0) == 0)
            ScenesManager::onBackButtonPressed();
        clock.seconds += 1.0 / 60.0;
        loop.runFrame();
    }
    if (!villageOpen()) std::abort();
    // The village's first frame.
    host::display().render();
    benchmark::DoNotOptimize(scenes.scenesStack);
    if (timing) timing->PauseTiming();
    if (firstPictures.empty()) {
        firstPictures = bench::heldTextures();
        firstFrame = bench::recordFrame(host::display(), firstPictures);
        firstFrameShown = host::display().snapshot();
        // The textures are found again by their pictures alone.
        for (auto& p : firstPictures)
            p.texture = nullptr;
        targetWidth = host::display().width();
        targetHeight = host::display().height();
    }
    if (idleSeconds > 0) {
        RunningClock running(clock.seconds);
        host::ScopedPort<host::Clock> realTime(running);
        loop.setDrawWhenChanged([](bool woken) { return host::display().renderIfChanged(woken); });
        scheduler.start(idleSeconds, [&loop] { loop.quit(); });
        const std::uint64_t drawn = loop.framesDrawn();
        const double start = processorSeconds();
        loop.run();
        if (idleProcessor) *idleProcessor = processorSeconds() - start;
        if (idleFramesDrawn) *idleFramesDrawn = loop.framesDrawn() - drawn;
        loop.setDraw(nullptr);
    }

    codeCommandServices().showToast = nullptr;
    setLootGenerator(nullptr);
    // The sounds and musics hold the audio device: it closes here.
    config() = Config{};
    GameEntityMgr::reset();
    TLFactory::shutdown();
}

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        startUpOnce(&state);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->MinTime(2);

// The plain SDL floor: the same offscreen target, the same pictures, the
// same first frame.
void BM_Floor(benchmark::State& state) {
    if (firstPictures.empty()) startUpOnce();
    if (firstFrame.empty()) {
        state.SkipWithError("the village's first frame drew nothing");
        return;
    }
    for (auto _ : state) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, targetWidth, targetHeight, 32,
                                                             SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        if (!r) std::abort();
        std::vector<SDL_Texture*> textures;
        bench::makePlainTextures(r, firstPictures, textures);
        bench::replayFrame(r, firstFrame, textures);
        state.PauseTiming();
        // How far the floor's picture is from ours (a check of the replay).
        if (firstFrameShown && firstFrameShown->surface() &&
            target->w == firstFrameShown->width() && target->h == firstFrameShown->height()) {
            const SDL_Surface* ours = firstFrameShown->surface();
            long differing = 0;
            for (int y = 0; y < target->h; ++y) {
                const auto* a = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
                const auto* b = static_cast<const Uint8*>(ours->pixels) + y * ours->pitch;
                for (int x = 0; x < target->w * 4; x += 4)
                    if (std::memcmp(a + x, b + x, 3) != 0) ++differing;
            }
            state.counters["pixels_differing"] = static_cast<double>(differing);
        }
        for (SDL_Texture* t : textures)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(firstPictures.size());
    state.counters["batches"] = static_cast<double>(firstFrame.batches.size());
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(1);

constexpr double kIdleSeconds = 10;

// Processor time (as manual time) of the village left alone.
void BM_IdleVillage(benchmark::State& state) {
    std::uint64_t drawn = 0;
    for (auto _ : state) {
        double used = 0;
        startUpOnce(nullptr, kIdleSeconds, &used, &drawn);
        state.SetIterationTime(used);
    }
    state.counters["frames_drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_IdleVillage)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

// Processor time of a plain SDL program waiting for events as long.
void BM_PlainWait(benchmark::State& state) {
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::abort();
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, targetWidth, targetHeight, 32,
                                                             SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        const double start = processorSeconds();
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(kIdleSeconds * 1000);
        for (Uint64 now; (now = SDL_GetTicks64()) < end;) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(end - now))) continue;
        }
        state.SetIterationTime(processorSeconds() - start);
        if (r) SDL_DestroyRenderer(r);
        if (target) SDL_FreeSurface(target);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_PlainWait)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A documents folder of its own, with a settings file of a player who
    // has chosen a language and seen this version.
    char pattern[] = "/tmp/cragholm-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    documents = pattern;
    SDL_setenv("CRAGHOLM_HOME", documents.c_str(), 1);
    std::string version = "1.0";
    if (std::ifstream v(kVersionFile); v) std::getline(v, version);
    std::ofstream(documents + "/settings.json")
        << R"({"lang": "en", "chest_opened": 1, "last_version_number": ")" << version << R"("})";

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A single run's time, or the median of repeated ones.
    const auto timeOf = [&](const std::string& name) {
        double single = 0;
        for (const auto& [key, time] : reporter.times) {
            if (key.rfind(name, 0) != 0) continue;
            if (key.size() > 7 && key.compare(key.size() - 7, 7, "_median") == 0) return time;
            if (key.find("repeats") == std::string::npos) single = time;
        }
        return single;
    };
    const auto ratio = [&](const char* label, const char* ours, const char* peer) {
        const double o = timeOf(ours), p = timeOf(peer);
        if (o <= 0 || p <= 0) {
            std::fprintf(stderr, "no times for %s\n", label);
            return;
        }
        std::printf("ratio %s %.3f\n", label, o / p);
    };
    ratio("startup_vs_floor", "BM_StartUp", "BM_Floor");
    ratio("idle_cpu_vs_sdl_wait", "BM_IdleVillage", "BM_PlainWait");
    benchmark::Shutdown();
    std::filesystem::remove_all(documents);
    return 0;
}

// The start-up's cost against its floor: the whole sequence, from the
// configuration to the first frame of the village (or its stand-in), with
// the game's own data and audio (SDL's dummy audio device, the offscreen
// display), side by side with reading and parsing the very JSON files that
// start-up reads, and nothing else.
//
// The frame loop runs its frames back to back and the clock moves 1/60 s a
// frame, so the splash's half-second pause and the frame pacing cost
// nothing: what is measured is the work. Every run starts from fresh state
// (a new scene manager, scheduler, coroutines, frame loop, texture cache,
// entity registry and JSON cache) over a documents folder that holds a
// settings file, so no language popup waits for a tap.
//
// Prints "ratio startup_vs_parse <startup/parse>" at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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
#include "ratio_reporter.hpp"
using namespace cragholm;

namespace {

using bench::FrameClock;
using bench::QuietLog;

// The disk, noting every JSON file read (and the overrides file, which is
// JSON too).
class NotingFileSystem final : public host::FileSystem {
  public:
    std::optional<std::string> readFile(const std::string& path) override {
        const auto ext = std::filesystem::path(path).extension();
        if (ext == ".json" || path.find(kConfigOverridesFile) != std::string::npos)
            jsonFiles.insert(path);
        return disk.readFile(path);
    }
    bool exists(const std::string& p) override { return disk.exists(p); }
    bool isDirectory(const std::string& p) override { return disk.isDirectory(p); }
    std::vector<host::DirEntry> list(const std::string& d) override { return disk.list(d); }
    bool makeDirs(const std::string& d) override { return disk.makeDirs(d); }
    bool writeAtomic(const std::string& p, const std::string& data) override {
        return disk.writeAtomic(p, data);
    }
    bool append(const std::string& p, const std::string& data) override {
        return disk.append(p, data);
    }
    bool remove(const std::string& p) override { return disk.remove(p); }
    bool rename(const std::string& a, const std::string& b) override { return disk.rename(a, b); }
    std::optional<std::string> realPath(const std::string& p) override { return disk.realPath(p); }
    int removeStaleTemporaryFiles(const std::string& d) override {
        return disk.removeStaleTemporaryFiles(d);
    }

    host::DiskFileSystem disk;
    std::set<std::string> jsonFiles;
};

QuietLog quietLog;
host::ScopedPort<host::LogSink> quietPort{quietLog};
NotingFileSystem files;
host::ScopedPort<host::FileSystem> filesPort{files};
std::string documents;

// One start-up from nothing to the village's first frame. With a state,
// the clock stops at that frame: what follows is tearing the run down
// (closing the audio device waits for its thread), which a player never
// waits for at start-up.
void startUpOnce(benchmark::State* timing = nullptr) {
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

void BM_ParseItsJSON(benchmark::State& state) {
    if (files.jsonFiles.empty()) startUpOnce();
    for (auto _ : state) {
        std::size_t n = 0;
        for (const auto& path : files.jsonFiles) {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            auto json = Json::parse(text, nullptr, false);
            n += json.size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["files"] = static_cast<double>(files.jsonFiles.size());
}
BENCHMARK(BM_ParseItsJSON)->Unit(benchmark::kMillisecond)->MinTime(1);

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
        << R"({"lang": "en", "last_version_number": ")" << version << R"("})";

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double startUp = 0, parse = 0;
    for (const auto& [name, time] : reporter.times) {
        if (name.rfind("BM_StartUp", 0) == 0) startUp = time;
        if (name.rfind("BM_ParseItsJSON", 0) == 0) parse = time;
    }
    if (startUp > 0 && parse > 0) std::printf("ratio startup_vs_parse %.3f\n", startUp / parse);
    benchmark::Shutdown();
    std::filesystem::remove_all(documents);
    return 0;
}

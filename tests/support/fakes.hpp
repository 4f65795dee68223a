#pragma once
// Fakes of the host ports, and a fixture that installs them.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "host/base/audio.hpp"
#include "host/base/clock.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/environment.hpp"
#include "host/base/http_port.hpp"
#include "host/base/log_sink.hpp"
#include "host/base/random_source.hpp"
#include "host/base/scheduler.hpp"
#include "host/base/store_services.hpp"
#include "support/forwarding_disk.hpp"
#include "world/session.hpp"

namespace cragholm::test {

// Collects log lines.
class RecordingLogSink final : public host::LogSink {
  public:
    void write(std::string_view line) override { lines.emplace_back(line); }
    // True when some line contains `text`.
    bool contains(std::string_view text) const;
    // The lines, line ends removed.
    std::vector<std::string> trimmed() const;
    std::vector<std::string> lines;
};

// A clock the test moves by hand.
class ManualClock final : public host::Clock {
  public:
    double now() override { return seconds; }
    double processorSeconds() override { return processor; }
    std::int64_t epochSeconds() override { return epoch; }
    void advance(double s) { seconds += s; }
    double seconds = 1000.0;
    double processor = 0.123456;
    std::int64_t epoch = 1767225600;  // 2026-01-01T00:00:00Z
};

// Answers draws from scripted lists; falls back to a seeded generator when
// a list runs out, and counts every draw.
class ScriptedRandomSource final : public host::RandomSource {
  public:
    void seed(std::uint64_t s) override {
        seeds.push_back(s);
        fallback.seed(s);
    }
    double real() override;
    std::int64_t integer(std::int64_t min, std::int64_t max) override;
    std::deque<double> reals;
    std::deque<std::int64_t> integers;  // clamped into the asked range
    std::vector<std::uint64_t> seeds;
    int realDraws = 0;
    int integerDraws = 0;
    host::StdRandomSource fallback{42};
};

// A fresh, empty folder, removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes a file below the folder, making its parents.
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

// The machine's file system on a disk that is full while `full` is set:
// every atomic write then fails and leaves the earlier file as it was (as
// writeAtomic does when the disk has no room); all else is the disk's.
// Install it with a host::ScopedPort<host::FileSystem>.
class FullDiskFileSystem final : public ForwardingDisk {
  public:
    bool writeAtomic(const std::string& path, const std::string& data) override {
        if (!full) return ForwardingDisk::writeAtomic(path, data);
        refused.push_back(path);
        return false;
    }

    bool full = true;
    std::vector<std::string> refused;  // the writes refused, in order
};

class FakeEnvironment final : public host::Environment {
  public:
    std::string documentsDir() override { return documents; }
    std::optional<std::string> variable(const std::string& name) override;
    bool isPhoneApp() override { return phoneApp; }
    std::optional<std::string> deviceModel() override { return model; }
    std::optional<std::string> osBrand() override { return brand; }
    std::optional<std::string> osVersion() override { return version; }
    std::optional<std::string> appId() override { return app; }
    std::optional<std::string> appDisplayName() override { return displayName; }
    std::optional<std::string> appVersion() override { return appVer; }
    std::optional<host::PixelSize> screenSize() override { return screen; }
    std::optional<host::PixelSize> screenResolution() override { return resolution; }
    std::optional<std::string> deviceId() override { return device; }
    std::optional<std::string> openDeviceId() override { return openDevice; }
    // "guid-1", "guid-2"...
    std::string newGuid() override { return "guid-" + std::to_string(++guids); }
    void openLink(const std::string& url) override { openedLinks.push_back(url); }
    host::Connection connectionType() override { return connection; }
    std::optional<host::DeviceDetails> deviceDetails() override { return details; }

    std::string documents;
    std::map<std::string, std::string> variables;
    bool phoneApp = false;
    std::optional<std::string> model, brand = "Linux", version = "6.1", app, displayName, appVer;
    std::optional<host::PixelSize> screen = host::PixelSize{1920, 1080}, resolution;
    std::optional<std::string> device, openDevice;
    int guids = 0;
    std::vector<std::string> openedLinks;
    host::Connection connection = host::Connection::none;
    std::optional<host::DeviceDetails> details;
};

// An audio device that records what is asked of it.
class FakeSound final : public host::SoundEffect {
  public:
    explicit FakeSound(std::string f) : file(std::move(f)) {}
    double volume() const override { return vol; }
    void setVolume(double v) override {
        vol = v;
        ++volumeSets;
    }
    void play() override { ++plays; }
    std::string file;
    double vol = 1;
    int volumeSets = 0;
    int plays = 0;
};

class FakeMusic final : public host::MusicStream {
  public:
    enum class State { stopped, playing, paused };
    FakeMusic(std::string f, bool l) : file(std::move(f)), loops(l) {}
    double volume() const override { return vol; }
    void setVolume(double v) override { vol = v; }
    bool looping() const override { return loops; }
    void play() override {
        state = State::playing;
        ++plays;
    }
    void pause() override {
        if (state == State::playing) state = State::paused;
    }
    void stop() override { state = State::stopped; }
    std::string file;
    bool loops = false;
    double vol = 1;
    State state = State::stopped;
    int plays = 0;
};

class FakeAudio final : public host::Audio {
  public:
    bool start(const host::AudioOptions& options) override {
        starts.push_back(options);
        return startSucceeds;
    }
    std::shared_ptr<host::SoundEffect> loadSound(const std::string& file) override;
    std::shared_ptr<host::MusicStream> loadMusic(const std::string& file, bool looping) override;
    // The last sound or music loaded from a file, or null.
    std::shared_ptr<FakeSound> sound(const std::string& file) const;
    std::shared_ptr<FakeMusic> music(const std::string& file) const;

    bool startSucceeds = true;
    std::vector<host::AudioOptions> starts;
    std::set<std::string> failing;  // files that do not load
    std::vector<std::shared_ptr<FakeSound>> sounds;
    std::vector<std::shared_ptr<FakeMusic>> musics;
};

// The desktop store's services, scripted.
class FakeStoreServices final : public host::StoreServices {
  public:
    bool available() override { return present; }
    std::optional<std::string> modsFolder() override { return mods; }
    // Unknown when not present; otherwise whether the id is held.
    host::StoreAnswer achievementStored(const std::string& storeId) override;
    // When present: recorded and held from then on.
    bool reportAchievement(const std::string& storeId) override;
    bool present = false;
    std::optional<std::string> mods;
    std::set<std::string> heldAchievements;
    std::vector<std::string> reportedAchievements;
};

// A network that fetches nothing: it keeps each request until the test
// completes it by hand.
class FakeHttp final : public host::Http {
  public:
    struct Request {
        host::HttpRequest request;
        Completion done;
        bool completed = false;
    };
    void get(const host::HttpRequest& request, Completion done) override {
        requests.push_back({request, std::move(done)});
    }
    void poll() override { ++polls; }
    std::size_t pending() const override;
    // Runs the completion of request `index` with that status and body
    // (status 0: no answer arrived).
    void complete(std::size_t index, long status, const std::string& body = "");
    std::vector<Request> requests;
    int polls = 0;
};

// Installs a recording log, a manual clock, a scripted random source, a
// fresh scheduler, a fresh coroutine queue, an environment whose documents
// folder is a new temporary folder (config()'s save-file paths point into it,
// settings not yet loaded), store services that are not available, a
// recording audio device and a network that fetches nothing. The real file
// system stays in place.
// Every global of the game starts clean and is put back when the fixture
// ends: the configuration and the session are restored as they were; the
// JSON file cache, the current language table, the effective fonts and the
// analytics sender are emptied at both ends.
class HostFixture {
  public:
    HostFixture();
    ~HostFixture();
    RecordingLogSink log;
    ManualClock clock;
    ScriptedRandomSource random;
    host::Scheduler scheduler;
    host::Coroutines coroutines;
    TempDir home;
    FakeEnvironment env;
    FakeStoreServices store;
    FakeAudio audio;
    FakeHttp http;

    // Advances the clock and runs the timers that came due.
    void step(double seconds);

  private:
    // Empties the globals that hold no saved state.
    static void clearGlobals();

    Config savedConfig_ = config();
    Session savedSession_ = session();
    host::ScopedPort<host::LogSink> logPort_{log};
    host::ScopedPort<host::Clock> clockPort_{clock};
    host::ScopedPort<host::RandomSource> randomPort_{random};
    host::ScopedPort<host::Scheduler> schedulerPort_{scheduler};
    host::ScopedPort<host::Coroutines> coroutinesPort_{coroutines};
    host::ScopedPort<host::Environment> envPort_{env};
    host::ScopedPort<host::StoreServices> storePort_{store};
    host::ScopedPort<host::Audio> audioPort_{audio};
    host::ScopedPort<host::Http> httpPort_{http};
};

}  // namespace cragholm::test

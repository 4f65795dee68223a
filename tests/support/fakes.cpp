#include "support/fakes.hpp"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/analytics_events.hpp"
#include "core/files.hpp"
#include "core/fonts.hpp"
#include "core/lang.hpp"

namespace cragholm::test {

bool RecordingLogSink::contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Strips copies, so the recorded lines keep their line ends.
std::vector<std::string> RecordingLogSink::trimmed() const {
    std::vector<std::string> out;
    for (auto l : lines) {
        while (!l.empty() && l.back() == '\n')
            l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The draw is counted whether scripted or not; a scripted value is returned as it stands, without
// a range check.
double ScriptedRandomSource::real() {
    ++realDraws;
    if (reals.empty()) return fallback.real();
    const double v = reals.front();
    reals.pop_front();
    return v;
}

std::int64_t ScriptedRandomSource::integer(std::int64_t min, std::int64_t max) {
    ++integerDraws;
    if (integers.empty()) return fallback.integer(min, max);
    const auto v = integers.front();
    integers.pop_front();
    // A scripted 9 asked for in 1 to 6 comes back as 6. min must not exceed max.
    return std::clamp(v, min, max);
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    path_ =
        (base / ("cragholm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
            .string();
    // Process ids are reused, so a killed earlier run may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code a failed removal does not throw, which in a destructor would end the test
    // process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
    // A file that could not be opened is caught here too.
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string TempDir::read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<std::string> FakeEnvironment::variable(const std::string& name) {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
}

std::size_t FakeHttp::pending() const {
    std::size_t n = 0;
    for (const auto& r : requests)
        n += r.completed ? 0 : 1;
    return n;
}

void FakeHttp::complete(std::size_t index, long status, const std::string& body) {
    // An index out of range or a second completion does nothing, so a completion runs at most
    // once.
    if (index >= requests.size() || requests[index].completed) return;
    requests[index].completed = true;
    // The completion may start requests of its own.
    auto done = std::move(requests[index].done);
    // Copied before the call, because a new request may reallocate the vector and leave references
    // into it dangling. Status 0 drops the body and sets the error text instead.
    host::HttpTask task{requests[index].request.url, requests[index].request.name, status,
                        status ? body : "",          status ? "" : "no answer",    false};
    if (done) done(task);
}

host::StoreAnswer FakeStoreServices::achievementStored(const std::string& storeId) {
    if (!present) return host::StoreAnswer::unknown;
    return heldAchievements.count(storeId) ? host::StoreAnswer::yes : host::StoreAnswer::no;
}

bool FakeStoreServices::reportAchievement(const std::string& storeId) {
    if (!present) return false;
    // Repeated reports each stay in this list, while the held set keeps one entry per id.
    reportedAchievements.push_back(storeId);
    heldAchievements.insert(storeId);
    return true;
}

std::shared_ptr<host::SoundEffect> FakeAudio::loadSound(const std::string& file) {
    if (failing.count(file)) return nullptr;
    sounds.push_back(std::make_shared<FakeSound>(file));
    return sounds.back();
}

std::shared_ptr<host::MusicStream> FakeAudio::loadMusic(const std::string& file, bool looping) {
    if (failing.count(file)) return nullptr;
    musics.push_back(std::make_shared<FakeMusic>(file, looping));
    return musics.back();
}

std::shared_ptr<FakeSound> FakeAudio::sound(const std::string& file) const {
    // Searched from the back, so a file loaded twice gives its latest object.
    for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) {
        if ((*it)->file == file) return *it;
    }
    return nullptr;
}

std::shared_ptr<FakeMusic> FakeAudio::music(const std::string& file) const {
    for (auto it = musics.rbegin(); it != musics.rend(); ++it) {
        if ((*it)->file == file) return *it;
    }
    return nullptr;
}

void HostFixture::clearGlobals() {
    clearJSONCache();
    Lang::set(LangTable{});
    UIUtils::resetFonts();
    Analytics::setEventSender(nullptr);
}

// The saved copies are member initialisers, so they are taken before this body changes anything.
HostFixture::HostFixture() {
    clearGlobals();
    session() = Session{};
    env.documents = home.path();
    setDocumentDirectory(config(), home.path());
    config().settings = Config::defaultSettings();
    config().settingsLoaded = false;
}

HostFixture::~HostFixture() {
    clearGlobals();
    session() = savedSession_;
    config() = savedConfig_;
}

void HostFixture::step(double seconds) {
    // The clock moves first, so that timers falling due within this step run in this call.
    clock.advance(seconds);
    scheduler.update();
}

}  // namespace cragholm::test

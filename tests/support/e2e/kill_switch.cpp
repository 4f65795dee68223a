/*
 * Runs a test script in a forked child that ends itself with SIGKILL at a chosen moment, and tells
 * the parent what the player had held by then. In the child, a KillSwitch takes a snapshot of the
 * holdings each frame from a coroutine and follows file writes through a watcher; either path can
 * trigger the kill. Both ways out, kill and missed, go through end, which writes a JSON record
 * before the process stops. runKilledChild waits for the child, reads that record and accepts the
 * run only if the signal and the record agree. The watcher is a plain function, so it finds its
 * switch through armedSwitch.
 */
#include "support/e2e/kill_switch.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "entities/characters/furniture.hpp"
#include "host/base/coroutine.hpp"
#include "support/e2e/game_run.hpp"
#include "world/board/dungeon_board.hpp"

namespace cragholm::test {

namespace fs = std::filesystem;

namespace {

// The switch of this process (a child has one).
KillSwitch* armedSwitch = nullptr;

const char* stepName(host::AtomicWriteStep step) {
    switch (step) {
        case host::AtomicWriteStep::partWritten:
            return "half written";
        case host::AtomicWriteStep::fileWritten:
            return "written, not renamed";
        case host::AtomicWriteStep::renamed:
            return "renamed";
        case host::AtomicWriteStep::folderSynced:
            return "renamed and its folder flushed";
    }
    return "?";
}

// Writes the whole text with plain system calls (the process ends next).
void writeRecordFile(const std::string& file, const std::string& text) {
    // O_TRUNC drops any older content, so the file holds this text alone.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, so the loop moves on by what was taken and retries
        // after an interrupting signal. Another error leaves the file short.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Linux lists one entry per thread in this folder. If it cannot be read the count is 0, which
// runKilledChild also refuses, since it wants exactly 1.
int threadCount() {
    std::error_code ec;
    int n = 0;
    for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec))
        ++n;
    return n;
}

int furnitureOpened(DungeonScene& scene) {
    DungeonBoard* board = scene.state().dungeon.board();
    if (!board) return 0;
    // A piece over several tiles is counted once.
    std::set<const Entity*> opened;
    for (int i = 0; i < board->tileCount(); ++i) {
        const auto& info = board->tileAt(i).entityInfo;
        if (!info || !info->object) continue;
        if (auto* f = dynamic_cast<Furniture*>(info->object.get()); f && f->opened)
            opened.insert(f);
    }
    return static_cast<int>(opened.size());
}

// More gold, or more units of some kind, than before.
bool gained(const Holdings& before, const Holdings& now) {
    if (now.gold > before.gold) return true;
    for (const auto& [key, units] : now.units) {
        auto it = before.units.find(key);
        if (units > (it == before.units.end() ? 0 : it->second)) return true;
    }
    return false;
}

// Takes the function by value so that the coroutine owns it across suspensions; a reference could
// outlive its target. The loop has no end, so the task runs until it is cancelled.
host::Task everyFrame(std::function<void()> each) {
    for (;;) {
        each();
        co_await host::nextFrame();
    }
}

}  // namespace

// armedSwitch is set before the watcher is installed, so the first reported write already finds
// its switch. The sampler captures this, so the object must stay in place until its destructor
// cancels the task.
KillSwitch::KillSwitch(GameRun& run, std::string recordFile)
    : run_(run), recordFile_(std::move(recordFile)) {
    armedSwitch = this;
    host::setAtomicWriteWatcher(&KillSwitch::onWrite);
    sampler_ = host::coroutines().spawn(everyFrame([this] { sample(); }));
}

KillSwitch::~KillSwitch() {
    host::coroutines().cancel(sampler_);
    host::setAtomicWriteWatcher(nullptr);
    if (armedSwitch == this) armedSwitch = nullptr;
}

void KillSwitch::onWrite(host::AtomicWriteStep step, const std::string& path) {
    if (armedSwitch) armedSwitch->seenWrite(step, path);
}

// Runs once a frame. The frame's snapshot is stored before the kill check at the end, so a kill at
// this frame counts what it shows.
void KillSwitch::sample() {
    ++frames_;
    const double now = run_.clock.seconds;
    // Another hero (one restored from its file after a death, or another
    // chosen): what the last one held is no longer the player's.
    if (const Hero* current = session().hero.get(); current != hero_) {
        hero_ = current;
        samples_.clear();
        previous_.reset();
        dying_ = false;
    }
    if (auto scene = run_.dungeonScene(); scene && scene->state().hero.body <= 0) dying_ = true;
    if (auto held = Holdings::of(run_)) {
        // -1 means there is no earlier quest frame to compare with. The first frame of a quest
        // only sets the baseline: 4 kills there are no event, but 5 on the next frame set
        // lastKill_.
        if (auto scene = run_.dungeonScene(); scene && scene->state().started) {
            const long long kills = held->kills;
            const int opened = furnitureOpened(*scene);
            if (previousKills_ >= 0 && kills > previousKills_) lastKill_ = now;
            if (previousOpened_ >= 0 && opened > previousOpened_) lastFurniture_ = now;
            if (previous_ && gained(*previous_, *held)) lastLoot_ = now;
            previousKills_ = kills;
            previousOpened_ = opened;
        } else {
            previousKills_ = previousOpened_ = -1;
        }
        // Copied here first, because the next line moves the snapshot out. With a half-second
        // window at time 10.0 and samples at 9.4, 9.5 and 9.6, the one at 9.4 goes and 9.5 stays
        // as the state at the window's start.
        previous_ = held;
        samples_.push_back({now, std::move(*held)});
        // Kept: the last sample at or before the window's start, and the
        // ones after it.
        while (samples_.size() >= 2 && samples_[1].time <= now - kHeldSeconds)
            samples_.pop_front();
    }
    if (killFrame_ >= 0 && frames_ >= killFrame_)
        kill("frame " + std::to_string(frames_) + " of the run");
}

void KillSwitch::seenWrite(host::AtomicWriteStep step, const std::string& path) {
    // Counts finished renames of every file, whether or not a kill is armed or the filter accepts
    // the path.
    if (step == host::AtomicWriteStep::renamed) ++writes_;
    if (writesToLet_ < 0) return;
    const bool accepted = !filter_ || filter_(path);
    if (!accepted) return;
    // The countdown moves as a write begins and is tested right after, so partWritten itself can
    // be the kill step. With nth 2, the first accepted write lowers it to 1 and passes; the second
    // lowers it to 0 and is killed at killStep_.
    if (step == host::AtomicWriteStep::partWritten && writesToLet_ > 0) --writesToLet_;
    if (writesToLet_ == 0 && step == killStep_)
        kill(std::string("in the write of ") + fs::path(path).filename().string() + " (" +
             stepName(step) + ")");
}

void KillSwitch::killInWrite(int nth, host::AtomicWriteStep step,
                             std::function<bool(const std::string&)> filter) {
    writesToLet_ = nth;
    killStep_ = step;
    filter_ = std::move(filter);
}

// Counts from the current frame: at frame 100, n = 5 kills in the sample of frame 105.
void KillSwitch::killAtFrame(int n) {
    killFrame_ = frames_ + n;
}

// Starts from the present state, because a kill inside a write can come after the last sample.
// Each stored sample can then only lower it: 50 gold through the window and 80 now gives 50, and
// 30 now gives 30. With no hero and no samples the result is empty.
Holdings KillSwitch::heldLongEnough() {
    std::optional<Holdings> least = Holdings::of(run_);
    for (const auto& s : samples_)
        least = least ? Holdings::least(*least, s.held) : s.held;
    return least.value_or(Holdings{});
}

void KillSwitch::kill(const std::string& moment) {
    Json record = {{"reached", true}, {"moment", moment}, {"held", heldLongEnough().toJSON()}};
    end(std::move(record), true);
}

void KillSwitch::missed(const std::string& why) {
    end({{"reached", false}, {"why", why}}, false);
}

// The watcher is removed first, so a write made while ending cannot trigger a second kill. The
// record is stored before the screenshot, so trouble with the picture cannot cost the record.
void KillSwitch::end(Json record, bool killed) {
    host::setAtomicWriteWatcher(nullptr);
    armedSwitch = nullptr;
    record["frame"] = frames_;
    record["time"] = run_.clock.seconds;
    record["writes"] = writes_;
    record["top"] = run_.topScene();
    record["inQuest"] = static_cast<bool>(run_.dungeonScene());
    record["heroDying"] = dying_;
    record["extra"] = extra;
    Json log = Json::array();
    const auto lines = run_.log.trimmed();
    // Takes the last 60 lines, then drops the sound loading ones: of 100 lines it starts at index
    // 40 and may keep fewer than 60.
    for (std::size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i)
        if (lines[i].rfind("Loaded Sound", 0) != 0) log.push_back(lines[i]);
    record["log"] = std::move(log);
    record["trace"] = trace ? trace() : "";
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw.
    writeRecordFile(recordFile_, record.dump(1, ' ', false, Json::error_handler_t::replace));
    // The last frame, for people to look at (build/screens/).
    run_.screen(killed ? "killed" : "missed");
    // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything. pause
    // keeps the process from running on until the signal lands; a missed moment leaves with status
    // 3 instead.
    if (killed) {
        ::kill(::getpid(), SIGKILL);
        ::pause();
    }
    ::_exit(3);
}

KilledChild runKilledChild(const std::string& recordFile, const std::function<void()>& play,
                           int seconds) {
    KilledChild out;
    // fork copies only the calling thread, so a lock held by another one would stay locked in the
    // child for good.
    if (const int threads = threadCount(); threads != 1) {
        out.failure = "the test process runs " + std::to_string(threads) +
                      " threads: it forks only while it runs one";
        return out;
    }
    std::error_code ec;
    // An older record must not pass for this child's.
    fs::remove(recordFile, ec);
    // Output still buffered would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        out.failure = "fork failed";
        return out;
    }
    // The alarm ends a script that hangs, by a signal other than SIGKILL, so the parent reports a
    // failure. Exceptions are swallowed and the branch ends in _exit, because otherwise the child
    // would carry on as a second copy of the test program.
    if (pid == 0) {
        ::alarm(static_cast<unsigned>(seconds));
        try {
            play();
        } catch (...) {
        }
        // A script that returns never reached its moment (a failed
        // assertion says why on the output).
        if (!fs::exists(recordFile))
            writeRecordFile(
                recordFile,
                Json({{"reached", false}, {"why", "the script ended before its moment"}}).dump());
        ::_exit(3);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child's own temporary folders (its fixture's home).
    const std::string prefix = "cragholm-test-" + std::to_string(pid) + "-";
    // A killed child cannot clean up after itself. The dash after the pid keeps child 12 from
    // matching the folders of child 123.
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) fs::remove_all(e.path(), ec);

    std::ifstream in(recordFile);
    // Parsing without exceptions turns a missing or cut-off file into a value that is not an
    // object, reported below as no record.
    out.record = Json::parse(in, nullptr, false);
    std::ostringstream why;
    // Both conditions are needed: the system can also send SIGKILL, for instance when memory runs
    // out, and then no record says the moment was reached. An empty failure means success.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && out.record.is_object() &&
        out.record.value("reached", false))
        return out;
    if (WIFSIGNALED(status))
        why << "the child ended by signal " << WTERMSIG(status);
    else
        why << "the child exited with status " << WEXITSTATUS(status);
    if (out.record.is_object()) {
        why << ": " << out.record.value("why", "") << " (frame " << out.record.value("frame", 0)
            << ", top " << out.record.value("top", "") << ")\n";
        if (auto trace = out.record.find("trace"); trace != out.record.end() && trace->is_string())
            why << "trace:\n" << trace->get<std::string>();
        if (auto log = out.record.find("log"); log != out.record.end() && log->is_array())
            for (const auto& line : *log)
                why << "  | " << line.get<std::string>() << "\n";
    } else {
        why << " and left no record";
    }
    out.failure = why.str();
    return out;
}

}  // namespace cragholm::test

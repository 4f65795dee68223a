#pragma once
// The kill in a kill-and-restart test. runKilledChild forks: the child plays
// a GameRun (through the autopilot or the input driver) on the documents
// folder of the test and ends itself with SIGKILL at the chosen moment, as
// a player's machine does when the power goes: no destructor runs, nothing
// pending is written. The parent waits, and then starts the game again on
// the same folder to see what survived.
//
// In the child, a KillSwitch watches the run from its creation: each frame
// it notes what the player holds (Holdings), and it sees every atomic write
// of a player file step by step (the file system's write watcher). The kill
// writes a small record first: the moment, what the player had held for the
// whole last half second of game time (since the current hero became the
// player's), whether that hero has died in a quest and not been replaced
// yet (its gains are then not the player's to keep), the frame, the log's
// last lines and the autopilot's trace. So the parent knows what must still
// be there.
//
//   auto child = runKilledChild(records / "record.json", [&] {
//       GameRun run(folder, "child");
//       KillSwitch kill(run, records / "record.json");
//       ... play until the moment ...
//       kill.kill("on the results screen");
//   });
//   ASSERT_EQ(child.failure, "");
//   Holdings held = Holdings::fromJSON(child.record["held"]);
#include <deque>
#include <functional>
#include <string>

#include "core/json.hpp"
#include "host/base/file_system.hpp"
#include "support/e2e/holdings.hpp"

namespace cragholm {
class Hero;
}

namespace cragholm::test {

class GameRun;

class KillSwitch {
  public:
    // How long the player must have held something for the kill to keep it.
    static constexpr double kHeldSeconds = 0.5;

    KillSwitch(GameRun& run, std::string recordFile);
    ~KillSwitch();
    KillSwitch(const KillSwitch&) = delete;
    KillSwitch& operator=(const KillSwitch&) = delete;

    // Ends the process at once with SIGKILL, after the record.
    [[noreturn]] void kill(const std::string& moment);
    // The moment never came: records why and ends the process (status 3).
    [[noreturn]] void missed(const std::string& why);
    // Ends the process (kill) at `step` of the `nth` atomic write from now
    // of a file the filter accepts (any player file without one).
    void killInWrite(int nth, host::AtomicWriteStep step,
                     std::function<bool(const std::string& path)> filter = {});
    // Ends the process (kill) in the frame `n` frames from now.
    void killAtFrame(int n);

    // A test's own values for the record, and where the autopilot's trace
    // comes from.
    Json extra = Json::object();
    std::function<std::string()> trace;

    // When the frames saw a monster die, loot come into the hero's hands in
    // a quest, and a piece of furniture searched (game-clock seconds; -1:
    // not yet).
    double lastKill() const { return lastKill_; }
    double lastLootKept() const { return lastLoot_; }
    double lastFurnitureOpened() const { return lastFurniture_; }
    // Frames watched, and atomic writes finished, so far.
    int frames() const { return frames_; }
    int writes() const { return writes_; }

  private:
    struct Sample {
        double time;
        Holdings held;
    };
    static void onWrite(host::AtomicWriteStep step, const std::string& path);
    void sample();
    void seenWrite(host::AtomicWriteStep step, const std::string& path);
    // The least of what was held over the last kHeldSeconds (and now).
    Holdings heldLongEnough();
    [[noreturn]] void end(Json record, bool killed);

    GameRun& run_;
    std::string recordFile_;
    std::deque<Sample> samples_;
    std::optional<Holdings> previous_;
    const Hero* hero_ = nullptr;
    bool dying_ = false;
    long long previousKills_ = -1;
    int previousOpened_ = -1;
    double lastKill_ = -1, lastLoot_ = -1, lastFurniture_ = -1;
    int frames_ = 0, killFrame_ = -1;
    int writes_ = 0;
    // The armed write kill: the writes of accepted files still to let by.
    int writesToLet_ = -1;
    host::AtomicWriteStep killStep_ = host::AtomicWriteStep::renamed;
    std::function<bool(const std::string&)> filter_;
    std::uint64_t sampler_ = 0;
};

// What the parent learnt of its child.
struct KilledChild {
    std::string failure;  // empty when the child ended as its script meant
    Json record;          // the child's record
};

// Runs `play` in a child process and waits for it: the child must end
// through its KillSwitch's kill within `seconds`. The test process must run
// one thread at that point (it does while no game has been started in it).
KilledChild runKilledChild(const std::string& recordFile, const std::function<void()>& play,
                           int seconds = 150);

}  // namespace cragholm::test

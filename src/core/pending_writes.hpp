#pragma once
// The player-file writes that have been asked for and not finished yet (a
// hero saved from a coroutine, later the quick-save and the analytics
// queues). A writer holds a PendingWrite for as long as its write is under
// way; quitting waits until none is left, so no player file is cut short.
//
//   auto pending = PendingWrites::begin("heroes/20260101120000.json");
//   host::coroutines().spawn(writeLater(std::move(pending), ...));
//   // ... the coroutine's frame ends: the write is no longer pending.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace cragholm {

// One write under way; movable, ends when destroyed or done() is called.
class PendingWrite {
  public:
    PendingWrite() = default;
    PendingWrite(PendingWrite&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    PendingWrite& operator=(PendingWrite&& other) noexcept;
    PendingWrite(const PendingWrite&) = delete;
    PendingWrite& operator=(const PendingWrite&) = delete;
    ~PendingWrite() { done(); }

    // Ends this write's entry (once).
    void done();
    bool active() const { return id_ != 0; }

  private:
    friend class PendingWrites;
    explicit PendingWrite(unsigned long id) : id_(id) {}
    unsigned long id_ = 0;
};

class PendingWrites {
  public:
    // Registers a write of `file` (used in log lines only).
    static PendingWrite begin(std::string file);
    static std::size_t count();
    // The files still being written, oldest first.
    static std::vector<std::string> files();

  private:
    friend class PendingWrite;
    static std::map<unsigned long, std::string>& entries();
};

}  // namespace cragholm

#pragma once
// What the benchmark programs that run the game's screens install in place
// of the host's log and clock: a log that writes nothing, and a clock that
// the run moves by hand, a frame at a time.
#include <cstdint>
#include <string_view>

#include "host/base/clock.hpp"
#include "host/base/log_sink.hpp"

namespace cragholm::bench {

class QuietLog final : public host::LogSink {
  public:
    void write(std::string_view) override {}
};

class FrameClock final : public host::Clock {
  public:
    double now() override { return seconds; }
    double processorSeconds() override { return seconds; }
    std::int64_t epochSeconds() override { return 1767225600 + static_cast<std::int64_t>(seconds); }
    double seconds = 1000;
};

}  // namespace cragholm::bench

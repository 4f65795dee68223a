#pragma once
#include <cstdint>

#include "host/base/port.hpp"

namespace cragholm::host {

// Time as the game sees it. Tests drive a ManualClock instead.
class Clock {
  public:
    virtual ~Clock() = default;
    // Wall-clock seconds with fractions, monotonic: frame loop, timers, actions.
    virtual double now() = 0;
    // Processor time in seconds with fractions (seeds the random generator).
    virtual double processorSeconds() = 0;
    // Calendar time: whole seconds since the epoch.
    virtual std::int64_t epochSeconds() = 0;
};

class SystemClock final : public Clock {
  public:
    double now() override;
    double processorSeconds() override;
    std::int64_t epochSeconds() override;
};

inline Clock& clock() {
    return port<Clock>();
}

}  // namespace cragholm::host

/*
 * Answers the clock port from the steady, processor and calendar clocks of the system.
 */
#include "host/base/clock.hpp"

#include <chrono>
#include <ctime>

namespace cragholm::host {

double SystemClock::now() {
    using namespace std::chrono;
    // Fixed by the first call, which returns about zero; later calls count seconds from there.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

double SystemClock::processorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

std::int64_t SystemClock::epochSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

template <>
Clock& defaultPort<Clock>() {
    static SystemClock clock;
    return clock;
}

}  // namespace cragholm::host

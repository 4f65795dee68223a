#include "host/base/random_source.hpp"

namespace cragholm::host {

StdRandomSource::StdRandomSource(std::uint64_t s) : engine_(s) {}

void StdRandomSource::seed(std::uint64_t s) {
    engine_.seed(s);
}

// The draws are computed here rather than by the standard distributions,
// whose results differ between library versions: a seed must give the same
// game on every machine.
double StdRandomSource::real() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::int64_t StdRandomSource::integer(std::int64_t min, std::int64_t max) {
    if (max <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1;
    if (span == 0) return static_cast<std::int64_t>(engine_());  // the full 64-bit range
    // Rejection sampling keeps every outcome equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + draw % span);
}

template <>
RandomSource& defaultPort<RandomSource>() {
    static StdRandomSource source;
    return source;
}

}  // namespace cragholm::host

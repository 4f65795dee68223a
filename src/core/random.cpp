/*
 * Seeds the host generator from clock readings and draws bounded integers from it. randomSeed()
 * seeds twice: a draw from the first seeding is added to the clock seed of the second, and
 * throw-away draws follow both. The functions share one generator, so an added or removed draw
 * shifts the results after it.
 */
#include "core/random.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/json.hpp"
#include "host/base/clock.hpp"
#include "host/base/random_source.hpp"

namespace cragholm {

std::optional<double> seedFromClockText(double clockSeconds) {
    std::string text = numberText(clockSeconds);
    std::reverse(text.begin(), text.end());
    text = text.substr(0, 6);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must read: "1e-05" reversed is "50-e1", where reading stops after 50, so
    // there is no seed.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

std::uint64_t clockSeed() {
    auto& clock = host::clock();
    auto seed = seedFromClockText(clock.processorSeconds());
    // A clock text such as "1e-05" does not read back: use the wall clock.
    if (!seed) seed = seedFromClockText(clock.now());
    // This last reading goes through no text, so a seed is there in every case.
    if (!seed) seed = static_cast<double>(clock.epochSeconds() % 1000000);
    // The sign is dropped before the cast, as a negative double has no defined unsigned value.
    return static_cast<std::uint64_t>(std::fabs(*seed));
}

void throwAwayDraws() {
    auto& rng = host::randomSource();
    const auto n = rng.integer(3, 10);
    for (std::int64_t i = 0; i < n; ++i)
        rng.real();
}

}  // namespace

void randomSeed() {
    auto& rng = host::randomSource();
    rng.seed(clockSeed());
    throwAwayDraws();
    const double extra = rng.real();
    rng.seed(clockSeed() + static_cast<std::uint64_t>(extra * 1000000.0));
    throwAwayDraws();
}

std::int64_t random(std::int64_t min, std::int64_t max) {
    if (min == max) return min;
    if (max < min) std::swap(min, max);
    auto& rng = host::randomSource();
    for (int i = 0; i < 3; ++i)
        rng.real();
    return rng.integer(min, max);
}

}  // namespace cragholm

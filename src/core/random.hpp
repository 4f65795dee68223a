#pragma once
// The game's random numbers. Every rule that rolls (dice, loot, names,
// pictures) draws through random(), from the one host random source.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "host/base/random_source.hpp"

namespace cragholm {

// Seeds the generator from the processor clock (once, first thing at start).
void randomSeed();

// An integer drawn uniformly from [min, max], both ends included; the bounds
// are swapped when reversed. min == max returns min without drawing.
std::int64_t random(std::int64_t min, std::int64_t max);

// Shuffles in place: Fisher-Yates from the end, j drawn from [1, i]
// straight from the generator (without random()'s throw-away draws).
template <class T>
void shuffleArray(std::vector<T>& list) {
    auto& rng = host::randomSource();
    for (std::size_t i = list.size(); i >= 2; --i) {
        const auto j = static_cast<std::size_t>(rng.integer(1, static_cast<std::int64_t>(i)));
        std::swap(list[i - 1], list[j - 1]);
    }
}

// The seed made from a clock reading: its text reversed, cut to six
// characters, read as a number (the fastest-changing digits first).
// Nothing when that text does not read as a number.
std::optional<double> seedFromClockText(double clockSeconds);

}  // namespace cragholm

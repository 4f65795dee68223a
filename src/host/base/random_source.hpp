#pragma once
#include <cstdint>
#include <random>

#include "host/base/port.hpp"

namespace cragholm::host {

// The one program-wide pseudo-random generator. Every roll of the game
// draws from it, so a seeded or scripted source makes a run repeatable.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint64_t seed) = 0;
    // A real in [0, 1).
    virtual double real() = 0;
    // An integer drawn uniformly from [min, max]; the caller ensures min <= max.
    virtual std::int64_t integer(std::int64_t min, std::int64_t max) = 0;
};

// A 64-bit Mersenne Twister; the same seed gives the same draws.
class StdRandomSource final : public RandomSource {
  public:
    explicit StdRandomSource(std::uint64_t seed = 5489u);
    void seed(std::uint64_t seed) override;
    double real() override;
    std::int64_t integer(std::int64_t min, std::int64_t max) override;

  private:
    std::mt19937_64 engine_;
};

inline RandomSource& randomSource() {
    return port<RandomSource>();
}

}  // namespace cragholm::host

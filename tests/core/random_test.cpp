/*
 * Checks the random helpers in two ways. With the fixture's fake generator, queued integers fix
 * the outcome and counters show how many draws were used; with StdRandomSource, fixed seeds make
 * range and repeatability checks give the same result each run. The number of draws matters as
 * well as the values, since every draw moves the generator on for whatever is drawn next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/random.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

TEST(Random, EqualBoundsDrawNothing) {
    test::HostFixture host;
    EXPECT_EQ(random(5, 5), 5);
    EXPECT_EQ(host.random.realDraws + host.random.integerDraws, 0);
}

TEST(Random, ReversedBoundsAreSwappedAndThreeRealsAreThrownAway) {
    test::HostFixture host;
    host.random.integers = {4};
    EXPECT_EQ(random(6, 1), 4);
    EXPECT_EQ(host.random.realDraws, 3);
    EXPECT_EQ(host.random.integerDraws, 1);
}

TEST(Random, BothEndsAreReachedAndNothingOutside) {
    host::StdRandomSource source(7);
    host::ScopedPort<host::RandomSource> port(source);
    std::map<std::int64_t, int> seen;
    // 5000 draws over 101 possible values make a gap very unlikely. 101 distinct values with
    // lowest 0 and highest 100 mean that each whole number in the range came up.
    for (int i = 0; i < 5000; ++i)
        ++seen[random(0, 100)];
    EXPECT_EQ(seen.size(), 101u);
    EXPECT_EQ(seen.begin()->first, 0);
    EXPECT_EQ(seen.rbegin()->first, 100);
}

TEST(Random, SameSeedSameDraws) {
    host::StdRandomSource a(99), b(99);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.integer(-5, 5), b.integer(-5, 5));
        ASSERT_EQ(a.real(), b.real());
    }
}

TEST(Random, SeedComesFromTheReversedClockText) {
    // "12.345678" reversed reads "876543.21", and the fraction is dropped.
    EXPECT_EQ(seedFromClockText(12.345678), 876543.0);
    EXPECT_EQ(seedFromClockText(0.5), 5.0);             // "5.0" reversed from "0.5"
    EXPECT_EQ(seedFromClockText(1e-05), std::nullopt);  // "50-e1" is no number
}

TEST(Random, SeedingUsesTheProcessorClock) {
    test::HostFixture host;
    host.clock.processor = 12.345678;
    randomSeed();
    ASSERT_EQ(host.random.seeds.size(), 2u);
    EXPECT_EQ(host.random.seeds[0], 876543u);
    // Throw-away draws happen after each seeding.
    EXPECT_GE(host.random.realDraws, 3 + 1 + 3);
}

TEST(Random, ShuffleIsFisherYatesFromTheEnd) {
    test::HostFixture host;
    // i = 4 draws j = 1, i = 3 draws 3, i = 2 draws 1.
    host.random.integers = {1, 3, 1};
    // Positions count from 1: swapping 4 and 1 gives d b c a, swapping 3 with itself changes
    // nothing, and swapping 2 and 1 gives b d c a.
    std::vector<char> v{'a', 'b', 'c', 'd'};
    shuffleArray(v);
    EXPECT_EQ(v, (std::vector<char>{'b', 'd', 'c', 'a'}));
    // One draw per position, straight from the generator.
    EXPECT_EQ(host.random.integerDraws, 3);
    EXPECT_EQ(host.random.realDraws, 0);
    std::vector<int> none;
    shuffleArray(none);
    std::vector<int> one{1};
    shuffleArray(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

}  // namespace
}  // namespace cragholm

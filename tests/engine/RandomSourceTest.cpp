// The production random source: range, repeatability from a seed, and reseeding that mixes.
#include "engine/SodiumRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
std::vector<double> drawsOf(SodiumRandom& random, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.next());
    }
    return values;
}

TEST(SodiumRandom, DrawsLieInTheUnitIntervalAndAreUniform) {
    SodiumRandom random = SodiumRandom::fromSeed(1);
    constexpr int kDraws = 200000;
    constexpr int kBins = 10;
    int bins[kBins] = {};
    for (int i = 0; i < kDraws; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++bins[static_cast<int>(r * kBins)];
    }
    // Each bin expects 20000 with a standard deviation of about 134; 7 sigma is far past one in a million.
    for (int count : bins) {
        EXPECT_NEAR(count, kDraws / kBins, 940);
    }
}

TEST(SodiumRandom, SeedRepeatsAndReseedMixesEvenWithinOneTick) {
    SodiumRandom a = SodiumRandom::fromSeed(5);
    SodiumRandom b = SodiumRandom::fromSeed(5);
    EXPECT_EQ(drawsOf(a, 300), drawsOf(b, 300)); // crosses a buffer refill

    // Two reseeds with the same clock value still give different streams.
    a.reseed(46000.25);
    const auto first = drawsOf(a, 4);
    a.reseed(46000.25);
    EXPECT_NE(drawsOf(a, 4), first);

    // A reseed keeps the old state in the mix: different states, same clock, different streams.
    SodiumRandom c = SodiumRandom::fromSeed(6);
    SodiumRandom d = SodiumRandom::fromSeed(7);
    c.reseed(1.0);
    d.reseed(1.0);
    EXPECT_NE(drawsOf(c, 4), drawsOf(d, 4));
}

TEST(SodiumRandom, OperatingSystemKeysDiffer) {
    SodiumRandom a;
    SodiumRandom b;
    EXPECT_NE(drawsOf(a, 4), drawsOf(b, 4));
}
} // namespace

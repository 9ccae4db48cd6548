// The margins the figure takes off where it treats Shuffle_Numbers as uniform, against the real
// routine: what its first entries fall short of uniform, in Shannon entropy and in min-entropy.
#include "engine/generator/RandomDraws.h"
#include "engine/random/SodiumRandom.h"
#include "engine/strength/ShuffleLaw.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {
struct MarginCase {
    const char* name;
    bool passwordMode;
    int count;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

struct Shortfall {
    double shannon;
    double minEntropy;
};

// What the first entry, and the first two, fall short of uniform, and the set of the first two.
struct Shortfalls {
    std::array<Shortfall, 2> prefix;
    double setOfTwoMinEntropy;
    std::array<double, 2> lean; // of the first two entries towards the lower half of the values
};

// What the first entry, and the first two, of `samples` shuffles fall short of a uniform choice: the
// plug-in Shannon estimate with its bias correction, and the likeliest outcome seen; and how far the
// first two entries lean towards the lower half of the values, where their own values are.
Shortfalls measure(const MarginCase& c, int samples) {
    FixedClock clock;
    SodiumRandom random =
        SodiumRandom::fromSeed(static_cast<std::uint64_t>(300 + 2 * c.count + c.passwordMode));
    RandomDraws draws(random, clock);
    draws.useRules(DrawRules{c.passwordMode, CaseStyle::Lower, {}});
    const auto values = static_cast<std::size_t>(c.count) + 2; // values run up to count + 1
    std::vector<double> first(values);
    std::vector<double> pairs(values * values);
    std::vector<double> sets(values * values);
    std::array<double, 2> lower{};
    const int half = c.count / 2 + (c.passwordMode ? 1 : 0); // the lower half's largest value
    for (int i = 0; i < samples; ++i) {
        const std::span<const std::int32_t> order = draws.Shuffle_Numbers(c.count).values();
        const auto a = static_cast<std::size_t>(order[0]);
        const auto b = static_cast<std::size_t>(order[1]);
        first[a] += 1;
        pairs[a * values + b] += 1;
        sets[std::min(a, b) * values + std::max(a, b)] += 1;
        lower[0] += order[0] <= half ? 1 : 0;
        lower[1] += order[1] <= half ? 1 : 0;
    }
    const auto shortfall = [&](const std::vector<double>& counts, double uniform) {
        double shannon = 0;
        double likeliest = 0;
        double outcomes = 0;
        for (const double n : counts) {
            if (n > 0) {
                const double p = n / samples;
                shannon -= p * std::log2(p);
                likeliest = std::max(likeliest, p);
                outcomes += 1;
            }
        }
        shannon += (outcomes - 1) / (2 * samples * std::log(2.0));
        return Shortfall{uniform - shannon, uniform + std::log2(likeliest)};
    };
    const double one = std::log2(c.count);
    const double inLower = static_cast<double>(c.count / 2) / c.count;
    return {{shortfall(first, one), shortfall(pairs, one + std::log2(c.count - 1))},
            shortfall(sets, one + std::log2(c.count - 1) - 1).minEntropy,
            {std::abs(lower[0] / samples - inLower), std::abs(lower[1] / samples - inLower)}};
}

class ShuffleMargin : public testing::TestWithParam<MarginCase> {};

// With 1e6 samples the Shannon estimate is good to about 2e-5 bits here, the likeliest outcome seen
// overstates the true one by at most a few hundredths of a bit, and a lean is measured to within
// 0.0025 (five standard errors); the margins are two to three times the shortfalls measured with far
// larger samples.
TEST_P(ShuffleMargin, CoversWhatTheFirstEntriesFallShort) {
    const MarginCase& c = GetParam();
    const Shortfalls shortfalls = measure(c, 1000000);
    for (const int entries : {1, 2}) {
        const Shortfall& shortfall = shortfalls.prefix[static_cast<std::size_t>(entries - 1)];
        EXPECT_LT(shortfall.shannon, shuffleShannonMargin(c.count, entries)) << entries << " entries";
        EXPECT_LT(shortfall.minEntropy, shuffleMinEntropyMargin(c.count, entries)) << entries << " entries";
    }
    EXPECT_LT(shortfalls.prefix[0].minEntropy, shuffleSetMinEntropyMargin(c.count, 1));
    EXPECT_LT(shortfalls.setOfTwoMinEntropy, shuffleSetMinEntropyMargin(c.count, 2));
    if (c.count <= 12) {
        // Larger counts lean less than a sample of this size resolves.
        for (const double lean : shortfalls.lean) {
            EXPECT_LT(lean + 0.0025, shuffleEntryLean(c.count));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ShuffleMargin,
                         testing::Values(MarginCase{"Password8", true, 8}, MarginCase{"Password12", true, 12},
                                         MarginCase{"Password20", true, 20}, MarginCase{"Phrase8", false, 8},
                                         MarginCase{"Phrase12", false, 12},
                                         MarginCase{"Phrase20", false, 20}),
                         [](const testing::TestParamInfo<MarginCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ShuffleMargin, IsNothingWhereTheLawIsExact) {
    for (int count = 1; count <= kExactShuffleCount; ++count) {
        EXPECT_EQ(shuffleShannonMargin(count, count), 0);
        EXPECT_EQ(shuffleMinEntropyMargin(count, count), 0);
        EXPECT_EQ(shuffleSetMinEntropyMargin(count, count), 0);
        EXPECT_EQ(shuffleEntryLean(count), 0);
    }
}
} // namespace

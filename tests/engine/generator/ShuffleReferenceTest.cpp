// The shuffle as the generator makes it, in integers, against the routine's own arithmetic in doubles,
// written out here as it reads: the same orders for the same key stream, over the shipped tables'
// sizes and a few small ones, in both modes, from several seeds and across reseeds.
#include "engine/Floor.h"
#include "engine/generator/RandomDraws.h"
#include "engine/random/SodiumRandom.h"
#include "support/GeneratorFixture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace {
constexpr double kClockValue = 46000.5; // FixedClock's, which the generator reseeds from

// Shuffle_Numbers(count) in doubles, one draw at a time: the step table, then five passes.
std::vector<std::int32_t> referenceShuffle(RandomSource& random, bool passwordMode, std::int32_t count) {
    random.reseed(kClockValue);
    const std::int64_t a = count < 1 ? 1 : count;
    const auto mod = [](std::int64_t x, std::int64_t m) { return x % m; };
    std::vector<std::int64_t> list(static_cast<std::size_t>(a) + 1);
    std::vector<std::int64_t> steps(static_cast<std::size_t>(a) + 1);
    for (std::int64_t i = 1; i <= a; ++i) {
        const double r = random.next();
        const auto at = static_cast<std::size_t>(i);
        if (passwordMode) {
            const std::int64_t s = mod(floorToInt(r * static_cast<double>(a - 2) + 2), a);
            steps[at] = s < 2 ? 2 : s;
            list[at] = i + 1;
        } else {
            const std::int64_t s = mod(floorToInt(r * static_cast<double>(a - 1) + 1), a);
            steps[at] = s == 0 ? 1 : s;
            list[at] = i;
        }
    }
    std::int64_t b = 1;
    for (int pass = 1; pass <= 5; ++pass) {
        for (std::int64_t j = 1; j <= a; ++j) {
            const double r = random.next();
            const std::int64_t c = a >= 3 ? floorToInt(r * static_cast<double>(a - 2) + 2) : 1;
            b = mod(b + list[static_cast<std::size_t>(j)] + steps[static_cast<std::size_t>(c)], a);
            if (b == 0) {
                b = 1;
            }
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(b)]);
        }
    }
    return {list.begin() + 1, list.end()};
}

struct SizeCase {
    const char* name;
    std::int32_t count;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class ShuffleAgainstDoubles : public testing::TestWithParam<SizeCase> {};

TEST_P(ShuffleAgainstDoubles, GivesTheSameOrders) {
    const std::int32_t count = GetParam().count;
    for (const bool passwordMode : {false, true}) {
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            SodiumRandom ours = SodiumRandom::fromSeed(seed);
            SodiumRandom theirs = SodiumRandom::fromSeed(seed);
            Draws d(ours, DrawRules{passwordMode, CaseStyle::Lower, {}});
            // Each shuffle reseeds: the second and third start from keys the first ones left.
            for (int shuffle = 1; shuffle <= 3; ++shuffle) {
                const std::span<const std::int32_t> order = d.shuffle(count);
                const std::vector<std::int32_t> expected = referenceShuffle(theirs, passwordMode, count);
                ASSERT_EQ(std::vector<std::int32_t>(order.begin(), order.end()), expected)
                    << (passwordMode ? "password" : "passphrase") << " mode, seed " << seed << ", shuffle "
                    << shuffle;
            }
        }
    }
}

// The small lists, and the shipped word tables' sizes (the largest three of them).
INSTANTIATE_TEST_SUITE_P(Sizes, ShuffleAgainstDoubles,
                         testing::Values(SizeCase{"One", 1}, SizeCase{"Two", 2}, SizeCase{"Three", 3},
                                         SizeCase{"Seven", 7}, SizeCase{"Eight", 8},
                                         SizeCase{"ThreeLetterTable", 472}, SizeCase{"FiveLetterTable", 3422},
                                         SizeCase{"AllTables", 24181}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// What a double a scripted source gives stands for as a 32-bit draw: the value it names, at the ends
// of the range and in the middle of a value's share.
TEST(DrawBits, ScaleAsTheDoublesDo) {
    for (const std::uint32_t m : {1u, 2u, 9u, 123u, 127u, 20999u, 2097151u}) {
        for (std::uint32_t v = 0; v < m; v += 1 + m / 64) {
            const double middle = (v + 0.5) / m;
            EXPECT_EQ(scaleDraw(drawBits(middle), m), static_cast<std::uint32_t>(floorToInt(middle * m)))
                << v << " of " << m;
        }
        EXPECT_EQ(scaleDraw(drawBits(0.0), m), 0u) << m;
        EXPECT_EQ(scaleDraw(drawBits(0.9999999), m), m - 1) << m;
        EXPECT_EQ(scaleDraw(drawBits(1.0), m), m - 1) << m;
    }
    EXPECT_EQ(drawBits(-0.5), 0u);
    EXPECT_EQ(drawBits(0.25), 0x40000000u);
}
} // namespace

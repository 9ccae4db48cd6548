// The strength figure of a range of word lengths against the truth where the pool shuffle is too
// large for the figure's exact law: the exact law of which table each slot draws from at a pool of 8
// (made by make_shuffle_law --slot-tables), and the real routine sampled beyond. The figure averages
// the words over those tables, so the shuffle's small lean costs it entropy at first order; it must
// stay a lower bound all the same.
//
// The truth here takes the tables' reads as uniform and the raised letters as the figure bounds them
// for a given layout; both have bounds and tests of their own.
#include "engine/generator/CharacterDraws.h"
#include "engine/generator/RandomDraws.h"
#include "engine/random/SodiumRandom.h"
#include "engine/strength/EntropyMath.h"
#include "engine/strength/MixedCaseLaw.h"
#include "engine/strength/ShuffleLaw.h"
#include "engine/strength/Strength.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {
// The shipped database's word counts, Char_3 to Char_8.
const WordTableSizes kShipped{{472, 1844, 3422, 5244, 6692, 6507}};

// Exact laws of the tables of the first `words` slots, for a pool of words * tables = 8; the first
// slot's table is the lowest digit of the index in base `tables` (make_shuffle_law --slot-tables).
constexpr double kFourWordsOfTwoTables[] = {
    0x1.dd443083bbee3p-7, 0x1.ce9ac3eb9fffbp-5, 0x1.dbdaa2bab000fp-5, 0x1.5aebc93f8e714p-4,
    0x1.db9993d4851c3p-5, 0x1.58bbea93d669fp-4, 0x1.65272a86e07fbp-4, 0x1.ccc13bd6e3e67p-5,
    0x1.dc682c6f37cafp-5, 0x1.59cdbaf58f82ap-4, 0x1.634648631f751p-4, 0x1.cb1f69cd55c8fp-5,
    0x1.6526d024a415cp-4, 0x1.caece92b2c184p-5, 0x1.dadfe7af839fep-5, 0x1.c9dbcb1ba7504p-7,
};
constexpr double kTwoWordsOfFourTables[] = {
    0x1.2e924d6cbaba8p-5, 0x1.24db1bf1738f2p-4, 0x1.2366960d7e835p-4, 0x1.1db699dc22882p-4,
    0x1.2f0eb6305e6dfp-4, 0x1.233a7afd95565p-5, 0x1.23338e9e2137dp-4, 0x1.1afcbd8d09b59p-4,
    0x1.2d937ffefa361p-4, 0x1.241a89f855af5p-4, 0x1.22c63fe7bb6d1p-5, 0x1.1c317cde82a93p-4,
    0x1.2f20a6d5b7fc5p-4, 0x1.22fc075211e4fp-4, 0x1.245d0ddfb202fp-4, 0x1.1c4bd5861bap-5,
};

// A phrase of a range of lengths as the figure splits it: the group's slot and which table each slot
// draws from, with their probability.
using SlotTables = std::map<std::pair<int, std::vector<int>>, double>;

struct Truth {
    Bits bits;
    double shannonError = 0; // the standard error of a sampled Shannon figure
};

// The figures of a phrase whose group slots and tables have this law: counts of `samples` draws, or
// exact probabilities when `samples` is 0.
Truth truthOf(const Settings& settings, const SlotTables& law, double samples) {
    const int n = settings.words;
    const bool group = settings.phraseSpecial != SpecialOption::AlphabeticOnly;
    const int longest = settings.maxWordLength != 0 ? settings.maxWordLength : settings.minWordLength;
    const int groupLength = group ? longest : 0;
    double total = 0;
    for (const auto& entry : law) {
        total += entry.second;
    }
    // What the shown words, and their raised letters, add given the layout.
    const auto layoutBits = [&](int groupSlot, const std::vector<int>& tables) {
        Bits bits;
        std::vector<int> fromTable(6);
        std::int64_t letters = 0;
        for (int s = 1; s <= n; ++s) {
            if (s != groupSlot) {
                const int t = tables[static_cast<std::size_t>(s - 1)];
                const double size = static_cast<double>(kShipped.of(settings.minWordLength + t));
                bits += uniformBits(std::log2(size - fromTable[static_cast<std::size_t>(t)]++));
                letters += settings.minWordLength + t;
            }
        }
        if (settings.caseStyle == CaseStyle::Mixed) {
            const MixedCaseDraw draw = mixedCaseDraw(letters + groupLength + n - 1);
            const std::int64_t raisable = letters - (groupSlot == n ? 0 : 1);
            const auto entries =
                static_cast<int>(std::min({draw.raised, draw.count - draw.raised, raisable}));
            const Bits raised = raisedLettersBits(draw.count, draw.raised, raisable);
            const auto count = static_cast<int>(draw.count);
            bits += Bits{raised.shannon - shuffleShannonMargin(count, entries),
                         raised.minEntropy - shuffleSetMinEntropyMargin(count, entries)};
        }
        return bits;
    };
    // What the phrase shows: the group's slot and the tables of the other slots.
    std::map<std::pair<int, std::vector<int>>, std::pair<double, Bits>> shown;
    double meanAdded = 0;
    double meanAddedSquare = 0;
    for (const auto& [layout, weight] : law) {
        if (weight == 0) {
            continue;
        }
        const auto& [groupSlot, tables] = layout;
        std::vector<int> visible;
        for (int s = 1; s <= n; ++s) {
            visible.push_back(s == groupSlot ? -1 : tables[static_cast<std::size_t>(s - 1)]);
        }
        const Bits added = layoutBits(groupSlot, tables);
        auto& outcome = shown[{groupSlot, visible}];
        outcome.first += weight / total;
        outcome.second = added;
        meanAdded += weight / total * added.shannon;
        meanAddedSquare += weight / total * added.shannon * added.shannon;
    }
    Truth truth;
    double entropy = 0;
    double entropySquare = 0;
    double likeliest = 0;
    for (const auto& [key, outcome] : shown) {
        const double p = outcome.first;
        entropy -= p * std::log2(p);
        entropySquare += p * std::log2(p) * std::log2(p);
        double upper = p;
        if (samples > 0) {
            // The likeliest outcome's chance, six standard errors lower: a figure that claimed more
            // than the truth passes by chance less than once in a million runs.
            upper = std::max(0.0, p - 6 * std::sqrt(p * (1 - p) / samples));
        }
        likeliest = std::max(likeliest, upper * std::exp2(-outcome.second.minEntropy));
    }
    if (samples > 0) {
        entropy += (static_cast<double>(shown.size()) - 1) / (2 * samples * std::log(2.0));
        truth.shannonError = std::sqrt((entropySquare - entropy * entropy) / samples) +
                             std::sqrt((meanAddedSquare - meanAdded * meanAdded) / samples);
    }
    const Bits characters = groupLength * uniformBits(std::log2(kDigitDraws));
    truth.bits = characters + Bits{entropy + meanAdded, -std::log2(likeliest)};
    return truth;
}

struct RangeRow {
    const char* name;
    const char* settings;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

std::string nameOf(const testing::TestParamInfo<RangeRow>& info) {
    return info.param.name;
}

// The group's slot is the first entry of Shuffle_Numbers(words), exact for the few words here.
class ExactPoolOfEight : public testing::TestWithParam<RangeRow> {};

TEST_P(ExactPoolOfEight, FigureIsNoMoreThanTheTruth) {
    const Settings settings = *parseSettings(GetParam().settings);
    const int n = settings.words;
    const int tables = settings.maxWordLength - settings.minWordLength + 1;
    ASSERT_EQ(n * tables, 8);
    const std::span<const double> sequences = n == 4 ? std::span<const double>(kFourWordsOfTwoTables)
                                                     : std::span<const double>(kTwoWordsOfFourTables);
    const ShuffleLaw slotLaw(false, n);
    SlotTables law;
    for (std::size_t code = 0; code < sequences.size(); ++code) {
        std::vector<int> tablesOfSlots;
        for (std::size_t rest = code, s = 0; s < static_cast<std::size_t>(n); ++s, rest /= tables) {
            tablesOfSlots.push_back(static_cast<int>(rest % static_cast<std::size_t>(tables)));
        }
        if (settings.phraseSpecial == SpecialOption::AlphabeticOnly) {
            law[{0, tablesOfSlots}] += sequences[code];
            continue;
        }
        for (int slot = 1; slot <= n; ++slot) {
            law[{slot, tablesOfSlots}] += sequences[code] * slotLaw.prefixSet(1u << (slot - 1));
        }
    }
    const Bits truth = truthOf(settings, law, 0).bits;
    const Bits figure = strengthOf(settings, kShipped);
    EXPECT_LE(figure.shannon, truth.shannon);
    EXPECT_LE(figure.minEntropy, truth.minEntropy);
    // A bound, not a guess far below.
    EXPECT_GT(figure.shannon, truth.shannon - 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRange, ExactPoolOfEight,
    testing::Values(
        RangeRow{"FourOfThreeToFour", "passphrase words=4 word-length=3-4"},
        RangeRow{"FourOfFourToFive", "passphrase words=4 word-length=4-5"},
        RangeRow{"FourOfFiveToSix", "passphrase words=4 word-length=5-6"},
        RangeRow{"FourOfSixToSeven", "passphrase words=4 word-length=6-7"},
        RangeRow{"FourOfSevenToEight", "passphrase words=4 word-length=7-8"},
        RangeRow{"TwoOfThreeToSix", "passphrase words=2 word-length=3-6"},
        RangeRow{"TwoOfFourToSeven", "passphrase words=2 word-length=4-7"},
        RangeRow{"TwoOfFiveToEight", "passphrase words=2 word-length=5-8"},
        RangeRow{"FourOfThreeToFourWithGroup", "passphrase words=4 word-length=3-4 group=2"},
        RangeRow{"FourOfSevenToEightWithGroup", "passphrase words=4 word-length=7-8 group=2"},
        RangeRow{"TwoOfThreeToSixWithGroup", "passphrase words=2 word-length=3-6 group=2"},
        RangeRow{"TwoOfFiveToEightWithGroup", "passphrase words=2 word-length=5-8 group=2"},
        RangeRow{"FourOfThreeToFourMixed", "passphrase words=4 word-length=3-4 case=mixed"},
        RangeRow{"FourOfSixToSevenMixedWithGroup", "passphrase words=4 word-length=6-7 group=2 case=mixed"},
        RangeRow{"TwoOfThreeToSixMixedWithGroup", "passphrase words=2 word-length=3-6 group=2 case=mixed"}),
    nameOf);

// The laws above are the real routine's: 10^6 shuffles of 8 fall within six standard errors of each.
TEST(ExactPoolOfEight, LawsAreTheRoutines) {
    SodiumRandom random = SodiumRandom::fromSeed(4088);
    FixedClock clock;
    RandomDraws draws(random, clock);
    draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
    constexpr int kSamples = 1000000;
    std::vector<double> fourOfTwo(std::size(kFourWordsOfTwoTables));
    std::vector<double> twoOfFour(std::size(kTwoWordsOfFourTables));
    for (int i = 0; i < kSamples; ++i) {
        const std::span<const std::int32_t> order = draws.Shuffle_Numbers(8).values();
        std::size_t four = 0;
        for (std::size_t s = 4; s-- > 0;) {
            four = four * 2 + static_cast<std::size_t>((order[s] - 1) / 4);
        }
        fourOfTwo[four] += 1;
        twoOfFour[static_cast<std::size_t>((order[1] - 1) / 2 * 4 + (order[0] - 1) / 2)] += 1;
    }
    const auto agree = [&](std::span<const double> law, const std::vector<double>& counts) {
        for (std::size_t code = 0; code < law.size(); ++code) {
            const double error = std::sqrt(law[code] * (1 - law[code]) / kSamples);
            EXPECT_NEAR(counts[code] / kSamples, law[code], 6 * error) << "sequence " << code;
        }
    };
    agree(kFourWordsOfTwoTables, fourOfTwo);
    agree(kTwoWordsOfFourTables, twoOfFour);
}

// Larger pools: the group's slot and the pool order from the real routine, seeded; and one length
// with a group slot of many words, whose lean moves the raised letters as a pool's does.
class SampledPool : public testing::TestWithParam<RangeRow> {};

TEST_P(SampledPool, FigureIsNoMoreThanTheTruth) {
    const Settings settings = *parseSettings(GetParam().settings);
    const int n = settings.words;
    const bool range = settings.maxWordLength != 0;
    const int pool = range ? n * (settings.maxWordLength - settings.minWordLength + 1) : 0;
    const bool group = settings.phraseSpecial != SpecialOption::AlphabeticOnly;
    constexpr int kSamples = 2000000;
    SodiumRandom random = SodiumRandom::fromSeed(static_cast<std::uint64_t>(4100 + 16 * pool + n));
    FixedClock clock;
    RandomDraws draws(random, clock);
    draws.useRules(DrawRules{false, CaseStyle::Lower, {}});
    SlotTables law;
    std::vector<int> tables(static_cast<std::size_t>(n));
    for (int i = 0; i < kSamples; ++i) {
        const int slot = group ? draws.Shuffle_Numbers(n)[1] : 0;
        if (range) {
            const std::span<const std::int32_t> order = draws.Shuffle_Numbers(pool).values();
            for (int s = 0; s < n; ++s) {
                tables[static_cast<std::size_t>(s)] = (order[static_cast<std::size_t>(s)] - 1) / n;
            }
        }
        law[{slot, tables}] += 1;
    }
    const Truth truth = truthOf(settings, law, kSamples);
    const Bits figure = strengthOf(settings, kShipped);
    // Five standard errors: a correct figure fails this less than once in a million runs.
    EXPECT_LE(figure.shannon, truth.bits.shannon + 5 * truth.shannonError);
    EXPECT_LE(figure.minEntropy, truth.bits.minEntropy);
    EXPECT_GT(figure.shannon, truth.bits.shannon - 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    LargerPools, SampledPool,
    testing::Values(
        RangeRow{"ThreeOfThreeToFive", "passphrase words=3 word-length=3-5"},
        RangeRow{"TwoOfThreeToSeven", "passphrase words=2 word-length=3-7"},
        RangeRow{"TwoOfThreeToEightWithGroup", "passphrase words=2 word-length=3-8 group=2"},
        RangeRow{"FiveOfThreeToFourMixed", "passphrase words=5 word-length=3-4 case=mixed"},
        RangeRow{"ThreeOfThreeToEightMixedWithGroup",
                 "passphrase words=3 word-length=3-8 group=2 case=mixed"},
        RangeRow{"EightOfThreeToFourMixedWithGroup", "passphrase words=8 word-length=3-4 group=2 case=mixed"},
        RangeRow{"NineOfFiveMixedWithGroup", "passphrase words=9 word-length=5 group=2 case=mixed"}),
    nameOf);
} // namespace

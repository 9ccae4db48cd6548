// Worked values of the strength figure, each from its closed form: the draw weights the generator
// really has, the positions its shuffle can give, and the words of the shipped database's table sizes.
#include "engine/strength/PassphraseStrength.h"
#include "engine/strength/ShuffleLaw.h"
#include "engine/strength/Strength.h"

#include "support/OmittableCharacters.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace {
// The shipped database's word counts, Char_3 to Char_8.
const WordTableSizes kShipped{{472, 1844, 3422, 5244, 6692, 6507}};

// A folded letter: 'a'-'g' weigh 5, 'h'-'o' 3, 'p'-'z' 4, of 103.
const double kLetter = std::log2(103) - (7 * 5 * std::log2(5) + 8 * 3 * std::log2(3) + 11 * 4 * 2.0) / 103;
const double kLetterMin = std::log2(103 / 5.0);
// A digit: '0' to '8'.
const double kDigit = std::log2(9);
// A special character: the 20 of codes 33 to 65 weigh 2, the other 9 weigh 1, of 49.
const double kSpecial = std::log2(49) - 40 / 49.0;
const double kSpecialMin = std::log2(49 / 2.0);
// A digit or special character: the 10 digits weigh 2 as well, of 69.
const double kDigitOrSpecial = std::log2(69) - 60 / 69.0;
const double kDigitOrSpecialMin = std::log2(69 / 2.0);

struct WorkedValue {
    const char* name;
    const char* settings;
    bool omitAll;
    double shannon;
    double minEntropy;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class WorkedValues : public testing::TestWithParam<WorkedValue> {};

TEST_P(WorkedValues, AreTheClosedForm) {
    const WorkedValue& v = GetParam();
    Settings settings = *parseSettings(v.settings);
    if (v.omitAll) {
        settings.omit = kSpecials;
    }
    const Bits figure = strengthOf(settings, kShipped);
    EXPECT_NEAR(figure.shannon, v.shannon, 1e-9);
    EXPECT_NEAR(figure.minEntropy, v.minEntropy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, WorkedValues,
    testing::Values(
        WorkedValue{"EightLowercaseLetters", "passwords", false, 8 * kLetter, 8 * kLetterMin},
        // 19 of 20 letters converted: the converted positions are all but the first, so they add nothing.
        WorkedValue{"NineteenDigits", "passwords length=20 special=2 convert=19", false,
                    kLetter + 19 * kDigit, kLetterMin + 19 * kDigit},
        WorkedValue{"NineteenSpecials", "passwords length=20 special=3 convert=19", false,
                    kLetter + 19 * kSpecial, kLetterMin + 19 * kSpecialMin},
        WorkedValue{"NineteenDigitsOrSpecials", "passwords length=20 special=4 convert=19", false,
                    kLetter + 19 * kDigitOrSpecial, kLetterMin + 19 * kDigitOrSpecialMin},
        // The largest batch: each password's one letter is its first, and the first password's first
        // letter is never raised.
        WorkedValue{"LargestBatch", "passwords count=1000 length=20 special=4 convert=19 case=mixed", false,
                    kLetter + 19 * kDigitOrSpecial, kLetterMin + 19 * kDigitOrSpecialMin},
        // Every special omitted: nothing to convert to, or digits instead.
        WorkedValue{"AllOmittedDigits", "passwords length=20 special=2 convert=19", true,
                    kLetter + 19 * kDigit, kLetterMin + 19 * kDigit},
        WorkedValue{"AllOmittedSpecials", "passwords length=20 special=3 convert=19", true, 20 * kLetter,
                    20 * kLetterMin},
        WorkedValue{"AllOmittedDigitsOrSpecials", "passwords length=20 special=4 convert=19", true,
                    kLetter + 19 * kDigit, kLetterMin + 19 * kDigit},
        // Shuffle_Numbers(3) always gives [3, 4, 2]: one converted letter of four is always the third.
        WorkedValue{"OneOfFourConverted", "passwords length=4 special=2 convert=1", false,
                    3 * kLetter + kDigit, 3 * kLetterMin + kDigit},
        // Upper and proper case fold the letters as lower case does.
        WorkedValue{"UpperCase", "passwords length=12 case=upper", false, 12 * kLetter, 12 * kLetterMin},
        WorkedValue{"ProperCase", "passwords count=50 length=12 case=proper", false, 12 * kLetter,
                    12 * kLetterMin}),
    [](const testing::TestParamInfo<WorkedValue>& info) { return std::string(info.param.name); });

double log2Falling(double n, int k) {
    double sum = 0;
    for (int i = 0; i < k; ++i) {
        sum += std::log2(n - i);
    }
    return sum;
}

double binomial(int n, int k) {
    return k < 0 || k > n ? 0 : std::exp2(log2Falling(n, k) - log2Falling(k, k));
}

// The default passphrase: five different words from the 3422 of five letters. The read's first five
// entries are taken as uniform, less a margin of under 1e-6 bits at this count.
TEST(WorkedPhrases, DefaultIsFiveDifferentWords) {
    const Bits figure = strengthOf(*parseSettings("passphrase"), kShipped);
    EXPECT_LE(figure.shannon, log2Falling(3422, 5));
    EXPECT_GT(figure.shannon, log2Falling(3422, 5) - 1e-6);
}

// Fourteen words of 3 to 8 letters with a group of eight digits or special characters: the group's slot
// (1 of 14), which length each of the other 13 slots draws from the pool of 14 words per length, the
// words, and the group. With the shuffles taken as uniform the figure may lie below this by its margins
// only, under two hundredths of a bit here (most of it the pool shuffle's lean, shuffleEntryLean).
TEST(WorkedPhrases, FourteenWordsOfThreeToEightWithTheGroup) {
    const int n = 14;
    const int shown = 13;
    const int pool = 6 * n;
    double expected = std::log2(n) + 8 * kDigitOrSpecial + log2Falling(pool, shown);
    for (int k = 0; k <= shown; ++k) {
        const double p = binomial(n, k) * binomial(pool - n, shown - k) / binomial(pool, shown);
        // The tables alike: which of a length's slots come from it; each table its own words.
        expected -= 6 * p * log2Falling(n, k);
        for (int length = 3; length <= 8; ++length) {
            expected += p * log2Falling(static_cast<double>(kShipped.of(length)), k);
        }
    }
    const Bits figure = strengthOf(*parseSettings("passphrase words=14 word-length=3-8 group=4"), kShipped);
    EXPECT_LE(figure.shannon, expected);
    EXPECT_GT(figure.shannon, expected - 0.02);
    EXPECT_LE(figure.minEntropy, figure.shannon);
}

// One word of 3 to 8 letters: the phrase's word is the one first in the pool after Shuffle_Numbers(6),
// an exact law (pool entry v is the word read from the table of length v + 2); the reads of the
// shipped tables are taken as uniform, less margins of under 1e-4 bits.
TEST(WorkedPhrases, OneWordOfThreeToEight) {
    double expected = 0;
    for (int v = 1; v <= 6; ++v) {
        const double p = ShuffleLaw(false, 6).prefixSet(1u << (v - 1));
        expected += p * (std::log2(static_cast<double>(kShipped.of(v + 2))) - std::log2(p));
    }
    const Bits figure = strengthOf(*parseSettings("passphrase words=1 word-length=3-8"), kShipped);
    EXPECT_LE(figure.shannon, expected);
    EXPECT_GT(figure.shannon, expected - 1e-4);
}

// Two words of 3 or 4 letters: which tables the two slots draw from is the first two entries of
// Shuffle_Numbers(4) over a pool of two words per length, an exact law.
TEST(WorkedPhrases, TwoWordsOfThreeOrFour) {
    std::map<std::pair<int, int>, double> sequences;
    ShuffleLaw(false, 4).forEachOrder([&](std::span<const int> order, double p) {
        sequences[{(order[0] - 1) / 2, (order[1] - 1) / 2}] += p;
    });
    double expected = 0;
    for (const auto& [tables, p] : sequences) {
        const double w3 = static_cast<double>(kShipped.of(3));
        const double w4 = static_cast<double>(kShipped.of(4));
        const int threes = (tables.first == 0) + (tables.second == 0);
        const double words = threes == 2   ? log2Falling(w3, 2)
                             : threes == 1 ? std::log2(w3) + std::log2(w4)
                                           : log2Falling(w4, 2);
        expected += p * (words - std::log2(p));
    }
    const Bits figure = strengthOf(*parseSettings("passphrase words=2 word-length=3-4"), kShipped);
    EXPECT_LE(figure.shannon, expected);
    EXPECT_GT(figure.shannon, expected - 1e-4);
}

struct RangeCase {
    const char* name;
    const char* settings;
};

class RangeSumsAgree : public testing::TestWithParam<RangeCase> {};

// The two ways of summing a range's layouts give the same Shannon entropy; grouping by letter count
// bounds the min-entropy part by part, so it may only be lower.
TEST_P(RangeSumsAgree, OnShannonEntropy) {
    const Settings settings = *parseSettings(GetParam().settings);
    const Bits each = passphraseStrength(settings, kShipped, RangeSums::EachLayout);
    const Bits grouped = passphraseStrength(settings, kShipped, RangeSums::ByLetterCount);
    EXPECT_NEAR(grouped.shannon, each.shannon, 1e-9);
    EXPECT_LE(grouped.minEntropy, each.minEntropy + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    ThreeWordsOrMore, RangeSumsAgree,
    testing::Values(RangeCase{"ThreeOfSixLengthsMixed", "passphrase words=3 word-length=3-8 case=mixed"},
                    RangeCase{"FourOfThreeLengthsMixed", "passphrase words=4 word-length=4-6 case=mixed"},
                    RangeCase{"FourWithGroupMixed", "passphrase words=5 word-length=3-5 group=2 case=mixed"},
                    RangeCase{"ThreeShownWithGroup", "passphrase words=4 word-length=3-8 group=4"}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// The run fails for want of words, and shows no passphrase.
TEST(StrengthOf, IsNothingWhenATableIsTooSmall) {
    const WordTableSizes sizes{{3, 0, 3422, 0, 0, 0}};
    EXPECT_EQ(strengthOf(*parseSettings("passphrase words=4 word-length=3"), sizes).shannon, 0);
    EXPECT_EQ(strengthOf(*parseSettings("passphrase words=1 word-length=3-4"), sizes).shannon, 0);
    EXPECT_GT(strengthOf(*parseSettings("passphrase words=2 word-length=3"), sizes).shannon, 0);
}

// Every length the command line takes goes through the figure: finite, positive, and more for a longer
// password of the same settings.
struct LengthsCase {
    const char* name;
    const char* settings;
    // Converts every letter but the first, at every length; otherwise the settings' count.
    bool convertAllButFirst;
};

class EveryLength : public testing::TestWithParam<LengthsCase> {};

TEST_P(EveryLength, FigureIsFinitePositiveAndGrowsWithTheLength) {
    const LengthsCase& c = GetParam();
    Settings settings = *parseSettings(c.settings, nullptr, kCommandLineLimits);
    Bits shorter{0, 0};
    for (int length = kMinPasswordLength; length <= kCommandLineLimits.maxPasswordLength; ++length) {
        settings.passwordLength = length;
        if (c.convertAllButFirst) {
            settings.lettersToConvert = length - 1;
        }
        const Bits figure = strengthOf(settings, {});
        ASSERT_TRUE(std::isfinite(figure.shannon) && std::isfinite(figure.minEntropy)) << length;
        EXPECT_GT(figure.shannon, shorter.shannon) << length;
        EXPECT_GT(figure.minEntropy, shorter.minEntropy) << length;
        EXPECT_LE(figure.minEntropy, figure.shannon + 1e-9) << length;
        shorter = figure;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, EveryLength,
    testing::Values(LengthsCase{"Lowercase", "passwords", false},
                    LengthsCase{"UpperWithTwoSpecials", "passwords special=3 convert=2 case=upper", false},
                    LengthsCase{"AllButTheFirstMixed", "passwords special=4 case=proper", true},
                    LengthsCase{"MixedCaseAlone", "passwords case=mixed", false},
                    LengthsCase{"MixedCaseInTheWindowsBatch",
                                "passwords count=1000 case=mixed special=2 convert=1", false},
                    LengthsCase{"MixedCaseAllButTheFirstDigits", "passwords count=834 case=mixed special=2",
                                true}),
    [](const testing::TestParamInfo<LengthsCase>& info) { return info.param.name; });
} // namespace

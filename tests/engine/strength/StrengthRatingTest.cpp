// How the strength figure is shown: rounded down to a tenth, and its rating band; and which of the two
// figures the rating follows, the min-entropy, since the bands count the guesses of an attacker who tries
// the likeliest outcomes first.
#include "engine/strength/StrengthRating.h"
#include "engine/strength/Strength.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The shipped database's word counts, Char_3 to Char_8.
const WordTableSizes kShipped{{472, 1844, 3422, 5244, 6692, 6507}};

struct Shown {
    const char* name;
    double bits;
    const char* text;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class StrengthText : public testing::TestWithParam<Shown> {};

TEST_P(StrengthText, RoundsDownAndRates) {
    EXPECT_EQ(strengthText(GetParam().bits), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bands, StrengthText,
                         testing::Values(Shown{"Nothing", 0, "0.0 bits (weak)"},
                                         Shown{"EightLetters", 37.3905, "37.3 bits (weak)"},
                                         Shown{"JustUnderFair", 39.999, "39.9 bits (weak)"},
                                         Shown{"Fair", 40, "40.0 bits (fair)"},
                                         Shown{"JustUnderStrong", 63.99, "63.9 bits (fair)"},
                                         Shown{"Strong", 64, "64.0 bits (strong)"},
                                         Shown{"JustUnderVeryStrong", 99.95, "99.9 bits (strong)"},
                                         Shown{"VeryStrong", 100, "100.0 bits (very strong)"},
                                         Shown{"LargestPhrase", 299.2686, "299.2 bits (very strong)"}),
                         [](const testing::TestParamInfo<Shown>& info) {
                             return std::string(info.param.name);
                         });

// The band a figure falls in, from the bands' bounds: 40, 64 and 100 bits.
StrengthRating bandOf(double bits) {
    const double shown = shownBits(bits);
    return shown < 40    ? StrengthRating::Weak
           : shown < 64  ? StrengthRating::Fair
           : shown < 100 ? StrengthRating::Strong
                         : StrengthRating::VeryStrong;
}

// Settings whose outcomes are uneven enough that the Shannon entropy stands a band above the
// min-entropy: the rating is the min-entropy's. Exact figures have their text; a passphrase's figures
// are lower bounds, and only their bands are held.
struct Uneven {
    const char* name;
    const char* settings;
    StrengthRating rating;
    StrengthRating shannonBand;
    const char* text; // "" for a lower bound
};

class UnevenSettings : public testing::TestWithParam<Uneven> {};

TEST_P(UnevenSettings, AreRatedByTheirMinEntropy) {
    const Uneven& row = GetParam();
    const Settings settings = *parseSettings(row.settings);
    const Bits bits = strengthOf(settings, kShipped);
    EXPECT_EQ(bandOf(bits.shannon), row.shannonBand);
    EXPECT_EQ(rateStrength(bits), row.rating);
    EXPECT_EQ(bandOf(bits.minEntropy), row.rating);
    ASSERT_EQ(strengthIsExact(settings), *row.text != '\0');
    if (strengthIsExact(settings)) {
        EXPECT_EQ(strengthText(bits), row.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bands, UnevenSettings,
    testing::Values(
        // Letters of 'a' to 'g' are drawn 5 in 103 times, of 'h' to 'o' 3 in 103.
        Uneven{"NineLetters", "passwords length=9", StrengthRating::Weak, StrengthRating::Fair,
               "39.2 bits (weak)"},
        Uneven{"FourteenLetters", "passwords length=14", StrengthRating::Fair, StrengthRating::Strong,
               "61.1 bits (fair)"},
        Uneven{"TwoSpecialCharacters", "passwords length=8 special=3 convert=2", StrengthRating::Weak,
               StrengthRating::Fair, "39.6 bits (weak)"},
        Uneven{"MixedCaseAndTwoConverted", "passwords length=7 case=mixed special=4 convert=2",
               StrengthRating::Weak, StrengthRating::Fair, "39.2 bits (weak)"},
        // The short words come from the smaller tables.
        Uneven{"ThreeWordsOfThreeToSeven", "passphrase words=3 word-length=3-7", StrengthRating::Weak,
               StrengthRating::Fair, ""},
        Uneven{"FiveWordsOfThreeToSeven", "passphrase words=5 word-length=3-7", StrengthRating::Fair,
               StrengthRating::Strong, ""}),
    [](const testing::TestParamInfo<Uneven>& info) { return std::string(info.param.name); });

// Every password and passphrase setting the window offers, in every case style, at a few quantities.
std::vector<Settings> sweep() {
    std::vector<Settings> all;
    for (const CaseStyle style : {CaseStyle::Lower, CaseStyle::Upper, CaseStyle::Proper, CaseStyle::Mixed}) {
        for (int option = 0; option < 4; ++option) {
            Settings s;
            s.caseStyle = style;
            s.passwordSpecial = static_cast<SpecialOption>(option);
            for (const int quantity : {1, 2, 3, 10, 1000}) {
                for (int length = kMinPasswordLength; length <= kWindowLimits.maxPasswordLength; ++length) {
                    for (int convert = option == 0 ? 0 : 1; convert < (option == 0 ? 1 : length); ++convert) {
                        s.quantity = quantity;
                        s.passwordLength = length;
                        s.lettersToConvert = convert;
                        all.push_back(s);
                    }
                }
            }
            s = Settings{};
            s.product = Product::Passphrase;
            s.caseStyle = style;
            s.phraseSpecial = static_cast<SpecialOption>(option);
            for (int words = kMinWords; words <= kMaxWords; ++words) {
                for (int shortest = kMinWordLength; shortest <= kMaxWordLength; ++shortest) {
                    for (int longest = shortest; longest <= kMaxWordLength; ++longest) {
                        s.words = words;
                        s.minWordLength = shortest;
                        s.maxWordLength = longest == shortest ? 0 : longest;
                        all.push_back(s);
                    }
                }
            }
        }
    }
    return all;
}

TEST(Rating, NeverStandsAboveTheMinEntropysBand) {
    int uneven = 0;
    for (const Settings& settings : sweep()) {
        const Bits bits = strengthOf(settings, kShipped);
        EXPECT_LE(rateStrength(bits), bandOf(bits.minEntropy)) << toText(settings);
        uneven += bandOf(bits.shannon) > bandOf(bits.minEntropy);
    }
    // The sweep holds settings where the two figures part.
    EXPECT_GT(uneven, 100);
}
} // namespace

// How the strength figure is shown: rounded down to a tenth, and its rating band.
#include "engine/strength/StrengthRating.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace {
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
} // namespace

// What a site's check of its rules accepts: length, allowed characters, runs, and a character of its
// own for each required property.
#include "engine/rules/RulesCheck.h"
#include "support/RowName.h"
#include "support/RulesOf.h"

#include <gtest/gtest.h>

namespace {
using rows::PrintTo;

struct CheckRow {
    const char* name;
    RulesOf rules;
    const char* password;
    bool meets;
};

class RulesCheck : public ::testing::TestWithParam<CheckRow> {};

TEST_P(RulesCheck, AcceptsExactlyWhatTheRulesAllow) {
    const CheckRow& row = GetParam();
    EXPECT_EQ(meetsRules(row.password, row.rules.rules()), row.meets);
}

const RulesOf kUpperDigit{8, 12, 2, {kUpperClass, kDigitClass}, {kLowerClass, charactersOf("-_")}};

INSTANTIATE_TEST_SUITE_P(
    Rows, RulesCheck,
    ::testing::Values(
        CheckRow{"Meets", kUpperDigit, "abCd-e_1", true}, CheckRow{"TooShort", kUpperDigit, "abCd-e1", false},
        CheckRow{"TooLong", kUpperDigit, "abCd-e_1abcde", false},
        CheckRow{"NoDigit", kUpperDigit, "abCd-e_f", false},
        CheckRow{"NoCapital", kUpperDigit, "abcd-e_1", false},
        CheckRow{"CharacterNotAllowed", kUpperDigit, "abCd-e#1", false},
        CheckRow{"RunOfTwoIsAllowed", kUpperDigit, "aaCd-e_1", true},
        CheckRow{"RunOfThreeIsNot", kUpperDigit, "aaaCd-e_1", false},
        CheckRow{"RunAtTheEnd", kUpperDigit, "aBcd-111", false},
        // Two required digits need two digits; one character serves one property only.
        CheckRow{"TwoDigitsFromOne", RulesOf{{}, {}, {}, {kDigitClass, kDigitClass}, {kLowerClass}}, "abc1",
                 false},
        CheckRow{"TwoDigitsFromTwo", RulesOf{{}, {}, {}, {kDigitClass, kDigitClass}, {kLowerClass}}, "ab1c2",
                 true},
        // `-` can serve either class, `!` only the second: a matching gives `-` to the first.
        CheckRow{"MatchingNotGreedy", RulesOf{{}, {}, {}, {charactersOf("-_"), kSpecialClass}, {kLowerClass}},
                 "a-!", true},
        CheckRow{"OneCharacterTwoClasses",
                 RulesOf{{}, {}, {}, {charactersOf("-_"), kSpecialClass}, {kLowerClass}}, "ab-", false},
        CheckRow{"NoRulesAllowPrintable", RulesOf{}, "a b~\"", true},
        CheckRow{"NoRulesRefuseOutsideAscii", RulesOf{}, "ab\xc3\xa9", false}));
} // namespace

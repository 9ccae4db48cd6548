// The text form of a site's password rules: what it reads, how it writes it back, what it refuses.
#include "engine/rules/PasswordRulesText.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {
using rows::PrintTo;

CharacterClass charactersOf(std::string_view text) {
    CharacterClass result;
    for (const char c : text) {
        result.set(static_cast<unsigned char>(c));
    }
    return result;
}

CharacterClass between(char first, char last) {
    CharacterClass result;
    for (int c = first; c <= last; ++c) {
        result.set(static_cast<std::size_t>(c));
    }
    return result;
}

TEST(NamedClasses, SpecialIsEveryPrintableCharacterButLettersAndDigits) {
    const CharacterClass special = specialCharacters();
    for (int c = ' '; c <= '~'; ++c) {
        EXPECT_EQ(special.test(static_cast<std::size_t>(c)), std::isalnum(c) == 0) << static_cast<char>(c);
    }
    EXPECT_EQ(special.count(), 33U);
    EXPECT_EQ(printableCharacters(), between(' ', '~'));
}

TEST(ReadRules, GivesEachPropertyItsValue) {
    const std::optional<PasswordRules> rules = readPasswordRules(
        "minlength: 8; maxlength: 20; max-consecutive: 2; required: upper; required: digit; allowed: "
        "lower, [-_&#@];");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->minLength, 8);
    EXPECT_EQ(rules->maxLength, 20);
    EXPECT_EQ(rules->maxConsecutive, 2);
    EXPECT_EQ(rules->required, (std::vector{between('A', 'Z'), between('0', '9')}));
    EXPECT_EQ(rules->allowed,
              between('A', 'Z') | between('0', '9') | between('a', 'z') | charactersOf("-_&#@"));
}

TEST(ReadRules, GivesNoNumberThatIsNotThere) {
    const std::optional<PasswordRules> rules = readPasswordRules("required: digit, [!]");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->minLength, std::nullopt);
    EXPECT_EQ(rules->maxLength, std::nullopt);
    EXPECT_EQ(rules->maxConsecutive, std::nullopt);
    EXPECT_EQ(rules->required, std::vector{between('0', '9') | charactersOf("!")});
    EXPECT_EQ(rules->allowed, between('0', '9') | charactersOf("!"));
}

struct ReadCase {
    const char* name;
    std::string_view text;
    const char* printed;
};

class RulesText : public testing::TestWithParam<ReadCase> {};

TEST_P(RulesText, ReadsAndWritesTheSameRules) {
    const ReadCase& c = GetParam();
    std::string error;
    const std::optional<PasswordRules> rules = readPasswordRules(c.text, &error);
    ASSERT_TRUE(rules) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(passwordRulesText(*rules), c.printed);
    EXPECT_EQ(readPasswordRules(passwordRulesText(*rules)), rules);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RulesText,
    testing::Values(
        ReadCase{"PublishedExample",
                 "minlength: 8; maxlength: 20; max-consecutive: 2; required: upper; required: digit; "
                 "allowed: lower, [-_&#@];",
                 "minlength: 8; maxlength: 20; max-consecutive: 2; required: upper; required: digit; "
                 "allowed: lower, [-#&@_];"},
        ReadCase{"NothingGivenAllowsAllPrintable", "", "allowed: ascii-printable;"},
        ReadCase{"OnlySpacesAndSemicolons", " ;;\n ; ", "allowed: ascii-printable;"},
        ReadCase{"TightestNumbersWin",
                 "minlength: 6; minlength: 10; maxlength: 30; maxlength: 16; max-consecutive: 3; "
                 "max-consecutive: 2; minlength: 7",
                 "minlength: 10; maxlength: 16; max-consecutive: 2; allowed: ascii-printable;"},
        ReadCase{"EachRequiredKeptApart", "required: digit; required: digit",
                 "required: digit; required: digit;"},
        ReadCase{"ListIsOneRequirement", "required: lower, upper", "required: upper, lower;"},
        ReadCase{"NamesInAnyCaseAndSpacesAnywhere",
                 "  MinLength :8 ;\n\tREQUIRED:Upper ,  Digit;ALLOWED : [ba]  ",
                 "minlength: 8; required: upper, digit; allowed: [ab];"},
        ReadCase{"LeadingZeros", "maxlength: 0012; max-consecutive: 0",
                 "maxlength: 12; max-consecutive: 0; allowed: ascii-printable;"},
        ReadCase{"UnicodeIsAllPrintable", "allowed: unicode", "allowed: ascii-printable;"},
        ReadCase{"PrintableIsAllNamedClasses", "allowed: digit, special, upper, lower",
                 "allowed: ascii-printable;"},
        ReadCase{"AllPrintableBesideRequired", "required: digit; allowed: ascii-printable",
                 "required: digit; allowed: ascii-printable;"},
        ReadCase{"AllowedLeavesOutWhatRequiredAdds", "required: upper; allowed: upper, lower, [a!]",
                 "required: upper; allowed: lower, [!];"},
        ReadCase{"AllowedWithinRequiredIsNotWritten", "required: [abc]; allowed: [ab]", "required: [abc];"},
        ReadCase{"BracketsNamedWhereWhole", "allowed: [abcdefghijklmnopqrstuvwxyz9876543210?]",
                 "allowed: lower, digit, [?];"},
        ReadCase{"EverySpecialCharacterIsSpecial", "allowed: [- !\"#$%&'()*+,./:;<=>?@[\\^_`{|}~]]",
                 "allowed: special;"},
        ReadCase{"SpecialButOneIsABracketSet", "allowed: [- !\"#$%&'()*+,./:;<=>?@[\\^_`{|}~]",
                 "allowed: [- !\"#$%&'()*+,./:;<=>?@[\\^_`{|}~];"},
        ReadCase{"DashFirstBracketLast", "allowed: [-a]]", "allowed: [-a]];"},
        ReadCase{"BracketAlone", "required: []]", "required: []];"},
        ReadCase{"DashAlone", "required: [-]", "required: [-];"},
        ReadCase{"SeparatorsInsideBrackets", "allowed: [;[,: ]", "allowed: [ ,:;[];"},
        ReadCase{"NonAsciiInBracketsSkipped",
                 "allowed: [a\xC3\xA9\xE2\x82\xAC"
                 "b]",
                 "allowed: [ab];"},
        ReadCase{"ControlCharactersInBracketsSkipped", "allowed: [a\tb\x7F]", "allowed: [ab];"},
        ReadCase{"NoSemicolonAtTheEnd", "minlength: 4", "minlength: 4; allowed: ascii-printable;"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    std::string_view text;
    const char* message;
};

class RulesRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(RulesRefused, NamesWhatIsWrongAndWhere) {
    const RefusedCase& c = GetParam();
    std::string error;
    EXPECT_EQ(readPasswordRules(c.text, &error), std::nullopt);
    EXPECT_EQ(error, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RulesRefused,
    testing::Values(
        RefusedCase{"MisspeltProperty", "minlength: 8; requird: upper",
                    "unknown property `requird` at character 15"},
        RefusedCase{"MisspeltPropertyKeepsItsCase", "Requird: upper",
                    "unknown property `Requird` at character 1"},
        RefusedCase{"MisspeltClass", "required: uper", "unknown class `uper` at character 11"},
        RefusedCase{"MisspeltClassAfterComma", "allowed: lower, digt",
                    "unknown class `digt` at character 17"},
        RefusedCase{"PositionCountsCharactersNotBytes",
                    "allowed: [\xC3\xA9"
                    "a]; foo: 1",
                    "unknown property `foo` at character 16"},
        RefusedCase{"ControlBytesInANameEscaped", "min\x1Blength: 1",
                    "unknown property `min\\x1Blength` at character 1"},
        RefusedCase{"NoPropertyName", ": 8", "no property name at character 1"},
        RefusedCase{"NoColon", "minlength 8", "no `:` after `minlength` at character 11"},
        RefusedCase{"NotANumber", "minlength: eight",
                    "not a whole number for `minlength`: `eight` at character 12"},
        RefusedCase{"NegativeNumber", "maxlength: -4",
                    "not a whole number for `maxlength`: `-4` at character 12"},
        RefusedCase{"SignedNumber", "maxlength: +4",
                    "not a whole number for `maxlength`: `+4` at character 12"},
        RefusedCase{"NumberTooLarge", "max-consecutive: 99999999999",
                    "too large a number for `max-consecutive`: `99999999999` at character 18"},
        RefusedCase{"NoNumber", "minlength: ;", "no number for `minlength` at character 12"},
        RefusedCase{"TwoNumbers", "minlength: 8 9",
                    "`;` expected after the value of `minlength`, at character 14"},
        RefusedCase{"ClassesWithoutComma", "allowed: upper lower",
                    "`;` expected after the value of `allowed`, at character 16"},
        RefusedCase{"CommaAtTheEnd", "allowed: upper,;", "no class in `allowed` at character 16"},
        RefusedCase{"NoClass", "required:", "no class in `required` at character 10"},
        RefusedCase{"UnclosedBrackets", "allowed: [abc", "a class not closed with `]` at character 10"},
        RefusedCase{"DashNotFirst", "allowed: [a-z]",
                    "a `-` that is not first in its class at character 12 (a `-` stands for itself only "
                    "first: `[-...]`; there are no ranges)"},
        RefusedCase{"EmptyBrackets", "required: []",
                    "a class with no printable ASCII character at character 11"},
        RefusedCase{"OnlyNonAsciiInBrackets", "allowed: [\xC3\xA9]",
                    "a class with no printable ASCII character at character 10"},
        RefusedCase{"BracketAfterTheClosedSet", "allowed: [a]]]",
                    "`;` expected after the value of `allowed`, at character 14"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(ClassText, WritesABracketSetOfWhatNoNameCovers) {
    EXPECT_EQ(characterClassText(charactersOf("]-a")), "[-a]]");
    EXPECT_EQ(characterClassText(between('A', 'Z') | charactersOf("_")), "upper, [_]");
    EXPECT_EQ(characterClassText(CharacterClass()), "[]");
}
} // namespace

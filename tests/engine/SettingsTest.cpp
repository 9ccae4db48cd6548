// The settings' text form: what it reads, what it prints, and what it refuses.
#include "engine/Settings.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {
// Tests the text form of the settings from three tables of rows: texts that are taken, texts that
// are refused, and texts judged under a chosen set of limits. A row's text goes to parseSettings,
// which returns an optional and gives its reason for refusing through the error pointer. Settings
// that are taken are printed and read again, while a refusal is checked by looking for a piece of
// the reason. The lambda closing each instantiation turns row names into test names, so within a
// table they must be unique and hold only letters, digits or underscores.
struct TextCase {
    const char* name;
    const char* text;
    // The whole line toText must give: defaults filled in, and the settings in its own order
    // whatever order the text had.
    const char* printed;
};

// Test names show the row, not its bytes.
using rows::PrintTo;

class SettingsText : public testing::TestWithParam<TextCase> {};

TEST_P(SettingsText, ParsesAndPrintsTheSameSettings) {
    const TextCase& c = GetParam();
    std::string error;
    const std::optional<Settings> settings = parseSettings(c.text, &error);
    // Stops here on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(toText(*settings), c.printed);
    // The printed line must itself be readable and give equal settings. If it were refused, the
    // nullopt would differ from the settings held here, so that fails too.
    EXPECT_EQ(parseSettings(toText(*settings)), settings);
}

// Settings left out of a text take their defaults: PassphraseRange never names length, special or
// convert, yet they print as 8, 1 and 0. The raw strings keep both backslashes, so the parser sees
// two and two must come back. A bare omit value is taken without quotes but printed with them.
INSTANTIATE_TEST_SUITE_P(
    Forms, SettingsText,
    testing::Values(
        TextCase{"EmptyIsTheStartUpState", "",
                 "passwords count=1 length=8 case=lower special=1 convert=0 words=5 word-length=5 group=1"},
        TextCase{
            "Passwords", "passwords length=12 special=2 convert=3 case=mixed count=1000",
            "passwords count=1000 length=12 case=mixed special=2 convert=3 words=5 word-length=5 group=1"},
        TextCase{
            "PassphraseRange", "passphrase words=14 word-length=3-8 group=4 case=proper",
            "passphrase count=1 length=8 case=proper special=1 convert=0 words=14 word-length=3-8 group=4"},
        TextCase{
            "QuotedOmitWithBackslash", R"(omit="#\\~")",
            R"(passwords count=1 length=8 case=lower special=1 convert=0 words=5 word-length=5 group=1 omit="#\\~")"},
        TextCase{
            "BareOmit", "passphrase omit=$%&",
            R"(passphrase count=1 length=8 case=lower special=1 convert=0 words=5 word-length=5 group=1 omit="$%&")"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    const char* text;
    const char* reason; // part of the message
};

class SettingsRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(SettingsRefused, SaysWhatIsWrong) {
    const RefusedCase& c = GetParam();
    std::string error;
    EXPECT_EQ(parseSettings(c.text, &error), std::nullopt);
    // Looks for a part of the message only, so the words around it can change without touching the
    // rows.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsRefused,
    testing::Values(
        RefusedCase{"LengthTwo", "length=2", "the length must be 3 to 20, not 2"},
        RefusedCase{"LengthTwentyOne", "length=21", "the length must be 3 to 20"},
        RefusedCase{"ConvertNotBelowLength", "length=4 convert=4", "letters to convert must be 0 to 3"},
        RefusedCase{"FifteenWords", "passphrase words=15", "words per phrase must be 1 to 14"},
        RefusedCase{"BackwardRange", "word-length=8-3", "longest word length must be 9 to 8"},
        RefusedCase{"CountZero", "count=0", "the count must be 1 to 1000"},
        RefusedCase{"LetterOmittedFromAPassphrase", "passphrase omit=a",
                    "only special characters can be omitted from a passphrase"},
        RefusedCase{"SpaceOmitted", "omit=\" \"",
                    "only special characters, digits and letters can be omitted"},
        // A draw with nothing left would never end; a letter goes in both cases.
        RefusedCase{"EveryLetterOmitted", "omit=abcdefghijklmNOPQRSTUVWXYZ", "every letter is omitted"},
        RefusedCase{"EveryDigitDrawnOmitted", "omit=012345678", "every digit from 0 to 8 is omitted"},
        RefusedCase{"OmittedTwice", "omit=##", "omitted twice"},
        RefusedCase{"UnknownCase", "case=title", "\"case=title\" has a value"},
        RefusedCase{"SpecialFive", "special=5", "\"special=5\" has a value"},
        RefusedCase{"NotANumber", "count=ten", "\"count=ten\" has a value"},
        RefusedCase{"UnknownName", "colour=red", "\"colour\" is not a setting"},
        RefusedCase{"NoValue", "passwords length", "not of the form name=value"},
        RefusedCase{"ProductNotFirst", "length=9 passphrase", "not of the form name=value"},
        RefusedCase{"OpenQuote", "omit=\"#", "no closing quote"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The window's limits hold unless the command line's are asked for; every other range is the same.
struct LimitCase {
    const char* name;
    const char* text;
    // Dereferenced without a check, so each row must point to a set of limits.
    const SettingsLimits* limits;
    const char* reason; // part of the message; empty when the text is taken
};

class SettingsLimitsHold : public testing::TestWithParam<LimitCase> {};

TEST_P(SettingsLimitsHold, ForTheFrontEndThatAsks) {
    const LimitCase& c = GetParam();
    std::string error;
    const std::optional<Settings> settings = parseSettings(c.text, &error, *c.limits);
    if (std::string_view(c.reason).empty()) {
        ASSERT_TRUE(settings) << error;
        // The separate check must agree with the parser under the same limits; an empty string
        // means no problem.
        EXPECT_EQ(settingsProblem(*settings, *c.limits), "");
    } else {
        EXPECT_EQ(settings, std::nullopt);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The two sets differ in the most they allow for count and length, and the conversion limit
// follows the length: 128 letters allow 127 conversions. The shortest length of 3 and the 14 words
// per phrase stay the same on the command line.
INSTANTIATE_TEST_SUITE_P(
    Limits, SettingsLimitsHold,
    testing::Values(
        LimitCase{"WindowTakesItsMost", "count=1000 length=20 convert=19", &kWindowLimits, ""},
        LimitCase{"WindowRefusesOneMore", "count=1001", &kWindowLimits,
                  "the count must be 1 to 1000, not 1001"},
        LimitCase{"WindowRefusesTheLongerLength", "length=21", &kWindowLimits, "the length must be 3 to 20"},
        LimitCase{"CommandLineTakesItsMost", "count=1000000 length=128 convert=127", &kCommandLineLimits, ""},
        LimitCase{"CommandLineRefusesOneMore", "count=1000001", &kCommandLineLimits,
                  "the count must be 1 to 1000000, not 1000001"},
        LimitCase{"CommandLineRefusesLength129", "length=129", &kCommandLineLimits,
                  "the length must be 3 to 128, not 129"},
        LimitCase{"CommandLineKeepsTheShortest", "length=2", &kCommandLineLimits,
                  "the length must be 3 to 128"},
        LimitCase{"CommandLineKeepsTheConversionBelowTheLength", "length=128 convert=128",
                  &kCommandLineLimits, "letters to convert must be 0 to 127"},
        LimitCase{"CommandLineKeepsTheWordsPerPhrase", "passphrase words=15", &kCommandLineLimits,
                  "words per phrase must be 1 to 14"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });
} // namespace

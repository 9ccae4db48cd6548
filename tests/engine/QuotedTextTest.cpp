// Outside text made safe for a terminal: escapes for what a terminal acts on and for bytes that are
// not UTF-8, whole characters kept, long values cut between characters.
#include "engine/QuotedText.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// `shown` includes the surrounding quotes. A backslash in the value is doubled, so text that
// already reads \x41 cannot be mistaken for an escaped byte.
struct QuoteCase {
    const char* name;
    std::string value;
    std::string shown; // by quotedText()
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class Quoting : public testing::TestWithParam<QuoteCase> {};

TEST_P(Quoting, ShowsTheValueSafely) {
    EXPECT_EQ(quotedText(GetParam().value), GetParam().shown);
}

// One character over the 40 that quotedText() shows before it cuts.
const std::string kFortyOne(41, 'a');

// Some literals are split because a \x escape takes every hex digit after it: unsplit, \xF0 would
// swallow the A and B of ABLE. The row with a NUL passes a length of 4, or the string would end at
// the NUL. Invalid sequences are escaped byte by byte. The limit counts characters of the value,
// not bytes or output: \x01 is shown as four characters but counts as one, so 39 letters and \x01
// fill the 40, and the ellipsis (E2 80 A6) stands for the rest.
INSTANTIATE_TEST_SUITE_P(
    Values, Quoting,
    testing::Values(QuoteCase{"Plain", "twelve", "\"twelve\""}, QuoteCase{"Empty", "", "\"\""},
                    QuoteCase{"LineBreaksAndTabs", "a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
                    QuoteCase{"TerminalEscape", "\x1b[2Jred", "\"\\x1B[2Jred\""},
                    QuoteCase{"NulAndDelete", std::string("a\0b\x7f", 4), "\"a\\x00b\\x7F\""},
                    QuoteCase{"BackslashAndQuote", "a\\x41\"", "\"a\\\\x41\\\"\""},
                    QuoteCase{"WholeCharactersKept", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91",
                              "\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91\""},
                    QuoteCase{"LoneLeadByte", "\xC3", "\"\\xC3\""},
                    QuoteCase{"StrayContinuationByte",
                              "T\xF0"
                              "ABLE",
                              "\"T\\xF0ABLE\""},
                    QuoteCase{"OverlongSlash", "\xC0\xAF", "\"\\xC0\\xAF\""},
                    QuoteCase{"Surrogate", "\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
                    QuoteCase{"PastTheLastCharacter", "\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""},
                    QuoteCase{"ControlOfTheSecondSet",
                              "\xC2\x9B"
                              "31m",
                              "\"\\xC2\\x9B31m\""},
                    QuoteCase{"RightToLeftOverride",
                              "abc\xE2\x80\xAE"
                              "def",
                              "\"abc\\xE2\\x80\\xAEdef\""},
                    QuoteCase{"FortyCharactersKept", std::string(40, 'a'),
                              std::string("\"").append(40, 'a') + "\""},
                    QuoteCase{"FortyOneCut", kFortyOne, std::string("\"").append(40, 'a') + "\xE2\x80\xA6\""},
                    QuoteCase{"CutBetweenCharacters", std::string(39, 'a') + "\xC3\xA9\xC3\xA9",
                              std::string("\"").append(39, 'a') + "\xC3\xA9\xE2\x80\xA6\""},
                    QuoteCase{"CutAfterAnEscape", std::string(39, 'a') + "\x01\x02",
                              std::string("\"").append(39, 'a') + "\\x01\xE2\x80\xA6\""}),
    [](const testing::TestParamInfo<QuoteCase>& info) { return info.param.name; });

TEST(EscapedText, AMessageKeepsItsLineBreaksAndIsNeverCut) {
    const std::string message = "near \"T\xF0"
                                "ABLE\": syntax error\n" +
                                std::string(100, 'x') + "\x1b[0m";
    // A maximum of 0 means no limit, so the hundred x's survive whole. Unlike quotedText(), this
    // leaves double quotes as they are and adds none around the text.
    const EscapeRules rules{.keepLineBreaks = true, .maxCharacters = 0};
    EXPECT_EQ(escapedText(message, rules),
              "near \"T\\xF0ABLE\": syntax error\n" + std::string(100, 'x') + "\\x1B[0m");
}

TEST(LeadingCharacter, IsOneWholeCharacterOrOneByte) {
    // C3 announces a character of two bytes. Followed by A9 it comes back whole; followed by x,
    // which cannot continue it, only the C3 itself is returned.
    EXPECT_EQ(leadingCharacter("\xC3\xA9x"), "\xC3\xA9");
    EXPECT_EQ(leadingCharacter("\xC3x"), "\xC3");
    EXPECT_EQ(leadingCharacter("#"), "#");
    EXPECT_EQ(leadingCharacter(""), "");
}
} // namespace

// What the command line writes for a table of flag sets: the properties every result must have.
#include "engine/CharacterSets.h"
#include "engine/Settings.h"
#include "engine/strength/Strength.h"
#include "engine/strength/StrengthRating.h"
#include "engine/words/WordDatabase.h"
#include "support/CliRun.h"
#include "support/OmittableCharacters.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
// A numeric conversion or group draws from 0 to 8; a mixed one from every digit.
const std::string kNumericDigits = "012345678";
const std::string kAllDigits = "0123456789";

// Compares ranges by hand, so the answer does not depend on the locale, and a byte outside ASCII
// simply counts as no letter.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Works on its own copy of the characters and keeps the order of what remains. A character
// repeated in the omitted list changes nothing: taking "aa" from "abca" leaves "bc".
std::string without(std::string characters, const std::string& omitted) {
    std::erase_if(characters, [&](char c) { return omitted.find(c) != std::string::npos; });
    return characters;
}

// Splits on any run of whitespace, and a carriage return counts as whitespace. That lets the
// column tests count entries on a line that still ends in '\r'. A blank line gives no tokens.
std::vector<std::string> tokensOf(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

// Lower: no capitals; upper: no small letters; proper: a capital first, then small letters.
// Mixed is checked over the whole output.
void expectCase(const std::string& token, CaseStyle style) {
    // Digits and specials are neither upper nor lower, so they pass in any style and whole
    // passwords can be checked here, not only words. In proper case "Ab3c" passes, while "ab3c"
    // fails at its first character and "Ab3C" at its last.
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        switch (style) {
        case CaseStyle::Lower:
            EXPECT_FALSE(isUpper(c)) << token;
            break;
        case CaseStyle::Upper:
            EXPECT_FALSE(isLower(c)) << token;
            break;
        case CaseStyle::Proper:
            EXPECT_FALSE(i == 0 ? isLower(c) : isUpper(c)) << token;
            break;
        case CaseStyle::Mixed:
            break;
        }
    }
}

// Needs at least one letter of each case somewhere in the text. It is given the whole output
// because a single short entry could come out in one case only.
void expectBothCases(const std::string& text) {
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), isUpper));
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), isLower));
}

// For runs that should succeed and print plain lines. The column tests do without it, because
// their lines end in '\r', which is rejected here.
void expectCleanLines(const CliResult& r) {
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // Must come before back(), which is undefined on an empty string. The ASSERT leaves only this
    // helper; the calling test carries on with its own checks.
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    // Allows the newline and the printable ASCII range from space to tilde, so a tab, a null byte
    // or any byte above 126 fails.
    EXPECT_TRUE(
        std::all_of(r.out.begin(), r.out.end(), [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
}

// One run and what it must print. The expected values are written out rather than worked out from
// the arguments, so a change to the arguments needs the matching change below them.
struct PasswordCase {
    const char* name;
    std::vector<std::string> args;
    int count;
    int length;
    // What converted letters may become, and how many each password has.
    std::string conversions;
    // An exact number of non-letters per password, not an upper limit. It can be lower than the
    // number asked for: with every special omitted, "--special 3" expects 0.
    int converted;
    CaseStyle style;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class PasswordOutput : public testing::TestWithParam<PasswordCase> {};

// Checks the count of lines first, then each password for length, a letter in front, the number of
// converted characters, the set they come from, and case.
TEST_P(PasswordOutput, EveryPasswordHasTheFlagsProperties) {
    const PasswordCase& c = GetParam();
    const CliResult r = runCli(c.args);
    expectCleanLines(r);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.count));
    for (const std::string& password : lines) {
        // Stops the test on a wrong length. Every row expects at least three characters, so
        // reading password[0] below is within bounds.
        ASSERT_EQ(password.size(), static_cast<std::size_t>(c.length)) << password;
        // The first character has to stay a letter even when all the others are converted, as in
        // the row with 127 conversions in 128 characters.
        EXPECT_TRUE(isLetter(password[0])) << password;
        const auto others =
            std::count_if(password.begin(), password.end(), [](char ch) { return !isLetter(ch); });
        EXPECT_EQ(others, c.converted) << password;
        for (const char ch : password) {
            // When the row's conversions are empty, find() never matches, so every character has
            // to be a letter.
            EXPECT_TRUE(isLetter(ch) || c.conversions.find(ch) != std::string::npos) << password;
        }
        expectCase(password, c.style);
    }
    if (c.style == CaseStyle::Mixed) {
        expectBothCases(r.out);
    }
}

// The conversions column holds what may appear after omission, so it does not always mirror the
// flag. "--mixed" normally draws from all ten digits and the remaining specials, but with every
// special omitted the row expects 0 to 8 only, as for a numeric conversion. Rows that convert
// length minus one, such as 19 of 20, test the upper end. The last argument names each test after
// its row, so names must be unique and hold only characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Flags, PasswordOutput,
    testing::Values(
        PasswordCase{"DefaultsAreOneOfEightLowerLetters", {}, 1, 8, "", 0, CaseStyle::Lower},
        PasswordCase{"NumericDigitsAreZeroToEight",
                     {"-n", "200", "-l", "12", "--numeric", "4"},
                     200,
                     12,
                     kNumericDigits,
                     4,
                     CaseStyle::Lower},
        PasswordCase{"SpecialsLeaveOutTheOmitted",
                     {"-n", "300", "-l", "3", "--special", "2", "--omit", "!@#$%^&*", "--case", "upper"},
                     300,
                     3,
                     without(kSpecials, "!@#$%^&*"),
                     2,
                     CaseStyle::Upper},
        PasswordCase{"MixedNineteenOfTwenty",
                     {"--count", "1000", "--length", "20", "--mixed", "19", "--omit", "{}[]"},
                     1000,
                     20,
                     kAllDigits + without(kSpecials, "{}[]"),
                     19,
                     CaseStyle::Lower},
        PasswordCase{"EverySpecialOmittedLeavesNothingToConvert",
                     {"-n", "20", "--special", "3", "--omit", kSpecials},
                     20,
                     8,
                     "",
                     0,
                     CaseStyle::Lower},
        // A list with repeats, longer than any separator may be, is still one list.
        PasswordCase{"EverySpecialOmittedTwice",
                     {"-n", "20", "--special", "3", "--omit", kSpecials + kSpecials},
                     20,
                     8,
                     "",
                     0,
                     CaseStyle::Lower},
        PasswordCase{"EverySpecialOmittedLeavesMixedWithDigits",
                     {"-n", "20", "--mixed", "3", "--omit", kSpecials},
                     20,
                     8,
                     kNumericDigits,
                     3,
                     CaseStyle::Lower},
        PasswordCase{
            "ProperCase", {"-n", "30", "-l", "6", "--case", "proper"}, 30, 6, "", 0, CaseStyle::Proper},
        PasswordCase{"MixedCase", {"-n", "30", "-l", "9", "--case", "mixed"}, 30, 9, "", 0, CaseStyle::Mixed},
        // Past the window's limits: several batches, longer passwords.
        PasswordCase{"ThreeBatchesOfTheLongest",
                     {"-n", "2001", "-l", "128", "--numeric", "127"},
                     2001,
                     128,
                     kNumericDigits,
                     127,
                     CaseStyle::Lower},
        PasswordCase{"LongSpecialsInProperCase",
                     {"-n", "1500", "-l", "64", "--special", "20", "--omit", "!@", "--case", "proper"},
                     1500,
                     64,
                     without(kSpecials, "!@"),
                     20,
                     CaseStyle::Proper},
        PasswordCase{"MixedCaseInBatches",
                     {"-n", "4321", "-l", "21", "--mixed", "5", "--case", "mixed"},
                     4321,
                     21,
                     kAllDigits + kSpecials,
                     5,
                     CaseStyle::Mixed},
        PasswordCase{"AMillionShortOnes", {"-n", "1000000", "-l", "3"}, 1000000, 3, "", 0, CaseStyle::Lower}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return info.param.name; });

// One passphrase run and its expected shape. The word count includes the group: the row with "-w
// 6" and a numeric group expects six tokens, that is five words and one group. The shortest and
// longest lengths are inclusive and apply to the words only.
struct PhraseCase {
    const char* name;
    std::vector<std::string> args;
    int count;
    int words;
    int shortest;
    int longest;
    // The group's characters and length; no group when empty.
    std::string groupCharacters;
    // Compared exactly. In each row with a group it equals the longest word length: 8 for "3-8", 4
    // for "4".
    int groupLength;
    CaseStyle style;
};

class PhraseOutput : public testing::TestWithParam<PhraseCase> {};

// Splits each phrase into tokens and sorts them into words and groups by their characters alone,
// so the group may stand anywhere in the phrase.
TEST_P(PhraseOutput, EveryPhraseHasTheFlagsProperties) {
    const PhraseCase& c = GetParam();
    const CliResult r = runCli(c.args);
    expectCleanLines(r);
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.count));
    const bool withGroup = !c.groupCharacters.empty();
    for (const std::string& phrase : lines) {
        const std::vector<std::string> tokens = tokensOf(phrase);
        ASSERT_EQ(tokens.size(), static_cast<std::size_t>(c.words)) << phrase;
        std::set<std::string> words;
        int groups = 0;
        for (const std::string& token : tokens) {
            // A token made up of letters is a word; a single other character makes it a group. A
            // word with a stray digit is therefore measured as a group and fails there.
            if (std::all_of(token.begin(), token.end(), isLetter)) {
                EXPECT_GE(token.size(), static_cast<std::size_t>(c.shortest)) << phrase;
                EXPECT_LE(token.size(), static_cast<std::size_t>(c.longest)) << phrase;
                // insert() reports false in its second member when the word is already in the set.
                // The set is new for each phrase, so a word may come back in another phrase.
                EXPECT_TRUE(words.insert(token).second) << "repeated word in " << phrase;
                expectCase(token, c.style);
                continue;
            }
            ++groups;
            EXPECT_EQ(token.size(), static_cast<std::size_t>(c.groupLength)) << phrase;
            // No position found means every character belongs to the group's set. Where the row
            // expects no group the set is empty, so any token that gets this far fails.
            EXPECT_EQ(token.find_first_not_of(c.groupCharacters), std::string::npos) << phrase;
        }
        // Exactly one group when the row has one, otherwise none. Together with the token count
        // this also fixes the number of words.
        EXPECT_EQ(groups, withGroup ? 1 : 0) << phrase;
    }
    if (c.style == CaseStyle::Mixed) {
        expectBothCases(r.out);
    }
}

// "-n" counts phrases, not words: 40 with "-w 3" gives 40 lines of three words. The longest row
// asks for 14 words with a group, so each phrase holds 13 words and one group of 8 characters.
INSTANTIATE_TEST_SUITE_P(
    Flags, PhraseOutput,
    testing::Values(
        PhraseCase{"DefaultsAreFiveWordsOfFive", {"-p"}, 1, 5, 5, 5, "", 0, CaseStyle::Lower},
        PhraseCase{"CountIsPhrases", {"-p", "-n", "40", "-w", "3"}, 40, 3, 5, 5, "", 0, CaseStyle::Lower},
        PhraseCase{"PastTheWindowsCount",
                   {"-p", "-n", "1200", "-w", "2", "--word-length", "3-4", "--case", "upper"},
                   1200,
                   2,
                   3,
                   4,
                   "",
                   0,
                   CaseStyle::Upper},
        PhraseCase{"RangeWithNumericGroup",
                   {"-p", "-n", "20", "-w", "6", "--word-length", "3-8", "--group", "numeric"},
                   20,
                   6,
                   3,
                   8,
                   kNumericDigits,
                   8,
                   CaseStyle::Lower},
        PhraseCase{"SpecialGroupLeavesOutTheOmitted",
                   {"-p", "-n", "20", "-w", "4", "--word-length", "4", "--group", "special", "--omit", "#$%&",
                    "--case", "proper"},
                   20,
                   4,
                   4,
                   4,
                   without(kSpecials, "#$%&"),
                   4,
                   CaseStyle::Proper},
        PhraseCase{"FourteenWordsMixedGroupUpper",
                   {"--passphrase", "--count", "10", "--words", "14", "--word-length", "7-8", "--group",
                    "mixed", "--case", "upper"},
                   10,
                   14,
                   7,
                   8,
                   kAllDigits + kSpecials,
                   8,
                   CaseStyle::Upper},
        PhraseCase{
            "OneShortWord", {"-p", "-w", "1", "--word-length", "3"}, 1, 1, 3, 3, "", 0, CaseStyle::Lower},
        PhraseCase{"MixedCase", {"-p", "-n", "10", "--case", "mixed"}, 10, 5, 5, 5, "", 0, CaseStyle::Mixed}),
    [](const testing::TestParamInfo<PhraseCase>& info) { return info.param.name; });

struct LookalikeCase {
    const char* name;
    std::vector<std::string> args;
    // The characters the passwords may hold besides letters.
    std::string others;
};

class LookalikeOutput : public testing::TestWithParam<LookalikeCase> {};

// --no-lookalikes leaves its characters out of every draw, a letter in both cases, and keeps every
// other character; the figure counts the smaller sets.
TEST_P(LookalikeOutput, LeavesOutTheMisreadAndKeepsTheRest) {
    const LookalikeCase& c = GetParam();
    const std::string misread = "IilLoO01|";
    std::vector<std::string> args = {"-n", "1000", "-l", "20", "--strength"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult plain = runCli(args);
    args.push_back("--no-lookalikes");
    const CliResult r = runCli(args);
    EXPECT_EQ(r.exitCode, 0);
    std::set<char> seen(r.out.begin(), r.out.end());
    seen.erase('\n');
    std::set<char> expected;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        for (const char ch : {letter, static_cast<char>(letter - 'a' + 'A')}) {
            if (misread.find(ch) == std::string::npos) {
                expected.insert(ch);
            }
        }
    }
    for (const char other : without(c.others, misread)) {
        expected.insert(other);
    }
    // Every password's case style keeps its own letters.
    std::erase_if(expected, [&](char ch) { return isLetter(ch) && plain.out.find(ch) == std::string::npos; });
    EXPECT_EQ(seen, expected) << r.out.substr(0, 200);
    const auto minEntropy = [](const std::string& err) {
        return std::stod(err.substr(err.find("min-entropy ") + 12));
    };
    EXPECT_LT(minEntropy(r.err), minEntropy(plain.err)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LookalikeOutput,
    testing::Values(
        LookalikeCase{"LowerLetters", {}, ""}, LookalikeCase{"Capitals", {"--case", "upper"}, ""},
        LookalikeCase{"MixedCaseDigits", {"--case", "mixed", "--numeric", "6"}, kNumericDigits},
        LookalikeCase{"SpecialsBesideAnOmitList", {"--special", "5", "--omit", "#"}, without(kSpecials, "#")},
        LookalikeCase{"DigitsOrSpecials", {"--mixed", "8", "--case", "proper"}, kAllDigits + kSpecials}),
    [](const testing::TestParamInfo<LookalikeCase>& info) { return info.param.name; });

// The arguments leave out the separator flag, because the test runs them once as they are and once
// with the flag added.
struct SeparatorCase {
    const char* name;
    std::vector<std::string> args;
    std::string separator;
    // Words of each phrase, the group counted as one.
    std::size_t words;
};

class SeparatorOutput : public testing::TestWithParam<SeparatorCase> {};

// Builds a new string instead of replacing in place, so spaces inside the separator are not
// replaced again. With " :: ", "ab cd" becomes "ab :: cd"; with an empty separator it becomes
// "abcd". Newlines pass through unchanged.
std::string spacesReplaced(const std::string& text, const std::string& separator) {
    std::string replaced;
    for (const char c : text) {
        if (c == ' ') {
            replaced += separator;
        } else {
            replaced += c;
        }
    }
    return replaced;
}

// The same phrases as without the flag, the engine's spaces given way to the separator.
TEST_P(SeparatorOutput, JoinsTheSamePhrasesWithTheSeparator) {
    const SeparatorCase& c = GetParam();
    std::vector<std::string> joinedArgs = c.args;
    joinedArgs.insert(joinedArgs.end(), {"--separator", c.separator});
    // Both runs get the same second argument, 5. The comparison at the end is exact, so it holds
    // only if the two runs produce the same phrases in the same order.
    const CliResult plain = runCli(c.args, 5);
    const CliResult joined = runCli(joinedArgs, 5);
    expectCleanLines(joined);
    // Words are counted in the plain output because the joined one cannot always be split again.
    // With the separator "12", "abc 345" becomes "abc12345", and the border between word,
    // separator and group is gone.
    for (const std::string& phrase : linesOf(plain.out)) {
        EXPECT_EQ(tokensOf(phrase).size(), c.words) << phrase;
    }
    EXPECT_EQ(joined.out, spacesReplaced(plain.out, c.separator));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SeparatorOutput,
    testing::Values(
        SeparatorCase{"DashFourWords", {"-p", "-w", "4"}, "-", 4},
        SeparatorCase{"OneSpaceAsWithout", {"-p", "-n", "3"}, " ", 5},
        SeparatorCase{"NothingWithOneLength", {"-p", "-n", "5", "-w", "6", "--word-length", "3"}, "", 6},
        SeparatorCase{
            "NothingBesideAGroup", {"-p", "-n", "5", "--word-length", "4", "--group", "numeric"}, "", 5},
        SeparatorCase{"DigitsBesideADigitGroup",
                      {"-p", "-n", "10", "--word-length", "3-8", "--group", "numeric"},
                      "12",
                      5},
        SeparatorCase{"SpacesAndSpecialsProperCase",
                      {"-p", "-n", "5", "--case", "proper", "--group", "mixed"},
                      " :: ",
                      5},
        SeparatorCase{"OneWordHasNone", {"-p", "-n", "5", "-w", "1"}, "+", 1},
        // Words of one length stand at fixed places, so a letter comes off again too.
        SeparatorCase{"LetterWithOneLength", {"-p", "-n", "5", "-w", "5", "--word-length", "5"}, "x", 5},
        SeparatorCase{"LettersBesideAGroupMixedCase",
                      {"-p", "-n", "5", "--word-length", "4", "--group", "special", "--case", "mixed"},
                      "Qz",
                      5},
        // One word printed has nothing to run together with, whatever its lengths.
        SeparatorCase{
            "LetterWithOneWordOfARange", {"-p", "-n", "5", "-w", "1", "--word-length", "3-8"}, "x", 1},
        SeparatorCase{
            "NothingWithOneWordOfARange", {"-p", "-n", "5", "-w", "1", "--word-length", "3-8"}, "", 1},
        SeparatorCase{"NothingBetweenOneWordOfARangeAndItsGroup",
                      {"-p", "-n", "5", "-w", "2", "--word-length", "3-8", "--group", "numeric"},
                      "",
                      2},
        SeparatorCase{"LettersBetweenOneWordOfARangeAndItsGroup",
                      {"-p", "-n", "5", "-w", "2", "--word-length", "3-8", "--group", "mixed"},
                      "and",
                      2}),
    [](const testing::TestParamInfo<SeparatorCase>& info) { return info.param.name; });

// Nine passwords at four to a line fill lines of 4, 4 and 1, hence three lines. Phrases are not
// packed this way: three phrases take three lines of five words each.
TEST(ColumnsOutput, EndsEveryLineInCrLfAndEachPhraseOnItsOwnLine) {
    const CliResult passwords = runCli({"-n", "9", "--columns"});
    EXPECT_EQ(passwords.exitCode, 0);
    // Four passwords of eight letters to a line.
    const std::vector<std::string> lines = linesOf(passwords.out);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        // Guards the back() call on the next line, which needs a character to read.
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
    }
    EXPECT_EQ(tokensOf(lines[0]).size(), 4u);
    EXPECT_EQ(tokensOf(lines[2]).size(), 1u);

    const CliResult phrases = runCli({"-p", "-n", "3", "--columns"});
    EXPECT_EQ(phrases.exitCode, 0);
    const std::vector<std::string> phraseLines = linesOf(phrases.out);
    ASSERT_EQ(phraseLines.size(), 3u);
    for (const std::string& line : phraseLines) {
        EXPECT_EQ(tokensOf(line).size(), 5u);
        EXPECT_EQ(line.back(), '\r');
    }
}

// Reads the columns left to right and top to bottom and puts each password back on a line of its
// own. The result must equal the plain output byte for byte, so the layout may change neither the
// passwords nor their order, and filling downwards would fail.
TEST(ColumnsOutput, HoldsTheSamePasswordsAsOnePerLine) {
    const CliResult lines = runCli({"-n", "25", "-l", "11", "--mixed", "3", "--case", "mixed"}, 7);
    const CliResult columns =
        runCli({"-n", "25", "-l", "11", "--mixed", "3", "--case", "mixed", "--columns"}, 7);
    std::string joined;
    for (const std::string& token : tokensOf(columns.out)) {
        joined += token + "\n";
    }
    EXPECT_EQ(joined, lines.out);
}
// The figure goes to standard error and leaves standard output as it was; it is the window's figure
// for the same settings and, for phrases, the tables of the database that made them.
TEST(StrengthFlag, TellsTheFigureOnStandardErrorOnly) {
    // The flags and the settings text describe the same request in two notations. Nothing converts
    // one into the other, so they have to be changed together.
    struct Row {
        std::vector<std::string> flags;
        const char* settings;
    };
    const Row rows[] = {
        {{"-n", "3", "-l", "12", "--special", "4"}, "passwords count=3 length=12 special=3 convert=4"},
        {{"-p", "-w", "7", "--word-length", "4-6", "--group", "mixed"},
         "passphrase words=7 word-length=4-6 group=4"}};
    for (const Row& row : rows) {
        std::vector<std::string> withFigure = row.flags;
        withFigure.push_back("--strength");
        // The run without the flag is the reference for standard output. Both runs get the same
        // second argument, 3, so that the outputs can be compared for equality.
        const CliResult plain = runCli(row.flags, 3);
        const CliResult told = runCli(withFigure, 3);
        EXPECT_EQ(told.exitCode, 0) << told.err;
        EXPECT_EQ(told.out, plain.out);

        // The result is dereferenced at once, so the settings text in each row must be one that
        // parses.
        const Settings settings = *parseSettings(row.settings);
        // Stays as constructed for passwords; only a passphrase row fills it from the word
        // database.
        WordTableSizes tables;
        if (settings.product == Product::Passphrase) {
            // Declared before the database that is built on it, so it is destroyed after it.
            RecordingMessages messages;
            WordDatabase words(messages);
            // A database that does not open ends the whole test here, including the fixed figures
            // checked after the loop.
            ASSERT_TRUE(words.Open_Database(std::string(ZELVANE_APP_FOLDER) + "/Vocabrix.mdb"));
            tables = words.count();
        }
        const Bits bits = strengthOf(settings, tables);
        // Compares all of standard error, so any further message fails too. Only the Shannon
        // figure has " bits" added here, as strengthText() already brings its own unit and rating.
        EXPECT_EQ(told.err, "Strength: min-entropy " + strengthText(bits) + ", Shannon entropy " +
                                bitsText(bits.shannon) + " bits\n");
    }
    // Eight lower-case letters: the rated min-entropy first, then the Shannon entropy.
    const CliResult plain = runCli({"--strength"}, 3);
    // Written out in full, so a change in strengthText() or bitsText() shows up here, while the
    // loop above would simply follow it. For scale, eight letters drawn evenly from 26 would give
    // 8 x 4.70 = 37.6 bits; both figures lie below that, and min-entropy is never above Shannon
    // entropy.
    EXPECT_EQ(plain.err, "Strength: min-entropy 34.9 bits (weak), Shannon entropy 37.3 bits\n");
}
} // namespace

// Password batches: the letter draw, the four special options, the column layout and stopping.
#include "engine/generator/CharacterDraws.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "support/FixedClock.h"
#include "support/GeneratorFixture.h"
#include "support/OmittableCharacters.h"
#include "support/OptionListText.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {
// A password run's settings; `option` is the special list's entry as the window shows it.
Settings passwords(int quantity, int convert, int length, const char* option, bool omitAll = false) {
    Settings s;
    s.quantity = quantity;
    s.lettersToConvert = convert;
    s.passwordLength = length;
    s.passwordSpecial = parseSpecialOption(option);
    s.omit = omitAll ? kSpecials : "";
    return s;
}

// Splits a laid-out batch into its passwords, checking each line's CR LF and column widths.
std::vector<std::vector<std::string>> linesOf(const std::string& text, int length) {
    std::vector<std::vector<std::string>> lines;
    const std::size_t width = static_cast<std::size_t>(length) + 5;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "line without CR LF";
        if (end == std::string::npos) {
            break;
        }
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> passwords;
        for (std::size_t at = 0; at < line.size(); at += width) {
            const std::string cell = line.substr(at, width);
            const std::string password = cell.substr(0, cell.find(' '));
            EXPECT_EQ(password.size(), static_cast<std::size_t>(length)) << line;
            const bool last = at + width >= line.size();
            EXPECT_EQ(cell.size(), last ? password.size() : width) << "column of line: " << line;
            passwords.push_back(password);
        }
        lines.push_back(passwords);
        start = end + 2;
    }
    return lines;
}

TEST(LetterDraw, MapsDrawsToLetters) {
    struct Row {
        int v;
        std::optional<char> letter;
    };
    const Row rows[] = {{0, 'P'},  {40, 'P'},          {80, 'P'},          {122, 'z'},
                        {23, 'g'}, {24, std::nullopt}, {25, 'A'},          {64, std::nullopt},
                        {90, 'Z'}, {91, std::nullopt}, {96, std::nullopt}, {97, 'a'}};
    for (const Row& row : rows) {
        EXPECT_EQ(letterFromDraw(row.v), row.letter) << "v = " << row.v;
    }
}

TEST(CreatePasswords, ScriptedDrawsGiveTheExactBatch) {
    // v = 0 gives P, 122 z, 64 is rejected, 97 a; the case style then lowers the batch.
    ScriptedRandom random({drawFor(0, 123), drawFor(122, 123), drawFor(64, 123), drawFor(97, 123)});
    Engine e(random);
    const std::string text = e.engine.run(passwords(1, 0, 3, "1-Alphabetic Only"));
    EXPECT_EQ(text, "pza\r\n");
    EXPECT_EQ(random.reseeds, 1);
}

TEST(CreatePasswords, DigitsComeFromNineValues) {
    // Three letters, the shuffle of two positions (12 draws), then two digits from r near 1.
    std::vector<double> script(3, drawFor(97, 123));
    script.insert(script.end(), 12, 0.5);
    script.insert(script.end(), 2, 0.99999);
    ScriptedRandom random(script);
    Engine e(random);
    const std::string text = e.engine.run(passwords(1, 2, 3, "2-Numeric Mix"));
    EXPECT_EQ(text, "a88\r\n");
}

struct ConversionCase {
    const char* name;
    std::int16_t length;
    std::int32_t nbrCount;
    const char* option;
    bool omitAll;
    const char* pattern; // every password must match
    int converted;       // non-letters in each password
};

// Test names show the row, not its bytes.
using rows::PrintTo;

class Conversions : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, ConvertTheChosenNumberOfLettersNeverTheFirst) {
    const ConversionCase& c = GetParam();
    SodiumRandom random = SodiumRandom::fromSeed(31);
    Engine e(random);
    const std::string batch = e.engine.run(passwords(200, c.nbrCount, c.length, c.option, c.omitAll));
    const std::regex pattern(c.pattern);
    int batches = 0;
    for (const auto& line : linesOf(batch, c.length)) {
        for (const std::string& password : line) {
            ++batches;
            EXPECT_TRUE(std::regex_match(password, pattern)) << password;
            const auto letters = std::count_if(password.begin(), password.end(),
                                               [](char ch) { return (ch >= 'a' && ch <= 'z'); });
            EXPECT_EQ(static_cast<int>(password.size() - letters), c.converted) << password;
        }
    }
    EXPECT_EQ(batches, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Conversions,
    testing::Values(
        ConversionCase{"NumericMix", 8, 3, "2-Numeric Mix", false, "[a-z][a-z0-8]{7}", 3},
        ConversionCase{"SpecialCharMix", 6, 2, "3-Special Char Mix", false,
                       R"([a-z]([a-z]|[!#$%&()*+,\-./:;<=>?@\[\\\]^_{|}~]){5})", 2},
        ConversionCase{"NumericAndSpecial", 20, 19, "4-Numeric and Special", false,
                       R"([a-z]([0-9]|[!#$%&()*+,\-./:;<=>?@\[\\\]^_{|}~]){19})", 19},
        ConversionCase{"SpecialCharMixAllOmitted", 8, 3, "3-Special Char Mix", true, "[a-z]{8}", 0},
        ConversionCase{"NumericAndSpecialAllOmitted", 8, 3, "4-Numeric and Special", true, "[a-z][a-z0-8]{7}",
                       3},
        ConversionCase{"AlphabeticOnly", 8, 3, "1-Alphabetic Only", false, "[a-z]{8}", 0},
        ConversionCase{"UnknownOptionConvertsNothing", 8, 3, "Something else", false, "[a-z]{8}", 0},
        ConversionCase{"ThreeLettersConvertTwoAndThree", 3, 2, "2-Numeric Mix", false, "[a-z][0-8]{2}", 2},
        ConversionCase{"FourLettersConvertPositionThree", 4, 1, "2-Numeric Mix", false, "[a-z]{2}[0-8][a-z]",
                       1}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

struct LayoutCase {
    const char* name;
    std::int16_t length;
    std::int16_t quantity;
    std::vector<std::size_t> perLine;
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, LaysPasswordsOutInColumns) {
    const LayoutCase& c = GetParam();
    SodiumRandom random = SodiumRandom::fromSeed(41);
    Engine e(random);
    const std::string batch = e.engine.run(passwords(c.quantity, 0, c.length, "1-Alphabetic Only"));
    std::vector<std::size_t> counts;
    for (const auto& line : linesOf(batch, c.length)) {
        counts.push_back(line.size());
    }
    EXPECT_EQ(counts, c.perLine);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Layout,
    testing::Values(LayoutCase{"SevenOfThree", 3, 7, {6, 1}}, LayoutCase{"ThreeOfEight", 8, 3, {3}},
                    LayoutCase{"NineOfEight", 8, 9, {4, 4, 1}}, LayoutCase{"FiveOfTwenty", 20, 5, {2, 2, 1}},
                    LayoutCase{"SixOfFive", 5, 6, {5, 1}}, LayoutCase{"FourOfTwelve", 12, 4, {3, 1}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(Layout, ExactTextOfAShortBatch) {
    ScriptedRandom random({drawFor(97, 123)}, true);
    Engine e(random);
    const std::string text = e.engine.run(passwords(3, 0, 8, "1-Alphabetic Only"));
    EXPECT_EQ(text, "aaaaaaaa     aaaaaaaa     aaaaaaaa\r\n");
}

// Two passwords of three letters, every draw accepted: yields 1-3 and 5-7 follow letters, 4 and 8 the
// passwords, 9-14 the layout steps and 15 the end of the line.
TEST(Stop, AnyYieldEmptiesTheResult) {
    for (int stopAt = 1; stopAt <= 16; ++stopAt) {
        ScriptedRandom random({drawFor(97, 123)}, true);
        int yields = 0;
        Engine* self = nullptr;
        Engine e(random, [&] {
            if (++yields == stopAt) {
                self->engine.requestStop();
            }
        });
        self = &e;
        const std::string batch = e.engine.run(passwords(2, 0, 3, "1-Alphabetic Only"));
        if (stopAt <= 15) {
            EXPECT_EQ(batch, "") << "stop at yield " << stopAt;
            EXPECT_EQ(yields, stopAt) << "the loop went on after the stop";
        } else {
            EXPECT_EQ(batch, "aaa     aaa\r\n");
            EXPECT_EQ(yields, 15);
        }
    }
}
// The next run on the same generator starts afresh.
TEST(Stop, EndsOnlyTheRunItCameIn) {
    ScriptedRandom random({drawFor(97, 123)}, true);
    Engine* self = nullptr;
    bool stopped = false;
    Engine e(random, [&] {
        if (!stopped) {
            stopped = true;
            self->engine.requestStop();
        }
    });
    self = &e;
    EXPECT_EQ(e.engine.run(passwords(2, 0, 3, "1-Alphabetic Only")), "");
    EXPECT_EQ(e.engine.run(passwords(2, 0, 3, "1-Alphabetic Only")), "aaa     aaa\r\n");
}
} // namespace

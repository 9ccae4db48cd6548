// The drawing routines through their own interface: shuffles, non-letter character sources, the
// omit list and case styles.
#include "engine/generator/RandomDraws.h"
#include "engine/generator/CharacterDraws.h"
#include "engine/random/SodiumRandom.h"
#include "support/FixedClock.h"
#include "support/GeneratorFixture.h"
#include "support/OmittableCharacters.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {
const std::string kDigits = "0123456789";

// The rules a routine reads: the mode, the case style and the omit list.
DrawRules inMode(bool passwordMode, CaseStyle caseStyle = CaseStyle::Lower, std::string omit = {}) {
    return DrawRules{passwordMode, caseStyle, std::move(omit)};
}

std::vector<int> shuffled(Draws& d, int count) {
    const std::span<const std::int32_t> order = d.shuffle(count);
    return {order.begin(), order.end()};
}

char special(Draws& d) {
    return static_cast<char>(d.draws.Special_Char());
}
char numericOrSpecial(Draws& d) {
    return static_cast<char>(d.draws.Numeric_Or_Special_Char());
}

struct ShuffleCase {
    const char* name;
    bool passwordMode;
    int count;
    double value; // every draw returns this
    std::vector<int> expected;
};

// Test names show the row, not its bytes.
using rows::PrintTo;

class SmallShuffle : public testing::TestWithParam<ShuffleCase> {};

TEST_P(SmallShuffle, GivesTheFixedOrder) {
    const ShuffleCase& c = GetParam();
    ScriptedRandom random({c.value}, true);
    Draws d(random, inMode(c.passwordMode));
    EXPECT_EQ(shuffled(d, c.count), c.expected);
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(random.drawn(), static_cast<std::size_t>(6 * c.count));
}

INSTANTIATE_TEST_SUITE_P(Counts, SmallShuffle,
                         testing::Values(ShuffleCase{"OnePassphrase", false, 1, 0.3, {1}},
                                         ShuffleCase{"OnePassword", true, 1, 0.3, {2}},
                                         ShuffleCase{"TwoPassphraseLow", false, 2, 0.0, {2, 1}},
                                         ShuffleCase{"TwoPassphraseHigh", false, 2, 0.99, {2, 1}},
                                         ShuffleCase{"TwoPasswordLow", true, 2, 0.0, {3, 2}},
                                         ShuffleCase{"TwoPasswordHigh", true, 2, 0.99, {3, 2}},
                                         ShuffleCase{"ThreePasswordLow", true, 3, 0.0, {3, 4, 2}},
                                         ShuffleCase{"ThreePasswordHigh", true, 3, 0.99, {3, 4, 2}},
                                         ShuffleCase{"ThreePassphraseSmallSteps", false, 3, 0.0, {2, 3, 1}},
                                         ShuffleCase{"ThreePassphraseLargeSteps", false, 3, 0.99, {1, 2, 3}}),
                         [](const testing::TestParamInfo<ShuffleCase>& info) { return info.param.name; });

TEST(Shuffle, LargerCountsArePermutationsThatVary) {
    for (bool passwordMode : {false, true}) {
        SodiumRandom random = SodiumRandom::fromSeed(7);
        Draws d(random, inMode(passwordMode));
        for (int count = 1; count <= 60; ++count) {
            std::vector<int> sorted = shuffled(d, count);
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> expected(static_cast<std::size_t>(count));
            std::iota(expected.begin(), expected.end(), passwordMode ? 2 : 1);
            EXPECT_EQ(sorted, expected) << "count " << count << (passwordMode ? " password" : " passphrase");
        }
        std::set<std::vector<int>> orders;
        for (int i = 0; i < 20; ++i) {
            orders.insert(shuffled(d, 10));
        }
        EXPECT_GT(orders.size(), 10u);
    }
}

// Every value v = floor(r * 127): v below 33 is lifted by 33, and only members of the set are kept.
TEST(NonLetterSources, AcceptExactlyTheirSetsForEveryDraw) {
    for (int v = 0; v < 127; ++v) {
        const int code = v < 33 ? v + 33 : v;
        const char c = static_cast<char>(code);
        for (bool withDigits : {false, true}) {
            // A rejected draw is followed by v = 0, which gives "!".
            ScriptedRandom random({drawFor(v, 127), drawFor(0, 127)});
            Draws d(random);
            const int got = withDigits ? numericOrSpecial(d) : special(d);
            const bool member = kSpecials.find(c) != std::string::npos ||
                                (withDigits && kDigits.find(c) != std::string::npos);
            EXPECT_EQ(got, member ? code : '!') << "v = " << v << (withDigits ? " with digits" : "");
        }
    }
}

TEST(NonLetterSources, EverySpecialCharacterOccurs) {
    SodiumRandom random = SodiumRandom::fromSeed(11);
    Draws d(random);
    std::set<char> seen;
    for (int i = 0; i < 5000; ++i) {
        seen.insert(special(d));
    }
    EXPECT_EQ(std::string(seen.begin(), seen.end()), "!#$%&()*+,-./:;<=>?@[\\]^_{|}~");
}

TEST(NonLetterSources, HonourTheOmitList) {
    SodiumRandom random = SodiumRandom::fromSeed(12);
    Draws d(random, inMode(true, CaseStyle::Lower, kSpecials.substr(0, 28)));
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(special(d), '~');
    }
    d.draws.useRules(inMode(true, CaseStyle::Lower, kSpecials));
    for (int i = 0; i < 2000; ++i) {
        const char c = numericOrSpecial(d);
        ASSERT_NE(kDigits.find(c), std::string::npos) << c;
    }
}

TEST(CheckOmitted, ClearsOnlyListedCodes) {
    EXPECT_TRUE(isOmitted('~', "#~"));
    EXPECT_FALSE(isOmitted('!', "#~"));
    EXPECT_FALSE(isOmitted('~', ""));
    // A listed code is drawn again: "~" is drawn first, then "!", which is not listed.
    ScriptedRandom random({drawFor('~', 127), drawFor(0, 127)});
    Draws d(random, inMode(true, CaseStyle::Lower, "#~"));
    EXPECT_EQ(special(d), '!');
    for (const char listed : std::string("#~")) {
        std::int16_t code = listed;
        d.draws.Check_Omitted(code);
        EXPECT_EQ(code, 0) << listed;
    }
    std::int16_t unlisted = '!';
    d.draws.Check_Omitted(unlisted);
    EXPECT_EQ(unlisted, '!');
}

// Every value v = floor(r * 123) gives its letter by the +40 rule, or none and a draw again; the stop
// is asked after every draw, kept or not, and ends the letters where it comes.
TEST(LetterDraws, FollowTheRuleForEveryDrawAndStopAfterAnyDraw) {
    for (int v = 0; v < kLetterDraws; ++v) {
        // A rejected draw is followed by v = 0, which gives "P".
        ScriptedRandom random({drawFor(v, kLetterDraws), drawFor(0, kLetterDraws)});
        Draws d(random);
        std::string text = "x";
        int asked = 0;
        EXPECT_TRUE(d.draws.drawLetters(1, text, [&] { return ++asked > 2; }));
        const std::optional<char> letter = letterFromDraw(v);
        EXPECT_EQ(text, std::string("x") + letter.value_or('P')) << "v = " << v;
        EXPECT_EQ(asked, letter ? 1 : 2) << "v = " << v;
    }
    SodiumRandom random = SodiumRandom::fromSeed(3);
    Draws d(random);
    std::string text;
    int asked = 0;
    EXPECT_FALSE(d.draws.drawLetters(20, text, [&] { return ++asked == 7; }));
    EXPECT_EQ(asked, 7);
}

// The batched draws give what the one-at-a-time routines give from the same draws, digits "0" to "8"
// alone for digits, and nothing for no kind.
TEST(NonLetterSources, BatchedDrawsAreTheRoutinesDrawByDraw) {
    for (const NonLetterKind kind : {NonLetterKind::Special, NonLetterKind::DigitOrSpecial}) {
        for (const std::string& omit : {std::string(), std::string("#$%!~"), kSpecials.substr(0, 20)}) {
            SodiumRandom batched = SodiumRandom::fromSeed(40);
            SodiumRandom single = SodiumRandom::fromSeed(40);
            Draws b(batched, inMode(true, CaseStyle::Lower, omit));
            Draws s(single, inMode(true, CaseStyle::Lower, omit));
            std::string text;
            b.draws.drawCharacters(kind, 300, text);
            std::string oneByOne;
            for (int i = 0; i < 300; ++i) {
                oneByOne += kind == NonLetterKind::Special ? special(s) : numericOrSpecial(s);
            }
            EXPECT_EQ(text, oneByOne) << omit;
        }
    }
    SodiumRandom random = SodiumRandom::fromSeed(41);
    Draws d(random);
    std::string digits;
    d.draws.drawCharacters(NonLetterKind::Digit, 2000, digits);
    EXPECT_EQ(std::set<char>(digits.begin(), digits.end()),
              std::set<char>({'0', '1', '2', '3', '4', '5', '6', '7', '8'}));
    std::string none = "kept";
    d.draws.drawCharacters(NonLetterKind::None, 5, none);
    EXPECT_EQ(none, "kept");
}

// "All omitted" is the omit rule applied to every special character, however the list is ordered.
TEST(CheckOmitted, AllOmittedMeansEverySpecialCharacterIsListed) {
    const std::string reversed(kSpecials.rbegin(), kSpecials.rend());
    EXPECT_TRUE(allSpecialsOmitted(kSpecials));
    EXPECT_TRUE(allSpecialsOmitted(reversed));
    EXPECT_FALSE(allSpecialsOmitted(kSpecials.substr(1)));
    EXPECT_FALSE(allSpecialsOmitted(""));
}

struct CaseCase {
    const char* name;
    bool passwordMode;
    CaseStyle caseType;
    std::string input;
    double value;
    std::string expected;
};

class CaseStyles : public testing::TestWithParam<CaseCase> {};

TEST_P(CaseStyles, RewritesTheText) {
    const CaseCase& c = GetParam();
    ScriptedRandom random({c.value}, true);
    Draws d(random, inMode(c.passwordMode, c.caseType));
    std::string text = c.input;
    d.draws.Apply_Case_Style(text);
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CaseStyles,
    testing::Values(
        CaseCase{"Lower", false, CaseStyle::Lower, "AbC dEF", 0.5, "abc def"},
        CaseCase{"UpperKeepsNonLetters", true, CaseStyle::Upper, "ab1#c de~f ", 0.5, "AB1#C DE~F "},
        CaseCase{"ProperPassphrase", false, CaseStyle::Proper, "aBC 1#2 dEf", 0.5, "Abc 1#2 Def"},
        CaseCase{"ProperPasswordBatch", true, CaseStyle::Proper, "abc def ghi ", 0.5, "Abc Def Ghi "},
        CaseCase{"MixedThreeLetterPhraseLow", false, CaseStyle::Mixed, "abc", 0.0, "ABc"},
        CaseCase{"MixedThreeLetterPhraseHigh", false, CaseStyle::Mixed, "abc", 0.99, "ABc"},
        CaseCase{"MixedThreeLetterPasswordLow", true, CaseStyle::Mixed, "abc ", 0.0, "abC "},
        CaseCase{"MixedThreeLetterPasswordHigh", true, CaseStyle::Mixed, "abc ", 0.99, "abC "},
        CaseCase{"UnknownStyleOnlyLowers", false, static_cast<CaseStyle>(7), "ABC", 0.5, "abc"}),
    [](const testing::TestParamInfo<CaseCase>& info) { return info.param.name; });

TEST(CaseStyles, MixedCaseKeepsItsFixedPositionsAndCount) {
    SodiumRandom random = SodiumRandom::fromSeed(21);
    Draws batches(random, inMode(true, CaseStyle::Mixed));
    Draws phrases(random, inMode(false, CaseStyle::Mixed));
    for (int i = 0; i < 200; ++i) {
        // Four letters and a space: the first letter stays, the space is skipped.
        std::string batch = "abcd ";
        batches.draws.Apply_Case_Style(batch);
        const auto raised =
            std::count_if(batch.begin(), batch.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        ASSERT_EQ(batch[0], 'a');
        ASSERT_EQ(batch[4], ' ');
        ASSERT_TRUE(raised == 1 || raised == 2) << batch;

        // 21 characters raise at most 10, and a passphrase's last character never changes.
        std::string phrase = "abcdefghijklmnopqrstu";
        phrases.draws.Apply_Case_Style(phrase);
        ASSERT_EQ(std::count_if(phrase.begin(), phrase.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
                  10);
        ASSERT_EQ(phrase.back(), 'u');
    }
}
} // namespace

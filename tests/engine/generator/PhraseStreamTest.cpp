// What the stream's contract says of a phrase holds of the generator's phrases: it is watched making
// phrases one after another, and each phrase's reseeds and draws are counted.
#include "engine/generator/PhraseStream.h"
#include "engine/CharacterSets.h"
#include "engine/generator/basPassphrase.h"
#include "engine/words/WordSource.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/SteppingClock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
constexpr std::int32_t kWordsPerTable = 40;

// Every table holds kWordsPerTable different words of its length, drawn as the real sources draw:
// one shuffle of the table's records.
class NumberedWords final : public WordSource {
public:
    bool Read_Words(const std::string& table, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle& shuffle) override {
        const auto length = static_cast<std::size_t>(table.back() - '0');
        const std::span<const std::int32_t> order = shuffle(kWordsPerTable);
        words.clear();
        for (std::int32_t i = 0; i < n; ++i) {
            std::string word(length, 'a');
            for (std::int32_t k = order[static_cast<std::size_t>(i)], at = 0; k > 0; k /= 26, ++at) {
                word[static_cast<std::size_t>(at)] = static_cast<char>('a' + k % 26);
            }
            words.push_back(word);
        }
        return true;
    }
    WordTableSizes count() const override {
        WordTableSizes sizes;
        sizes.words.fill(kWordsPerTable);
        return sizes;
    }
};

// A source that counts, for the phrase under way, its reseeds, the draws before the first of them and
// the draws since the last.
class CountingRandom final : public RandomSource {
public:
    struct Phrase {
        std::uint64_t drawsBeforeFirstReseed = 0;
        std::uint64_t reseeds = 0;
        std::uint64_t drawsAtEnd = 0;
    };
    double next() override {
        count(1);
        return inner_.next();
    }
    void fillBits(std::uint32_t* out, std::size_t count) override {
        this->count(count);
        inner_.fillBits(out, count);
    }
    void reseed(double clockValue) override {
        ++phrase.reseeds;
        phrase.drawsAtEnd = 0;
        inner_.reseed(clockValue);
    }
    Phrase phrase;

private:
    void count(std::size_t draws) {
        (phrase.reseeds == 0 ? phrase.drawsBeforeFirstReseed : phrase.drawsAtEnd) += draws;
    }
    SodiumRandom inner_ = SodiumRandom::fromSeed(3);
};

struct StreamCase {
    const char* name;
    int words;
    int minWordLength;
    int maxWordLength;
    SpecialOption group;
    CaseStyle caseStyle;
    std::string omit;
    // Whether the phrases end at different draws past their last reseed, as the generator makes them.
    bool endsVary;
    // Whether they may be made in parallel.
    bool parallel;
};
using rows::PrintTo;

class PhraseStream : public testing::TestWithParam<StreamCase> {};

TEST_P(PhraseStream, SaysWhereTheGeneratorsPhrasesReadIt) {
    const StreamCase& c = GetParam();
    Settings settings;
    settings.product = Product::Passphrase;
    settings.words = c.words;
    settings.minWordLength = c.minWordLength;
    settings.maxWordLength = c.maxWordLength;
    settings.phraseSpecial = c.group;
    settings.caseStyle = c.caseStyle;
    settings.omit = c.omit;

    CountingRandom random;
    SteppingClock clock;
    RecordingMessages messages;
    basPassphrase engine(random, clock, Yield{}, messages);
    NumberedWords words;
    std::set<std::uint64_t> reseeds;
    std::set<std::uint64_t> ends;
    for (int i = 0; i < 24; ++i) {
        random.phrase = {};
        ASSERT_FALSE(engine.run(settings, words).empty()) << i;
        reseeds.insert(random.phrase.reseeds);
        ends.insert(random.phrase.drawsAtEnd);
        EXPECT_EQ(random.phrase.drawsBeforeFirstReseed > 0, drawsBeforeFirstReseed(settings)) << i;
    }
    // The settings fix how many reseeds a phrase makes, which a thread's start is worked out from.
    EXPECT_EQ(reseeds.size(), 1u);
    EXPECT_EQ(ends.size() > 1, c.endsVary) << ends.size();
    if (ends.size() > 1) {
        EXPECT_FALSE(phraseEndIsFixed(settings));
    }
    // A phrase made in parallel starts where the one before is taken to end.
    EXPECT_EQ(phrasesCanRunInParallel(settings), c.parallel);
    if (phrasesCanRunInParallel(settings)) {
        EXPECT_TRUE(!drawsBeforeFirstReseed(settings) || ends.size() == 1);
    }
}

const std::string kEverySpecial(kSpecialCharacters);

INSTANTIATE_TEST_SUITE_P(
    Settings, PhraseStream,
    testing::Values(
        StreamCase{"OneLength", 5, 5, 0, SpecialOption::AlphabeticOnly, CaseStyle::Lower, "", false, true},
        StreamCase{"OneLengthMixedCase", 5, 5, 0, SpecialOption::AlphabeticOnly, CaseStyle::Mixed, "", false,
                   true},
        StreamCase{"RangeMixedCase", 5, 3, 8, SpecialOption::AlphabeticOnly, CaseStyle::Mixed, "", true,
                   true},
        StreamCase{"RangeWithDigits", 5, 3, 8, SpecialOption::NumericMix, CaseStyle::Proper, "", false, true},
        StreamCase{"OneLengthSpecialsMixedCase", 4, 6, 0, SpecialOption::SpecialCharMix, CaseStyle::Mixed, "",
                   false, true},
        StreamCase{"RangeDigitsMixedCase", 5, 3, 8, SpecialOption::NumericMix, CaseStyle::Mixed, "", true,
                   false},
        StreamCase{"RangeMixMixedCase", 3, 4, 6, SpecialOption::NumericAndSpecial, CaseStyle::Mixed, "", true,
                   false},
        // A one-word phrase drops its group and takes the pool's first word, of the shortest length, so its
        // end is fixed after all; the phrases are still made in order.
        StreamCase{"OneWordRangeDigitsMixedCase", 1, 3, 8, SpecialOption::NumericMix, CaseStyle::Mixed, "",
                   false, false},
        // With every special character omitted the special group draws nothing, the mixed one digits.
        StreamCase{"RangeNoSpecialsLeftMixedCase", 5, 3, 8, SpecialOption::SpecialCharMix, CaseStyle::Mixed,
                   kEverySpecial, true, true},
        StreamCase{"RangeMixAsDigitsMixedCase", 5, 3, 8, SpecialOption::NumericAndSpecial, CaseStyle::Mixed,
                   kEverySpecial, true, false}),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });
} // namespace

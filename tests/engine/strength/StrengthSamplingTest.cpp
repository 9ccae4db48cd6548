// The strength figure against the real generator with its production random source: for settings
// with few outcomes, 10^6 outputs give a plug-in entropy estimate (with the Miller-Madow correction
// for its bias) good to a few thousandths of a bit, and the figure may not claim more than that.
#include "engine/generator/RandomDraws.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/strength/Strength.h"
#include "engine/words/WordDatabase.h"
#include "engine/words/WordList.h"
#include "support/FixedClock.h"
#include "support/OmittableCharacters.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {
constexpr int kOutputs = 1000000;
constexpr double kTolerance = 0.05;

using Counts = std::unordered_map<std::string, double>;

std::size_t threads() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
}

// SQLite's memory statistics take one lock for the whole process, which the sampling threads would
// queue on; they are of no use here. The setting needs SQLite shut down, which it is between tests.
void letDatabaseThreadsRunApart() {
    sqlite3_shutdown();
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
}

double estimate(const Counts& counts) {
    double total = 0;
    for (const auto& entry : counts) {
        total += entry.second;
    }
    double h = 0;
    for (const auto& entry : counts) {
        const double p = entry.second / total;
        h -= p * std::log2(p);
    }
    return h + (static_cast<double>(counts.size()) - 1) / (2 * total * std::log(2.0));
}

// The outputs split into their passwords (or the one passphrase), counted by place in the batch;
// shared over threads, each with its own seed and engine.
std::vector<Counts> sample(const Settings& settings, const std::filesystem::path& db = {},
                           const std::string* listText = nullptr) {
    const std::size_t threadCount = threads();
    std::vector<std::vector<Counts>> parts(threadCount);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threadCount; ++t) {
        workers.emplace_back([&, t] {
            SodiumRandom random = SodiumRandom::fromSeed(1000 + t);
            FixedClock clock;
            RecordingMessages messages;
            basPassphrase engine(random, clock, {}, messages);
            WordDatabase database(messages);
            if (!db.empty()) {
                database.Open_Database(db.string());
            }
            WordList list(messages);
            if (listText) {
                list.takeText(*listText);
            }
            WordSource& words = listText ? static_cast<WordSource&>(list) : database;
            for (std::size_t i = t; i < static_cast<std::size_t>(kOutputs); i += threadCount) {
                const std::string text = engine.run(settings, words);
                std::size_t place = 0;
                std::size_t start = 0;
                while (start < text.size()) {
                    std::size_t end = text.find_first_of(" \r", start);
                    if (settings.product == Product::Passphrase) {
                        end = std::string::npos;
                    }
                    const std::string item = text.substr(start, end == std::string::npos ? end : end - start);
                    if (parts[t].size() <= place) {
                        parts[t].resize(place + 1);
                    }
                    parts[t][place++][item] += 1;
                    start = end == std::string::npos ? text.size() : text.find_first_not_of(" \r\n", end);
                    start = start == std::string::npos ? text.size() : start;
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::vector<Counts> all(parts[0].size());
    for (const std::vector<Counts>& part : parts) {
        for (std::size_t place = 0; place < part.size(); ++place) {
            for (const auto& [item, n] : part[place]) {
                all[place][item] += n;
            }
        }
    }
    return all;
}

struct SampleCase {
    const char* name;
    const char* settings;
    std::string omit;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

Settings withOmitted(const SampleCase& c) {
    Settings settings = *parseSettings(c.settings);
    settings.omit = c.omit;
    return settings;
}

std::string nameOf(const testing::TestParamInfo<SampleCase>& info) {
    return info.param.name;
}

class PasswordSampling : public testing::TestWithParam<SampleCase> {};

TEST_P(PasswordSampling, FigureIsNoMoreThanTheGeneratorGives) {
    const Settings settings = withOmitted(GetParam());
    const double figure = strengthOf(settings, {}).shannon;
    const std::vector<Counts> places = sample(settings);
    ASSERT_EQ(places.size(), static_cast<std::size_t>(settings.quantity));
    for (std::size_t place = 0; place < places.size(); ++place) {
        EXPECT_GE(estimate(places[place]), figure - kTolerance) << "password " << place + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FewOutcomes, PasswordSampling,
    testing::Values(
        // Shuffle_Numbers(4), exact: where three of four converted letters go.
        SampleCase{"ConvertedOfFour", "passwords length=5 special=3 convert=3", allBut("!#$")},
        // Mixed case raising two of the four places of a password and its space.
        SampleCase{"MixedCaseOfFour", "passwords length=4 case=mixed special=3 convert=2", allBut("!")},
        // A batch of two: the first letter of the first password is never raised, the second's may be.
        SampleCase{"MixedCaseBatch", "passwords count=2 length=3 case=mixed special=3 convert=2",
                   allBut("!")},
        // Shuffle_Numbers(8) taken as uniform, less its margin, for the raised letters.
        SampleCase{"MixedCaseOfEight", "passwords length=8 case=mixed special=3 convert=6", allBut("!")}),
    nameOf);

// The min-entropy of a password whose shuffle is taken as uniform, against its truth: the letters and
// digits are exact, and the likeliest set of shuffled positions is sampled from the real routine. The
// figure must not claim more, nor fall more than a bit short.
struct MinEntropyCase {
    const char* name;
    const char* settings;
    int shuffled;   // Shuffle_Numbers' count
    int entries;    // the first entries whose set counts
    int lastLetter; // values above this are not letters (the batch's space)
    double exact;   // the letters' and converted characters' min-entropy
};

class PasswordMinEntropy : public testing::TestWithParam<MinEntropyCase> {};

TEST_P(PasswordMinEntropy, IsWithinABitOfTheTruth) {
    const MinEntropyCase& c = GetParam();
    const Settings settings = *parseSettings(c.settings);
    SodiumRandom random = SodiumRandom::fromSeed(2024 + static_cast<std::uint64_t>(c.entries));
    FixedClock clock;
    RandomDraws draws(random, clock);
    draws.useRules(DrawRules{settings.product == Product::Passwords, CaseStyle::Lower, {}});
    constexpr int kSamples = 1000000;
    std::unordered_map<unsigned, double> sets;
    for (int i = 0; i < kSamples; ++i) {
        const std::span<const std::int32_t> order = draws.Shuffle_Numbers(c.shuffled).values();
        unsigned set = 0;
        for (int k = 0; k < c.entries; ++k) {
            if (order[static_cast<std::size_t>(k)] <= c.lastLetter) {
                set |= 1u << order[static_cast<std::size_t>(k)];
            }
        }
        sets[set] += 1;
    }
    double likeliest = 0;
    for (const auto& entry : sets) {
        likeliest = std::max(likeliest, entry.second / kSamples);
    }
    // Six standard errors over every set seen: the truth lies below this but for once in a million runs.
    const double truthAtMost = c.exact - std::log2(likeliest - 6 * std::sqrt(likeliest / kSamples));
    const double figure = strengthOf(settings, {}).minEntropy;
    EXPECT_LE(figure, truthAtMost);
    EXPECT_GT(figure, truthAtMost - 1);
}

// A letter's likeliest draw is 5 of 103; a digit's 1 of 9.
const double kLetterMin = std::log2(103 / 5.0);

INSTANTIATE_TEST_SUITE_P(
    ShuffleOfEight, PasswordMinEntropy,
    testing::Values(
        // Four of the password's positions 1 to 8 and its space raised; position 0 never is.
        MinEntropyCase{"MixedCase", "passwords case=mixed", 8, 4, 8, 8 * kLetterMin},
        // Three of positions 2 to 9 converted to digits.
        MinEntropyCase{"ThreeDigits", "passwords length=9 special=2 convert=3", 8, 3, 9,
                       6 * kLetterMin + 3 * std::log2(9.0)}),
    [](const testing::TestParamInfo<MinEntropyCase>& info) { return std::string(info.param.name); });

// Tables of 6 and 12 words: a read of Shuffle_Numbers(6), exact, and of Shuffle_Numbers(12), taken as
// uniform less its margin.
class PhraseSampling : public testing::TestWithParam<SampleCase> {
protected:
    static void SetUpTestSuite() {
        letDatabaseThreadsRunApart();
        folder_ = new TempFolder;
        writeWordDb(db(), {{"Char_3", numberedWords(3, 6)}, {"Char_4", numberedWords(4, 12)}});
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::filesystem::path db() { return folder_->path() / "words.db"; }

private:
    static TempFolder* folder_;
};
TempFolder* PhraseSampling::folder_ = nullptr;

TEST_P(PhraseSampling, FigureIsNoMoreThanTheGeneratorGives) {
    const Settings settings = withOmitted(GetParam());
    RecordingMessages messages;
    WordDatabase words(messages);
    ASSERT_TRUE(words.Open_Database(db().string()));
    const double figure = strengthOf(settings, words.count()).shannon;
    const std::vector<Counts> places = sample(settings, db());
    ASSERT_EQ(places.size(), 1u);
    EXPECT_GE(estimate(places[0]), figure - kTolerance);
}

INSTANTIATE_TEST_SUITE_P(FewOutcomes, PhraseSampling,
                         testing::Values(SampleCase{"MixedCase",
                                                    "passphrase words=2 word-length=3 case=mixed", ""},
                                         SampleCase{"UniformRead", "passphrase words=2 word-length=4", ""}),
                         nameOf);
// A word list's one table of uneven lengths, in mixed case: which letters are raised follows the
// lengths of the words drawn. A table of 5 words is read exactly, so the figure is the truth; one of 9
// or 10 is taken as uniform, less the margins for the real shuffle's leans, which at so few words
// (shuffleEntryLean, about 0.013 an entry) cost the figure up to a tenth of a bit or so beside the
// truth, and nothing worth naming for a list of thousands.
struct OneTableCase {
    const char* name;
    const char* settings;
    std::string omit;
    std::string list;
    double marginsAtMost; // how far the figure may lie below the generator's entropy, besides sampling
};

class OneTableSampling : public testing::TestWithParam<OneTableCase> {};

TEST_P(OneTableSampling, FigureIsWhatTheGeneratorGives) {
    const OneTableCase& c = GetParam();
    Settings settings = *parseSettings(c.settings);
    settings.omit = c.omit;
    RecordingMessages messages;
    WordList list(messages);
    list.takeText(c.list);
    const double figure = strengthOf(settings, list.count()).shannon;
    const std::vector<Counts> places = sample(settings, {}, &c.list);
    ASSERT_EQ(places.size(), 1u);
    const double entropy = estimate(places[0]);
    EXPECT_GE(entropy, figure - kTolerance);
    EXPECT_LE(entropy, figure + c.marginsAtMost + kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    FewOutcomes, OneTableSampling,
    testing::Values(
        OneTableCase{"ExactRead", "passphrase words=2 case=mixed", "", "a\nbc\ndef\nghij\nkl\n", 0},
        OneTableCase{"ExactReadWithGroup", "passphrase words=3 word-length=3 group=3 case=mixed",
                     allBut("!~"), "a\nbc\nd\nef\ng\n", 0},
        OneTableCase{"UniformRead", "passphrase words=2 case=mixed", "",
                     "a\nbc\ndef\ng\nhi\njkl\nm\nno\npqr\ns\n", 0.15},
        // Texts of 7 to 11 characters: the raised letters' exact law for the shortest, their sum beyond.
        OneTableCase{"UniformReadLongerTexts", "passphrase words=2 case=mixed", "",
                     "abc\ndefg\nhijkl\nmno\npqrs\ntuvwx\nyza\nbcde\nfghij\n", 0.2}),
    [](const testing::TestParamInfo<OneTableCase>& info) { return std::string(info.param.name); });
} // namespace

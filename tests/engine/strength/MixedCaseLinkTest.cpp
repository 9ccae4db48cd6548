// What the other passwords of a mixed-case batch tell about the first's capitals: the figure against
// every raised set of small texts counted one by one, and against the real generator's batches.
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/strength/MixedCaseLaw.h"
#include "engine/strength/Strength.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
using rows::PrintTo;

// The mutual information of two outcomes from how often each pair came: exact for a law's weights,
// and for samples with the Miller-Madow correction of each entropy's bias.
template <typename A, typename B> class Joint {
public:
    void add(const A& a, const B& b, double weight = 1) {
        pairs_[{a, b}] += weight;
        firsts_[a] += weight;
        seconds_[b] += weight;
        total_ += weight;
    }
    void merge(const Joint& other) {
        for (const auto& [pair, weight] : other.pairs_) {
            add(pair.first, pair.second, weight);
        }
    }
    double linkBits(bool sampled) const {
        return entropy(firsts_, sampled) + entropy(seconds_, sampled) - entropy(pairs_, sampled);
    }

private:
    template <typename Map> double entropy(const Map& counts, bool sampled) const {
        double h = 0;
        for (const auto& entry : counts) {
            const double p = entry.second / total_;
            h -= p * std::log2(p);
        }
        return sampled ? h + (static_cast<double>(counts.size()) - 1) / (2 * total_ * std::log(2.0)) : h;
    }
    std::map<std::pair<A, B>, double> pairs_;
    std::map<A, double> firsts_;
    std::map<B, double> seconds_;
    double total_ = 0;
};

struct CountedCase {
    const char* name;
    int count;
    int raised;
    int first;
    int others;
};

class LinkCounted : public testing::TestWithParam<CountedCase> {};

// Every set of `raised` of `count` positions, each as likely: the first positions are the first
// password's letters, the next the others', the rest unseen.
TEST_P(LinkCounted, MatchesEveryRaisedSet) {
    const CountedCase& c = GetParam();
    const std::uint32_t firstMask = (1u << c.first) - 1;
    const std::uint32_t othersMask = ((1u << c.others) - 1) << c.first;
    Joint<std::uint32_t, std::uint32_t> joint;
    for (std::uint32_t set = 0; set < (1u << c.count); ++set) {
        if (std::popcount(set) == c.raised) {
            joint.add(set & firstMask, set & othersMask);
        }
    }
    EXPECT_NEAR(raisedLettersLinkBits(c.count, c.raised, c.first, c.others), joint.linkBits(false), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    SmallTexts, LinkCounted,
    testing::Values(
        // Two passwords of 3 letters: positions 2 to 8 of the text, 3 raised.
        CountedCase{"TwoOfThree", 7, 3, 2, 3},
        // Three of 4: 14 positions, 7 raised, 3 spaces unseen.
        CountedCase{"ThreeOfFour", 14, 7, 3, 8},
        // Two of 5 with one letter converted: 3 and 4 letters, 2 spaces and 2 converted unseen.
        CountedCase{"TwoOfFiveOneConverted", 11, 5, 3, 4}, CountedCase{"FourOfThree", 15, 7, 2, 9},
        CountedCase{"TwoRaised", 6, 2, 2, 3},
        // Nothing unseen: the others' number of capitals tells the first's.
        CountedCase{"NothingUnseen", 10, 5, 4, 6}, CountedCase{"AllRaised", 9, 9, 4, 3}),
    [](const testing::TestParamInfo<CountedCase>& info) { return info.param.name; });

// A password as its capitals show: 'A' for a capital, 'a' for a small letter, '#' for anything else.
std::string caseShape(const std::string& password) {
    std::string shape = password;
    for (char& c : shape) {
        c = std::isupper(static_cast<unsigned char>(c))   ? 'A'
            : std::isalpha(static_cast<unsigned char>(c)) ? 'a'
                                                          : '#';
    }
    return shape;
}

int capitals(const std::string& password) {
    return static_cast<int>(std::count_if(password.begin(), password.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c));
    }));
}

struct SampledCase {
    const char* name;
    const char* settings;
    // The first password's shape and the others' shapes, each whole; else how many capitals each
    // holds, all the others' together (which, for a uniform shuffle, is all they tell).
    bool wholeShapes;
    int batches;
};

class LinkSampled : public testing::TestWithParam<SampledCase> {};

// The real generator with its production random source, batch after batch.
TEST_P(LinkSampled, MatchesTheGeneratorsBatches) {
    const SampledCase& c = GetParam();
    const Settings settings = *parseSettings(c.settings);
    const std::size_t threadCount = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<Joint<std::string, std::string>> parts(threadCount);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threadCount; ++t) {
        workers.emplace_back([&, t] {
            SodiumRandom random = SodiumRandom::fromSeed(700 + t);
            FixedClock clock;
            RecordingMessages messages;
            basPassphrase engine(random, clock, {}, messages);
            for (std::size_t i = t; i < static_cast<std::size_t>(c.batches); i += threadCount) {
                const std::string text = engine.run(settings);
                std::vector<std::string> passwords;
                for (std::size_t start = text.find_first_not_of(" \r\n"); start != std::string::npos;) {
                    const std::size_t end = text.find_first_of(" \r\n", start);
                    passwords.push_back(text.substr(start, end - start));
                    start = text.find_first_not_of(" \r\n", end);
                }
                ASSERT_EQ(passwords.size(), static_cast<std::size_t>(settings.quantity));
                std::string first =
                    c.wholeShapes ? caseShape(passwords[0]) : std::to_string(capitals(passwords[0]));
                std::string others;
                int otherCapitals = 0;
                for (std::size_t k = 1; k < passwords.size(); ++k) {
                    others += caseShape(passwords[k]) + ' ';
                    otherCapitals += capitals(passwords[k]);
                }
                parts[t].add(first, c.wholeShapes ? others : std::to_string(otherCapitals));
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    Joint<std::string, std::string> all;
    for (const Joint<std::string, std::string>& part : parts) {
        all.merge(part);
    }
    EXPECT_NEAR(all.linkBits(true), mixedCaseLinkBits(settings), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, LinkSampled,
    testing::Values(SampledCase{"TwoOfFour", "passwords count=2 length=4 case=mixed", true, 400000},
                    SampledCase{"ThreeOfFour", "passwords count=3 length=4 case=mixed", true, 400000},
                    SampledCase{"TwoOfFiveOneConverted",
                                "passwords count=2 length=5 case=mixed special=2 convert=1", true, 400000},
                    // The batches the documents give figures for.
                    SampledCase{"TwoOfEight", "passwords count=2 length=8 case=mixed", false, 200000},
                    SampledCase{"ThreeOfEight", "passwords count=3 length=8 case=mixed", false, 200000},
                    SampledCase{"TenOfEight", "passwords count=10 length=8 case=mixed", false, 200000},
                    SampledCase{"TenOfTwenty", "passwords count=10 length=20 case=mixed", false, 200000}),
    [](const testing::TestParamInfo<SampledCase>& info) { return info.param.name; });

struct NoLinkCase {
    const char* name;
    const char* settings;
};

class NoLink : public testing::TestWithParam<NoLinkCase> {};

TEST_P(NoLink, TellsNothing) {
    EXPECT_EQ(mixedCaseLinkBits(*parseSettings(GetParam().settings)), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, NoLink,
                         testing::Values(NoLinkCase{"OnePassword", "passwords count=1 length=8 case=mixed"},
                                         NoLinkCase{"LowerCase", "passwords count=3 length=8"},
                                         NoLinkCase{"ProperCase", "passwords count=3 length=8 case=proper"},
                                         NoLinkCase{"Passphrases", "passphrase count=3 case=mixed"},
                                         // The first letter is never raised, and every other is converted.
                                         NoLinkCase{
                                             "NothingOfTheFirstToRaise",
                                             "passwords count=3 length=5 case=mixed special=2 convert=4"}),
                         [](const testing::TestParamInfo<NoLinkCase>& info) { return info.param.name; });

// What the documents and the tooltip quote.
TEST(LinkFigures, OfTheQuotedBatches) {
    const auto linkOf = [](const char* settings) { return mixedCaseLinkBits(*parseSettings(settings)); };
    EXPECT_NEAR(linkOf("passwords count=2 length=8 case=mixed"), 0.7371, 5e-5);
    EXPECT_NEAR(linkOf("passwords count=3 length=8 case=mixed"), 0.6612, 5e-5);
    EXPECT_NEAR(linkOf("passwords count=10 length=8 case=mixed"), 0.3245, 5e-5);
    EXPECT_NEAR(linkOf("passwords count=10 length=20 case=mixed"), 0.7005, 5e-5);
    EXPECT_NEAR(linkOf("passwords count=100 length=8 case=mixed"), 0.0432, 5e-5);
}
} // namespace

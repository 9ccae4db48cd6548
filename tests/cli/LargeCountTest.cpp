// Counts past the window's batch: the command line makes them as the window's batches one after
// another, tells the figure of the weakest password it prints, and stops as soon as its output
// cannot be written.
#include "cli/CommandLineOptions.h"
#include "cli/ExitCodes.h"
#include "cli/JsonOutput.h"
#include "cli/ResultStream.h"
#include "cli/ResultText.h"
#include "engine/Settings.h"
#include "engine/strength/Strength.h"
#include "engine/strength/StrengthRating.h"
#include "engine/words/WordSource.h"
#include "support/CliRun.h"
#include "support/GeneratorFixture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <streambuf>

namespace {
struct BatchCase {
    const char* name;
    std::vector<std::string> flags;
    const char* settings;
    // The window's batches the count is made of, in order.
    std::vector<int> batches;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

const BatchCase kBatchCases[] = {
    {"OneOverTheWindowsMost",
     {"-n", "1001", "-l", "10", "--case", "mixed"},
     "passwords length=10 case=mixed",
     {501, 500}},
    {"TwoFullBatchesOfTheLongest",
     {"-n", "2000", "-l", "128", "--special", "40", "--case", "mixed"},
     "passwords length=128 special=3 convert=40 case=mixed",
     {1000, 1000}},
    {"ThreeUnevenBatches",
     {"-n", "2999", "-l", "7", "--mixed", "2", "--case", "mixed"},
     "passwords length=7 special=4 convert=2 case=mixed",
     {1000, 1000, 999}},
};

class Batches : public testing::TestWithParam<BatchCase> {};

// Mixed case raises letters over a whole batch, so each batch must be one the window makes: the same
// draws, in the same order, as that many Start clicks.
TEST_P(Batches, AreTheWindowsRunsOneAfterAnother) {
    const BatchCase& c = GetParam();
    constexpr std::uint64_t kSeed = 11;
    const CliResult r = runCli(c.flags, kSeed);
    ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;

    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    Engine window(random);
    Settings settings = *parseSettings(c.settings, nullptr, kCommandLineLimits);
    std::string expected;
    for (const int quantity : c.batches) {
        settings.quantity = quantity;
        expected += onePasswordPerLine(window.engine.run(settings));
    }
    EXPECT_EQ(r.out, expected);
}

// The figure describes one result of what is printed: the weakest password of every batch.
TEST_P(Batches, TellTheFigureOfTheirWeakestPassword) {
    const BatchCase& c = GetParam();
    std::vector<std::string> flags = c.flags;
    flags.push_back("--strength");
    const CliResult r = runCli(flags);
    ASSERT_EQ(r.exitCode, kExitSuccess) << r.err;

    Settings settings = *parseSettings(c.settings, nullptr, kCommandLineLimits);
    Bits weakest{INFINITY, INFINITY};
    for (const int quantity : c.batches) {
        settings.quantity = quantity;
        const Bits bits = strengthOf(settings, {});
        weakest =
            Bits{std::min(weakest.shannon, bits.shannon), std::min(weakest.minEntropy, bits.minEntropy)};
    }
    EXPECT_EQ(r.err, "Strength: min-entropy " + strengthText(weakest) + ", Shannon entropy " +
                         bitsText(weakest.shannon) + " bits\n");
}

INSTANTIATE_TEST_SUITE_P(Counts, Batches, testing::ValuesIn(kBatchCases),
                         [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

// Counts the draws of a seeded source.
class CountingRandom final : public RandomSource {
public:
    CountingRandom(std::uint64_t seed, std::uint64_t& draws)
        : source_(SodiumRandom::fromSeed(seed)), draws_(draws) {}
    double next() override {
        ++draws_;
        return source_.next();
    }
    void fill(double* out, std::size_t count) override {
        draws_ += count;
        source_.fill(out, count);
    }
    void reseed(double clockValue) override { source_.reseed(clockValue); }

private:
    SodiumRandom source_;
    std::uint64_t& draws_;
};

// Standard output that takes everything, or nothing.
class Sink final : public std::streambuf {
public:
    explicit Sink(bool takes) : takes_(takes) {}

protected:
    int overflow(int c) override { return takes_ ? c : traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return takes_ ? count : 0; }

private:
    bool takes_;
};

struct DrawnRun {
    int exitCode;
    std::string err;
    std::uint64_t draws;
};

DrawnRun drawnRun(const std::vector<std::string>& args, bool outputTakes) {
    std::uint64_t draws = 0;
    FixedClock clock;
    const CommandLineSeams seams{[] { return std::string(); },
                                 [&draws] { return std::make_unique<CountingRandom>(3, draws); }, clock,
                                 ZELVANE_APP_FOLDER};
    Sink sink(outputTakes);
    std::ostream out(&sink);
    std::ostringstream err;
    const int exitCode = runCommandLine(args, seams, out, err);
    return DrawnRun{exitCode, err.str(), draws};
}

struct StopCase {
    const char* name;
    std::vector<std::string> failing;
    // A shorter run that is written whole: the failing one draws less than this one.
    std::vector<std::string> shorter;
};

class WriteFailure : public testing::TestWithParam<StopCase> {};

// A million results are not made for a reader that cannot take the first of them.
TEST_P(WriteFailure, StopsTheRunAtOnce) {
    const StopCase& c = GetParam();
    const DrawnRun shorter = drawnRun(c.shorter, true);
    ASSERT_EQ(shorter.exitCode, kExitSuccess) << shorter.err;
    const DrawnRun failed = drawnRun(c.failing, false);
    EXPECT_EQ(failed.exitCode, kExitFailure);
    EXPECT_EQ(failed.err, "zelvane-cli: cannot write the output\n");
    EXPECT_LT(failed.draws, shorter.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WriteFailure,
    testing::Values(StopCase{"Passwords", {"-n", "1000000", "-l", "20"}, {"-n", "2000", "-l", "20"}},
                    StopCase{"PasswordsAsJson", {"-n", "1000000", "--json"}, {"-n", "2000", "--json"}},
                    StopCase{
                        "Passphrases", {"-p", "-n", "1000000", "-w", "2"}, {"-p", "-n", "2000", "-w", "2"}}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });
// Words of eight letters for a number of reads, then a failure, as a damaged table can give one at
// any phrase.
class FailingWords final : public WordSource {
public:
    FailingWords(int reads, MessageSink& messages) : reads_(reads), messages_(messages) {}
    bool Read_Words(const std::string&, std::int32_t n, OneBased<std::string>& words,
                    const NumberShuffle&) override {
        if (reads_-- == 0) {
            return showReadFailure(messages_, 0, "the table went bad");
        }
        words.assignEmpty(static_cast<std::size_t>(n));
        for (std::size_t slot = 1; slot <= static_cast<std::size_t>(n); ++slot) {
            words[slot] = "abcdefgh";
        }
        return true;
    }
    WordTableSizes count() const override {
        WordTableSizes sizes;
        sizes.words.fill(100);
        return sizes;
    }

private:
    int reads_;
    MessageSink& messages_;
};

// The longest phrases with the longest separator, each of its characters escaped in JSON, take far
// more than the buffer of a password batch; a run that fails before its thousandth still writes none.
TEST(CompleteOrNothing, AWindowsCountOfTheLongestPhrasesIsWrittenWholeOrNotAtAll) {
    const ParsedCommandLine parsed =
        parseCommandLine({"-p", "-n", "1000", "-w", "14", "--word-length", "8", "-d",
                          std::string(kMostSeparatorCharacters, '\\'), "--json"});
    ASSERT_TRUE(parsed.request) << parsed.error;
    SodiumRandom random = SodiumRandom::fromSeed(1);
    Engine engine(random);
    FailingWords words(999, engine.messages);
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = streamResults(
        resultsInOrder(engine.engine, words, parsed.request->settings), *parsed.request,
        OutputFrame{std::string(kJsonOpening), "}"}, [] {}, out, err);
    EXPECT_EQ(exitCode, kExitFailure);
    EXPECT_EQ(out.str().size(), 0u);
    EXPECT_EQ(engine.messages.messages.size(), 1u);
}
} // namespace

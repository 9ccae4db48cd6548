// Passphrases made on several threads are byte for byte those made one after another from the same
// source and the same clock values, and the clock is read as often.
#include "cli/CommandLine.h"
#include "cli/CommandLineOptions.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordDatabase.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/SteppingClock.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
constexpr std::uint64_t kSeed = 11;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    long clockReads = 0;
};

// A few hundred words of each length: each phrase shuffles whole tables, and small ones keep the
// many runs short.
class SmallWords {
public:
    SmallWords() {
        std::map<std::string, WordRows> tables;
        for (int length = 3; length <= 8; ++length) {
            tables["Char_" + std::to_string(length)] = numberedWords(length, 300);
        }
        writeWordDb(file(), tables);
    }
    std::string file() const { return (folder_.path() / "words.db").string(); }

private:
    TempFolder folder_;
};

const SmallWords& smallWords() {
    static const SmallWords words;
    return words;
}

Outcome runWith(std::vector<std::string> args) {
    args.insert(args.end(), {"--database", smallWords().file()});
    SteppingClock clock;
    const CommandLineSeams seams{[] { return std::string(); },
                                 [] { return std::make_unique<SodiumRandom>(SodiumRandom::fromSeed(kSeed)); },
                                 clock,
                                 {}};
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.exitCode = runCommandLine(args, seams, out, err);
    run.out = out.str();
    run.err = err.str();
    run.clockReads = clock.reads();
    return run;
}

// The phrases as one generator makes them, one run after another, each on a line.
Outcome oneAfterAnother(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = parseCommandLine(args);
    EXPECT_TRUE(parsed.request) << parsed.error;
    const Settings& settings = parsed.request->settings;
    SteppingClock clock;
    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    RecordingMessages messages;
    WordDatabase words(messages);
    EXPECT_FALSE(words.open(smallWords().file(), TrustScope::FileOnly));
    basPassphrase engine(random, clock, Yield{}, messages);
    Outcome run;
    for (int i = 0; i < settings.quantity; ++i) {
        run.out += engine.run(settings, words);
        run.out += '\n';
    }
    run.exitCode = messages.messages.empty() ? 0 : 1;
    run.clockReads = clock.reads();
    return run;
}

struct ParallelCase {
    const char* name;
    std::vector<std::string> args;
};
using rows::PrintTo;

// The flags of each row, and counts just below, at and above the one from which threads start, and
// over several of a thread's turns.
const std::vector<ParallelCase> kCases = {
    {"SingleLength", {"-p", "-w", "5"}},
    {"RangeOfLengths", {"-p", "-w", "6", "--word-length", "3-8"}},
    {"Group", {"-p", "--group", "special"}},
    {"GroupInARange", {"-p", "-w", "4", "--group", "mixed", "--word-length", "4-7"}},
    {"OneWordAndAGroup", {"-p", "-w", "1", "--group", "numeric"}},
    {"UpperCase", {"-p", "--case", "upper", "--word-length", "3-5"}},
    {"ProperCase", {"-p", "--case", "proper", "--group", "numeric"}},
    {"MixedCase", {"-p", "--case", "mixed", "-w", "7"}},
    {"MixedCaseAndAGroup", {"-p", "--case", "mixed", "--group", "special", "--word-length", "6"}},
    {"MixedCaseInARange", {"-p", "--case", "mixed", "--word-length", "3-8"}},
    {"MixedCaseAndAGroupInARange", {"-p", "--case", "mixed", "--group", "mixed", "--word-length", "3-8"}},
};
const std::vector<int> kCounts = {63, 64, 65, 600};
const std::vector<int> kThreads = {1, 2, 3, 8};

struct Row {
    std::string name;
    ParallelCase settings;
    int count;
    int threads;
};

std::vector<Row> rowsOf() {
    std::vector<Row> rows;
    for (const ParallelCase& c : kCases) {
        for (const int count : kCounts) {
            for (const int threads : kThreads) {
                rows.push_back(Row{std::string(c.name) + "_" + std::to_string(count) + "Phrases_" +
                                       std::to_string(threads) + "Threads",
                                   c, count, threads});
            }
        }
    }
    return rows;
}

class ParallelOutput : public testing::TestWithParam<Row> {};

TEST_P(ParallelOutput, IsTheOutputMadeOneAfterAnother) {
    const Row& row = GetParam();
    std::vector<std::string> args = row.settings.args;
    args.insert(args.end(), {"-n", std::to_string(row.count)});
    const Outcome expected = oneAfterAnother(args);
    ASSERT_EQ(expected.exitCode, 0);
    args.insert(args.end(), {"--threads", std::to_string(row.threads)});
    const Outcome got = runWith(args);
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out, expected.out);
    EXPECT_EQ(got.clockReads, expected.clockReads);
}

INSTANTIATE_TEST_SUITE_P(Settings, ParallelOutput, testing::ValuesIn(rowsOf()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });
} // namespace

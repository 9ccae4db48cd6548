// Passphrases made on several threads are byte for byte those made one after another from the same
// source and the same clock values, and the clock is read as often.
#include "cli/CommandLine.h"
#include "cli/CommandLineOptions.h"
#include "cli/ParallelPhrases.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/SodiumRandom.h"
#include "engine/words/WordDatabase.h"
#include "support/CliRun.h"
#include "support/RecordingMessages.h"
#include "support/RowName.h"
#include "support/SteppingClock.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr std::uint64_t kSeed = 11;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    long clockReads = 0;
    // Which phrase failed, from 1; 0 when none did.
    int failedPhrase = 0;
};

constexpr int kWordsPerTable = 300;

// A few hundred words of each length: each phrase shuffles whole tables, and small ones keep the
// many runs short. With `unnumbered`, as many of each table's numbers are missing (the rows are
// numbered past the table's count), and each costs a phrase one of its tries.
class SmallWords {
public:
    explicit SmallWords(int unnumbered = 0) {
        std::map<std::string, WordRows> tables;
        for (int length = 3; length <= 8; ++length) {
            WordRows rows = numberedWords(length, kWordsPerTable);
            for (int i = 0; i < unnumbered; ++i) {
                rows[static_cast<std::size_t>(i * (kWordsPerTable / unnumbered))].first += 1000;
            }
            tables["Char_" + std::to_string(length)] = rows;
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

Outcome runWith(std::vector<std::string> args, const SmallWords& words = smallWords()) {
    args.insert(args.end(), {"--database", words.file()});
    SteppingClock clock;
    const CliResult result = runCliWithClock(clock, args, kSeed, {});
    Outcome run;
    run.exitCode = result.exitCode;
    run.out = result.out;
    run.err = result.err;
    run.clockReads = clock.reads();
    return run;
}

// The phrases as one generator makes them from the database `file`, one run after another, each on a
// line.
Outcome oneAfterAnother(const std::vector<std::string>& args, const std::string& file) {
    const ParsedCommandLine parsed = parseCommandLine(args);
    EXPECT_TRUE(parsed.request) << parsed.error;
    const Settings& settings = parsed.request->settings;
    SteppingClock clock;
    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    RecordingMessages messages;
    WordDatabase words(messages);
    EXPECT_FALSE(words.open(file, TrustScope::FileOnly));
    basPassphrase engine(random, clock, Yield{}, messages);
    Outcome run;
    for (int i = 0; i < settings.quantity; ++i) {
        const std::string phrase = engine.run(settings, words);
        if (phrase.empty()) {
            run.exitCode = 1;
            run.failedPhrase = i + 1;
            return run;
        }
        run.out += phrase;
        run.out += '\n';
    }
    run.exitCode = 0;
    run.clockReads = clock.reads();
    return run;
}

Outcome oneAfterAnother(const std::vector<std::string>& args, const SmallWords& source = smallWords()) {
    return oneAfterAnother(args, source.file());
}

struct ParallelCase {
    const char* name;
    std::vector<std::string> args;
};
using rows::PrintTo;

// The flags of each row, and counts that take one thread (a run takes one for every 16 phrases after
// the first at most), two, three, and over several batches of up to 8 threads.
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
const std::vector<int> kCounts = {32, 33, 49, 600};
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
// A phrase that fails (its table runs out of tries) ends the run with its own message, as it would
// one after another: the phrases made after it on other threads are dropped, with their messages.
TEST(ParallelFailure, EndsTheRunAtTheFailedPhrase) {
    const SmallWords gappy(10);
    const std::vector<std::string> args = {"-p", "-n", "1000"};
    const Outcome alone = oneAfterAnother(args, gappy);
    // Far enough in that threads made it.
    ASSERT_GT(alone.failedPhrase, 100);
    std::vector<std::string> sequential = args;
    sequential.insert(sequential.end(), {"--threads", "1"});
    const Outcome expected = runWith(sequential, gappy);
    EXPECT_EQ(expected.exitCode, 1);
    EXPECT_NE(expected.err.find("Reading Database"), std::string::npos) << expected.err;
    for (const char* threads : {"2", "8"}) {
        std::vector<std::string> parallel = args;
        parallel.insert(parallel.end(), {"--threads", threads});
        const Outcome got = runWith(parallel, gappy);
        EXPECT_EQ(got.exitCode, expected.exitCode) << threads;
        EXPECT_EQ(got.out, expected.out) << threads;
        EXPECT_EQ(got.err, expected.err) << threads;
        // The clock was read ahead for the rest of the failed phrase's batch.
        EXPECT_GE(got.clockReads, expected.clockReads) << threads;
    }
}
// A table that holds a word twice ends a threaded run as it ends one on one thread.
TEST(ParallelFailure, ATableWithAWordTwiceEndsTheRunAsOnOneThread) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "words.db";
    std::map<std::string, WordRows> tables;
    for (int length = 3; length <= 8; ++length) {
        tables["Char_" + std::to_string(length)] = numberedWords(length, kWordsPerTable);
    }
    tables["Char_8"].back().second = tables["Char_8"].front().second;
    writeWordDb(file, tables);
    const std::vector<std::string> args = {"-p",  "-n",         "300",        "-w", "2", "--word-length",
                                           "3-8", "--database", file.string()};
    SteppingClock oneClock;
    std::vector<std::string> one = args;
    one.insert(one.end(), {"--threads", "1"});
    const CliResult alone = runCliWithClock(oneClock, one, kSeed, {});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_EQ(linesOf(alone.out).size(), 0u);
    EXPECT_NE(alone.err.find("Char_8 holds the word " + tables["Char_8"].front().second + " more than once"),
              std::string::npos)
        << alone.err;
    SteppingClock manyClock;
    std::vector<std::string> many = args;
    many.insert(many.end(), {"--threads", "4"});
    const CliResult threaded = runCliWithClock(manyClock, many, kSeed, {});
    EXPECT_EQ(threaded.exitCode, alone.exitCode);
    EXPECT_EQ(threaded.out, alone.out);
    EXPECT_EQ(threaded.err, alone.err);
}

// A stepping clock that, at its first read, does something to the database file: that read is the
// first phrase's reseed, after the run opened the file and before any thread opens it.
class ClockThatActs final : public Clock {
public:
    explicit ClockThatActs(std::function<void()> act) : act_(std::move(act)) {}
    double now() override {
        if (act_) {
            const std::function<void()> act = std::move(act_);
            act_ = nullptr;
            act();
        }
        return stepping_.now();
    }

private:
    std::function<void()> act_;
    SteppingClock stepping_;
};

// The small words under the other numbers, the last first: another database, with other phrases.
void writeReversedWords(const std::filesystem::path& file) {
    std::map<std::string, WordRows> tables;
    for (int length = 3; length <= 8; ++length) {
        WordRows rows = numberedWords(length, kWordsPerTable);
        std::reverse(rows.begin(), rows.end());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].first = static_cast<long long>(i + 1);
        }
        tables["Char_" + std::to_string(length)] = rows;
    }
    writeWordDb(file, tables);
}

struct FileChange {
    const char* name;
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& spare)> change;
};

class ParallelFileChange : public testing::TestWithParam<FileChange> {};

// The threads read the file the run opened, or none: one put in its place, with other words under
// the same numbers, or its removal, leaves the output that of the file first opened.
TEST_P(ParallelFileChange, LeavesTheOutputOfTheFileFirstOpened) {
    const std::vector<std::string> args = {"-p", "-n", "200"};
    const Outcome expected = oneAfterAnother(args);
    ASSERT_EQ(expected.exitCode, 0);
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "words.db";
    std::filesystem::copy_file(smallWords().file(), file);
    const std::filesystem::path spare = folder.path() / "other.db";
    writeReversedWords(spare);
    ClockThatActs clock([&] { GetParam().change(file, spare); });
    std::vector<std::string> parallel = args;
    parallel.insert(parallel.end(), {"--database", file.string(), "--threads", "4"});
    const CliResult run = runCliWithClock(clock, parallel, kSeed, {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected.out);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ParallelFileChange,
    testing::Values(FileChange{"Replaced",
                               [](const std::filesystem::path& file, const std::filesystem::path& spare) {
                                   std::filesystem::rename(spare, file);
                               }},
                    FileChange{"Removed",
                               [](const std::filesystem::path& file, const std::filesystem::path&) {
                                   std::filesystem::remove(file);
                               }}),
    [](const testing::TestParamInfo<FileChange>& info) { return std::string(info.param.name); });

// Two databases, exchanged at the path again and again during threaded runs: each run's phrases all
// come from one of them, as one thread makes them from it, whenever the exchange lands.
TEST(ParallelFileExchange, NeverMixesTwoFiles) {
    const std::vector<std::string> args = {"-p", "-n", "100"};
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "words.db";
    const std::filesystem::path other = folder.path() / "other.db";
    std::filesystem::copy_file(smallWords().file(), file);
    writeReversedWords(other);
    const Outcome fromFile = oneAfterAnother(args, file.string());
    const Outcome fromOther = oneAfterAnother(args, other.string());
    ASSERT_EQ(fromFile.exitCode, 0);
    ASSERT_EQ(fromOther.exitCode, 0);
    ASSERT_NE(fromFile.out, fromOther.out);
    std::vector<std::string> parallel = args;
    parallel.insert(parallel.end(), {"--database", file.string(), "--threads", "4"});
    constexpr int kRuns = 200;
    constexpr int kMostSwaps = 10'000'000;
    std::atomic<bool> running{true};
    std::thread swapper([&] {
        for (int i = 0; i < kMostSwaps && running; ++i) {
            ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
        }
    });
    int mixed = 0;
    for (int i = 0; i < kRuns; ++i) {
        SteppingClock clock;
        const CliResult run = runCliWithClock(clock, parallel, kSeed, {});
        if (run.exitCode != 0 || !run.err.empty() || (run.out != fromFile.out && run.out != fromOther.out)) {
            ++mixed;
        }
    }
    running = false;
    swapper.join();
    EXPECT_EQ(mixed, 0) << "of " << kRuns << " runs";
}

// What a thread throws, here its words' opening running out of memory, comes out of the run on the
// calling thread once the run reaches that phrase, after every thread has ended; it never ends the
// program from the thread.
TEST(ParallelFailure, ThrowsAThreadsExceptionOnTheCallingThread) {
    const ParsedCommandLine parsed = parseCommandLine({"-p", "-n", "100"});
    ASSERT_TRUE(parsed.request);
    SteppingClock clock;
    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    RecordingMessages messages;
    WordDatabase words(messages);
    ASSERT_FALSE(words.open(smallWords().file(), TrustScope::FileOnly));
    const PhraseRun run{parsed.request->settings,
                        random,
                        clock,
                        messages,
                        words,
                        [](MessageSink&) -> std::unique_ptr<WordSource> { throw std::bad_alloc(); }};
    int taken = 0;
    EXPECT_THROW(makePhrasesInParallel(run, 4,
                                       [&](std::string&) {
                                           ++taken;
                                           return true;
                                       }),
                 std::bad_alloc);
    // The first phrase is made on the calling thread, before any other starts.
    EXPECT_EQ(taken, 1);
}

// Where the system gives no thread (a process limit the user is at), the run is made in order, with
// the same output. Root is not held to the limit, so a root test runs as nobody.
TEST(ParallelFailure, WithoutThreadsIsTheOutputMadeOneAfterAnother) {
    const std::vector<std::string> args = {"-p", "-n", "100"};
    const Outcome expected = oneAfterAnother(args);
    ASSERT_EQ(expected.exitCode, 0);
    const TempFolder folder;
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec);
    const std::filesystem::path file = folder.path() / "words.db";
    std::filesystem::copy_file(smallWords().file(), file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    constexpr int kSame = 0;
    constexpr int kDiffers = 1;
    constexpr int kCannotDrop = 2;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            ::_exit(kCannotDrop);
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_NPROC, &limit);
        limit.rlim_cur = 1;
        if (::setrlimit(RLIMIT_NPROC, &limit) != 0) {
            ::_exit(kCannotDrop);
        }
        std::vector<std::string> parallel = args;
        parallel.insert(parallel.end(), {"--database", file.string(), "--threads", "4"});
        SteppingClock clock;
        const CliResult run = runCliWithClock(clock, parallel, kSeed, {});
        const bool same = run.exitCode == 0 && run.err.empty() && run.out == expected.out;
        ::_exit(same ? kSame : kDiffers);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotDrop) {
        GTEST_SKIP() << "no unprivileged user with a process limit to run as";
    }
    EXPECT_EQ(WEXITSTATUS(status), kSame);
}

// Words from a list are shared by the threads, and drawn as one thread draws them: words of uneven
// lengths too, whose phrases end at different points of the stream in mixed case.
TEST(ParallelWordList, IsTheOutputOfOneThread) {
    const TempFolder folder;
    const std::filesystem::path list = folder.path() / "words.txt";
    {
        std::ofstream file(list);
        for (int length = 1; length <= 12; ++length) {
            for (const auto& [number, word] : numberedWords(length, 40)) {
                file << word << '\n';
            }
        }
    }
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--group", "numeric"},
          {"--case", "mixed"},
          {"--case", "mixed", "--group", "mixed"},
          {"--word-length", "5", "--case", "mixed", "--group", "special"}}) {
        const auto run = [&](const char* threads) {
            SteppingClock clock;
            std::vector<std::string> args = {"-p",          "-n",        "300",  "--wordlist",
                                             list.string(), "--threads", threads};
            args.insert(args.end(), options.begin(), options.end());
            const CliResult run = runCliWithClock(clock, args, kSeed, {});
            EXPECT_EQ(run.exitCode, 0) << run.err;
            return run.out;
        };
        const std::string one = run("1");
        EXPECT_EQ(linesOf(one).size(), 300u);
        EXPECT_EQ(run("4"), one) << options[1];
    }
}
} // namespace

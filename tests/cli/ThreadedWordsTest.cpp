// The threads of a passphrase run share the tables the run read: no thread opens a connection or
// runs a statement of its own, so the SQLite work of a run does not grow with its phrases or threads
// (counted through the wrapped SQLite calls, support/SqliteCallCount.h).
#include "support/CliRun.h"
#include "support/RowName.h"
#include "support/SqliteCallCount.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
using rows::PrintTo;

struct LengthRow {
    const char* name;
    const char* lengths;
};

class ThreadedWords : public testing::TestWithParam<LengthRow> {};

TEST_P(ThreadedWords, ShareTheRunsTablesWithoutAConnectionOfTheirOwn) {
    const TempFolder folder;
    const std::string file = (folder.path() / "words.db").string();
    std::map<std::string, WordRows> tables;
    for (int length = 3; length <= 8; ++length) {
        tables["Char_" + std::to_string(length)] = numberedWords(length, 300);
    }
    writeWordDb(file, tables);
    const auto run = [&](const char* count, const char* threads, SqliteCallCount& work) {
        const SqliteCallWatch watch;
        const CliResult result = runCli({"-p", "-n", count, "-w", "5", "--word-length", GetParam().lengths,
                                         "--threads", threads, "--database", file},
                                        7);
        work = watch.sinceThen();
        return result;
    };
    SqliteCallCount one;
    SqliteCallCount many;
    const CliResult alone = run("1", "1", one);
    const CliResult threaded = run("2000", "8", many);
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    ASSERT_EQ(threaded.exitCode, 0) << threaded.err;
    EXPECT_EQ(linesOf(threaded.out).size(), 2000u);
    EXPECT_EQ(linesOf(threaded.out).front(), linesOf(alone.out).front());
    EXPECT_EQ(many.opens, 1);
    // The tables are read once, as for one phrase; no word costs a statement.
    EXPECT_EQ(many.steps, one.steps);
    EXPECT_EQ(many.vmSteps, one.vmSteps);
}

INSTANTIATE_TEST_SUITE_P(Runs, ThreadedWords,
                         testing::Values(LengthRow{"OneLength", "5"}, LengthRow{"RangeOfLengths", "3-8"}),
                         [](const testing::TestParamInfo<LengthRow>& info) { return info.param.name; });
} // namespace

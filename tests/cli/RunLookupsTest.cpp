// What a run looks at on the machine: a password run needs neither the word database nor the count
// of processors, so it neither looks for the one nor reads the other. The test replaces the C
// library's `stat`, `lstat` and `get_nprocs` with counting ones (the program's own definitions win
// for every call, the C++ library's included), so it is a program of its own.
#include "engine/words/DatabaseLocation.h"
#include "support/CliRun.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::atomic<bool> watching{false};
std::atomic<int> databaseLookups{0};
std::atomic<int> processorCounts{0};

void noteLookup(const char* path) {
    if (watching && std::strstr(path, kDatabaseFileName.data()) != nullptr) {
        ++databaseLookups;
    }
}
} // namespace

extern "C" int stat(const char* path, struct stat* status) {
    noteLookup(path);
    return fstatat(AT_FDCWD, path, status, 0);
}

extern "C" int lstat(const char* path, struct stat* status) {
    noteLookup(path);
    return fstatat(AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW);
}

extern "C" int get_nprocs() {
    if (watching) {
        ++processorCounts;
    }
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

namespace {
struct LookupCase {
    const char* name;
    std::vector<std::string> args;
    bool looksForTheDatabase;
    bool countsProcessors;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class RunLookups : public testing::TestWithParam<LookupCase> {};

TEST_P(RunLookups, LookOnlyForWhatTheRunUses) {
    const LookupCase& c = GetParam();
    databaseLookups = 0;
    processorCounts = 0;
    watching = true;
    const CliResult result = runCli(c.args);
    watching = false;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(databaseLookups > 0, c.looksForTheDatabase) << databaseLookups << " lookups of the database";
    EXPECT_EQ(processorCounts > 0, c.countsProcessors) << processorCounts << " counts of the processors";
}

// The phrase rows show that the counting sees what a run looks at.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunLookups,
    testing::Values(LookupCase{"OnePassword", {"-n", "1", "-l", "20", "--mixed", "19"}, false, false},
                    LookupCase{"PasswordsInColumns", {"-n", "30", "--columns"}, false, false},
                    LookupCase{"PasswordsAsJsonWithTheStrength", {"-n", "3", "--json"}, false, false},
                    LookupCase{"PasswordsInBatches", {"-n", "2500", "-l", "9"}, false, false},
                    LookupCase{"PhrasesOnOneThread", {"-p", "-n", "3", "--threads", "1"}, true, false},
                    LookupCase{"PhrasesOnTheMachinesThreads", {"-p", "-n", "40"}, true, true}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });
} // namespace

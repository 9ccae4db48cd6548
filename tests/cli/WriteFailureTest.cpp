// The built program with a standard output it cannot write to. A reader that goes away ends it
// quietly by SIGPIPE, as it ends the tools beside it in a pipeline; any other failure is a message
// and exit status 1, never a signal.
#include "cli/ExitCodes.h"
#include "support/CliProcess.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {
enum class Target { Closed, FullDisk, FileOverTheSizeLimit };

struct WriteFailureCase {
    const char* name;
    Target target;
    std::vector<std::string> args;
    std::string reason;
};
// Test names show the row, not its bytes.
using rows::PrintTo;

class WriteFailures : public testing::TestWithParam<WriteFailureCase> {
protected:
    TempFolder folder;
};

TEST_P(WriteFailures, ExitOneWithAMessage) {
    const WriteFailureCase& c = GetParam();
    CliChild child;
    UniqueFd target;
    switch (c.target) {
    case Target::Closed:
        break;
    case Target::FullDisk:
        target = UniqueFd(::open("/dev/full", O_WRONLY | O_CLOEXEC));
        break;
    case Target::FileOverTheSizeLimit:
        // As `ulimit -f 0` leaves it: no byte may be written to a regular file.
        target = UniqueFd(::open((folder.path() / "out.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        child.fileSizeLimit = 0;
        break;
    }
    if (c.target != Target::Closed) {
        ASSERT_GE(target.get(), 0);
        child.standardOutput = target.get();
    }
    const ChildEnd end = runCliProcess(c.args, child);
    ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status);
    EXPECT_EQ(WEXITSTATUS(end.status), kExitFailure);
    EXPECT_EQ(end.err, "zelvane-cli: cannot write the output: " + c.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, WriteFailures,
    testing::Values(
        WriteFailureCase{"ClosedStandardOutput", Target::Closed, {"-n", "5"}, "Bad file descriptor"},
        WriteFailureCase{"ClosedBeforeAPassphrase", Target::Closed, {"-p"}, "Bad file descriptor"},
        WriteFailureCase{"FullDisk", Target::FullDisk, {"-n", "1000", "-l", "20"}, "No space left on device"},
        WriteFailureCase{"PassphrasesOnThreadsToAFullDisk",
                         Target::FullDisk,
                         {"-p", "-n", "1000", "--threads", "4"},
                         "No space left on device"},
        WriteFailureCase{"FullDiskForAMillion",
                         Target::FullDisk,
                         {"-n", "1000000", "-l", "128"},
                         "No space left on device"},
        WriteFailureCase{
            "FileSizeLimitForAMillion", Target::FileOverTheSizeLimit, {"-n", "1000000"}, "File too large"},
        WriteFailureCase{"HelpToAFullDisk", Target::FullDisk, {"--help"}, "No space left on device"},
        WriteFailureCase{"FileSizeLimit", Target::FileOverTheSizeLimit, {"-n", "3"}, "File too large"}),
    [](const testing::TestParamInfo<WriteFailureCase>& info) { return info.param.name; });

struct ReaderGoneCase {
    const char* name;
    std::vector<std::string> args;
    // The reader takes the first line before it goes, as `head -1` does; otherwise it is gone
    // before the program starts.
    bool readsALine;
    // Started with SIGPIPE ignored: the program cannot end by it, and exits with its number instead.
    bool ignoresSigpipe = false;
};

class ReaderGone : public testing::TestWithParam<ReaderGoneCase> {};

TEST_P(ReaderGone, EndsBySigpipeOrItsStatusAndSaysNothing) {
    const ReaderGoneCase& c = GetParam();
    OwnedPipe output = makePipe();
    // The smallest pipe the system gives, so the output below cannot all fit in it.
    ::fcntl(output.write.get(), F_SETPIPE_SZ, 4096);
    ASSERT_LT(::fcntl(output.write.get(), F_GETPIPE_SZ), 20000);
    if (!c.readsALine) {
        output.read.close();
    }
    CliChild child;
    child.standardOutput = output.write.get();
    child.ignoresSigpipe = c.ignoresSigpipe;
    CliProcess program(c.args, child);
    output.write.close();
    if (c.readsALine) {
        std::string line;
        char byte = 0;
        while (::read(output.read.get(), &byte, 1) == 1 && byte != '\n') {
            line += byte;
        }
        EXPECT_FALSE(line.empty());
        output.read.close();
    }
    const ChildEnd end = program.finish();
    if (c.ignoresSigpipe) {
        ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status);
        EXPECT_EQ(WEXITSTATUS(end.status), kExitReaderGone);
    } else {
        ASSERT_TRUE(WIFSIGNALED(end.status)) << "exit status " << WEXITSTATUS(end.status) << ": " << end.err;
        EXPECT_EQ(WTERMSIG(end.status), SIGPIPE);
    }
    EXPECT_EQ(end.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ReaderGone,
    testing::Values(
        ReaderGoneCase{"BeforeTheOutput", {"-n", "3"}, false},
        ReaderGoneCase{"BeforeTheHelp", {"--help"}, false},
        // About 21 kB, past the pipe's room.
        ReaderGoneCase{"AfterTheFirstLine", {"-n", "1000", "-l", "20"}, true},
        ReaderGoneCase{"AfterTheFirstPhrase", {"-p", "-n", "1000", "-w", "14"}, true},
        ReaderGoneCase{"AfterTheFirstOfAMillion", {"-n", "1000000", "-l", "20"}, true},
        ReaderGoneCase{"AfterTheFirstOfAMillionPhrases", {"-p", "-n", "1000000"}, true},
        ReaderGoneCase{
            "AfterTheFirstOfAMillionPhrasesOnThreads", {"-p", "-n", "1000000", "--threads", "4"}, true},
        ReaderGoneCase{"IgnoredBeforeTheHelp", {"--help"}, false, true},
        ReaderGoneCase{"IgnoredAfterTheFirstOfAMillion", {"-n", "1000000", "-l", "20"}, true, true}),
    [](const testing::TestParamInfo<ReaderGoneCase>& info) { return info.param.name; });
} // namespace

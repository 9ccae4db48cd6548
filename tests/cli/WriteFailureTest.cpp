// The built program with a standard output it cannot write to: it exits 1 with a message, and is
// not ended by a signal.
#include "cli/ExitCodes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {
enum class Target { Closed, FullDisk, PipeWithoutReader };

struct WriteFailureCase {
    const char* name;
    Target target;
    std::vector<std::string> args;
    std::string reason;
};
// Test names show the row, not its bytes.
void PrintTo(const WriteFailureCase& c, std::ostream* os) {
    *os << c.name;
}

struct ChildEnd {
    int status = 0;
    std::string err;
};

ChildEnd runWithStandardOutput(Target target, const std::vector<std::string>& args) {
    int errPipe[2];
    int outPipe[2] = {-1, -1};
    EXPECT_EQ(pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (target) {
    case Target::Closed:
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        break;
    case Target::FullDisk:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case Target::PipeWithoutReader:
        EXPECT_EQ(pipe(outPipe), 0);
        close(outPipe[0]);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, outPipe[1]);
        break;
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[1]);

    std::vector<std::string> words = {ZELVANE_CLI};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, ZELVANE_CLI, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(errPipe[1]);
    if (outPipe[1] >= 0) {
        close(outPipe[1]);
    }

    ChildEnd end;
    char buffer[512];
    for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        end.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(errPipe[0]);
    EXPECT_EQ(waitpid(child, &end.status, 0), child);
    return end;
}

class WriteFailures : public testing::TestWithParam<WriteFailureCase> {};

TEST_P(WriteFailures, ExitOneWithAMessage) {
    const WriteFailureCase& c = GetParam();
    const ChildEnd end = runWithStandardOutput(c.target, c.args);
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
        WriteFailureCase{"HelpToAFullDisk", Target::FullDisk, {"--help"}, "No space left on device"},
        WriteFailureCase{"ReaderGone", Target::PipeWithoutReader, {"-n", "3"}, "Broken pipe"}),
    [](const testing::TestParamInfo<WriteFailureCase>& info) { return info.param.name; });
} // namespace

// Once the window is gone, the process ends within a bound with the status it meant, whatever its
// teardown does: a child process stands for the program, its teardown hanging where the platform
// library's has been seen to (in a destructor on the way out of main, in an exit handler).
#include "shell/ExitDeadline.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {
using rows::PrintTo;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kTestBound{200};
// Only so that a deadline that never fires ends the test as a failure rather than a hang.
constexpr auto kGiveUpAfter = 60s;

enum class Teardown { Hangs, HangsInAnExitHandler, EndsByItself };

struct DeadlineCase {
    const char* name;
    Teardown teardown;
    std::chrono::milliseconds bound;
    int status;
};

[[noreturn]] void hang() {
    for (;;) {
        ::pause();
    }
}

// The child: arms the deadline as the program does once its window is gone, then tears down.
[[noreturn]] void runChild(const DeadlineCase& row) {
    switch (row.teardown) {
    case Teardown::Hangs:
        endWithin(row.bound, row.status);
        hang();
    case Teardown::HangsInAnExitHandler:
        std::atexit(hang);
        endWithin(row.bound, row.status);
        std::exit(row.status);
    case Teardown::EndsByItself:
        endWithin(row.bound, 99);
        std::exit(row.status);
    }
    std::abort();
}

class ExitDeadlineTest : public testing::TestWithParam<DeadlineCase> {};

TEST_P(ExitDeadlineTest, TheProcessEndsWithItsStatus) {
    const DeadlineCase& row = GetParam();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        runChild(row);
    }
    int status = 0;
    pid_t ended = 0;
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the process did not end";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), row.status);
}

INSTANTIATE_TEST_SUITE_P(
    Teardowns, ExitDeadlineTest,
    testing::Values(DeadlineCase{"HangingTeardownEndsAtTheBound", Teardown::Hangs, kTestBound, 0},
                    DeadlineCase{"HangingTeardownKeepsAFailureStatus", Teardown::Hangs, kTestBound, 1},
                    DeadlineCase{"HangingExitHandlerEndsAtTheBound", Teardown::HangsInAnExitHandler,
                                 kTestBound, 3},
                    // The deadline is far off; the process does not wait for it, nor take its status.
                    DeadlineCase{"ATeardownThatEndsIsNotHeldUp", Teardown::EndsByItself, 3600s, 5}),
    [](const testing::TestParamInfo<DeadlineCase>& info) { return std::string(info.param.name); });
} // namespace

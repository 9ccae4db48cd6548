// The built program under an address space limit (`ulimit -v`): wherever the memory runs out, on one
// thread or on many, it says so in plain words and exits with 1.
#include "cli/ExitCodes.h"
#include "support/CliProcess.h"
#include "support/RowName.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {
// AddressSanitizer reserves far more address space than any limit a run could live with.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

constexpr rlim_t kMegabyte = 1024 * 1024;
// From where the loader cannot even map the libraries to where every run has room, a megabyte at a
// time: where the run runs out of memory moves from reading the list to starting threads and to
// making phrases.
constexpr rlim_t kFewestMegabytes = 4;
constexpr rlim_t kMostMegabytes = 72;

const std::string kOutOfMemoryLine =
    "zelvane-cli: Out of Memory: The system has no more memory to give, and the run was ended.\n";

struct LimitCase {
    const char* name;
    const char* threads;
};
using rows::PrintTo;

class AddressSpaceLimits : public testing::TestWithParam<LimitCase> {
protected:
    TempFolder folder;
};

TEST_P(AddressSpaceLimits, EveryRunIsMadeOrSaysItRanOutOfMemory) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limits leave";
    }
    const std::filesystem::path list = folder.path() / "list.txt";
    {
        std::ofstream text(list, std::ios::binary);
        for (int length = 3; length <= 8; ++length) {
            for (const auto& row : numberedWords(length, 500)) {
                text << row.second << '\n';
            }
        }
    }
    std::filesystem::permissions(list,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const UniqueFd nowhere(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    ASSERT_GE(nowhere.get(), 0);
    int made = 0;
    int outOfMemory = 0;
    for (rlim_t megabytes = kFewestMegabytes; megabytes <= kMostMegabytes; ++megabytes) {
        SCOPED_TRACE(std::to_string(megabytes) + " MiB");
        CliChild child;
        child.standardOutput = nowhere.get();
        child.addressSpaceLimit = megabytes * kMegabyte;
        const ChildEnd end = runCliProcess({"-p", "-n", "300", "-w", "5", "--word-length", "3-8",
                                            "--wordlist", list.string(), "--threads", GetParam().threads},
                                           child);
        ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status) << ": " << end.err;
        const int status = WEXITSTATUS(end.status);
        if (status == 127 && end.err.find("error while loading shared libraries") != std::string::npos) {
            continue; // the loader's own failure, before the program runs
        }
        if (status == kExitSuccess && end.err.empty()) {
            ++made;
        } else {
            EXPECT_EQ(status, kExitFailure);
            EXPECT_EQ(end.err, kOutOfMemoryLine);
            ++outOfMemory;
        }
    }
    EXPECT_GT(made, 0);
    EXPECT_GT(outOfMemory, 0);
}

// Many threads, each running out of memory in turn as it opens the database: the room the system keeps
// for throwing an exception is small, and what each thread met must not use it up.
TEST(AddressSpaceLimit, ManyThreadsOutOfMemorySayItOnce) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limits leave";
    }
    const UniqueFd nowhere(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    ASSERT_GE(nowhere.get(), 0);
    for (const rlim_t megabytes : {300, 600, 1200}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MiB");
        CliChild child;
        child.standardOutput = nowhere.get();
        child.addressSpaceLimit = megabytes * kMegabyte;
        const ChildEnd end = runCliProcess({"-p", "-n", "5000", "--threads", "256"}, child);
        ASSERT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status) << ": " << end.err;
        if (WEXITSTATUS(end.status) != kExitSuccess || !end.err.empty()) {
            EXPECT_EQ(WEXITSTATUS(end.status), kExitFailure);
            EXPECT_EQ(end.err, kOutOfMemoryLine);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, AddressSpaceLimits,
                         testing::Values(LimitCase{"OneThread", "1"}, LimitCase{"SixteenThreads", "16"}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });
} // namespace

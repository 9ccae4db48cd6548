// What the program's start-up does before its window: core dumps off, and the random source check's
// report.
#include "shell/Startup.h"
#include "engine/Hardening.h"
#include "support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace {
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::string contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

const std::string kReason = "getrandom: Function not implemented; /dev/urandom: No such file or directory";
const std::string kText =
    "Zelvane cannot start: the system's random number source cannot be read (" + kReason + ").";
} // namespace

TEST(Startup, AFailingRandomSourceIsToldOnStandardErrorAndInABox) {
    const File errors(std::tmpfile());
    ASSERT_TRUE(errors);
    RecordingMessages box;
    reportRandomProblem(kReason, errors.get(), &box);
    EXPECT_EQ(contents(errors.get()), kText + "\n");
    ASSERT_EQ(box.messages.size(), 1u);
    EXPECT_EQ(box.messages[0].title, "Random Numbers");
    EXPECT_EQ(box.messages[0].text, kText);
    EXPECT_EQ(box.messages[0].icon, MessageIcon::Critical);
}

TEST(Startup, WithoutADisplayTheRandomSourceProblemIsToldOnStandardErrorOnly) {
    const File errors(std::tmpfile());
    ASSERT_TRUE(errors);
    reportRandomProblem(kReason, errors.get(), nullptr);
    EXPECT_EQ(contents(errors.get()), kText + "\n");
}

// Each test runs in a process of its own under CTest, so this one leaves no other test undumpable.
TEST(Startup, CoreDumpsAreOffAfterHardening) {
    // Core files allowed as far as the hard limit lets them, so the check below shows a change.
    rlimit allowed{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &allowed), 0);
    allowed.rlim_cur = allowed.rlim_max;
    ::setrlimit(RLIMIT_CORE, &allowed);
    disableCoreDumps();
    EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    rlimit core{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &core), 0);
    EXPECT_EQ(core.rlim_cur, 0u);
}

// The built program, caught while it writes its results, has the window's hardening: it cannot be
// dumped, and its core size limit is 0. Seen from outside, in /proc, as any other process would see it.
#include "support/CliProcess.h"
#include "support/WordDbFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {
// An ordinary user for the program when the tests run as root.
constexpr uid_t kNobody = 65534;

// The value after a label in a /proc file, such as "Uid:" in status.
std::string fieldsAfter(const std::string& file, const std::string& label) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(label, 0) == 0) {
            return line.substr(label.size());
        }
    }
    return "(no " + label + ")";
}

std::string firstWords(const std::string& text, int count) {
    std::istringstream in(text);
    std::string words;
    std::string word;
    for (int i = 0; i < count && in >> word; ++i) {
        words += (i == 0 ? "" : " ") + word;
    }
    return words;
}
} // namespace

TEST(CliHardening, WhileItWritesItCannotBeDumpedAndMakesNoCoreFile) {
    // A process that can be dumped has its /proc files owned by its user; one that cannot, by root.
    // As root, the program runs as an ordinary user, so the two differ: from a copy every user can
    // run.
    const TempFolder folder;
    CliChild child;
    child.allowCoreFiles = true;
    uid_t programUser = ::getuid();
    if (programUser == 0) {
        programUser = kNobody;
        const std::filesystem::path copy = folder.path() / "zelvane-cli";
        std::filesystem::copy_file(ZELVANE_CLI, copy);
        using std::filesystem::perms;
        const perms everyoneRuns = perms::owner_all | perms::group_read | perms::group_exec |
                                   perms::others_read | perms::others_exec;
        std::filesystem::permissions(folder.path(), everyoneRuns);
        std::filesystem::permissions(copy, everyoneRuns);
        child.program = copy.string();
        child.user = programUser;
    }
    OwnedPipe output = makePipe();
    // The smallest pipe, which the results below overfill: the program waits, writing, for a reader.
    ::fcntl(output.write.get(), F_SETPIPE_SZ, 4096);
    ASSERT_LT(::fcntl(output.write.get(), F_GETPIPE_SZ), 20000);
    child.standardOutput = output.write.get();
    CliProcess program({"-n", "1000", "-l", "20"}, child);
    output.write.close();
    char first = 0;
    ASSERT_EQ(::read(output.read.get(), &first, 1), 1) << "the program wrote nothing";

    const std::string proc = "/proc/" + std::to_string(program.pid());
    EXPECT_EQ(firstWords(fieldsAfter(proc + "/status", "Uid:"), 1), std::to_string(programUser));
    struct stat status {};
    ASSERT_EQ(::stat((proc + "/status").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u) << "the program can be dumped: its /proc files belong to its user";
    // Soft and hard limit.
    EXPECT_EQ(firstWords(fieldsAfter(proc + "/limits", "Max core file size"), 2), "0 0");

    output.read.close();
    program.finish();
}

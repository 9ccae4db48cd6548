// Saves into a writable file in a read-only folder, each process killed (SIGKILL) at a moment of its
// own: right after each step of the rewrite, and after seeded random delays over a whole save. However
// it ends, the file holds its old text or its new one, or the old text is in a copy that the next
// start tells of.
#include "output/KeptCopy.h"
#include "output/TextFile.h"
#include "support/RowName.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using rows::PrintTo;

// Who saves: the user running the tests, or `nobody` for root, whom a read-only folder does not bind.
constexpr uid_t kNobody = 65534;
constexpr int kRandomKills = 100;
constexpr std::uint32_t kSeed = 20270105;

uid_t saver() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

// Lines of one letter, as a batch of results is laid out.
std::string textOf(char letter, std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text.append(62, letter).append("\r\n");
    }
    text.resize(size);
    return text;
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A folder of its own for one save: the file in a folder that takes no new file, and the saver's
// private folder for the old text beside it.
struct Scene {
    explicit Scene(const std::string& old) {
        char name[] = "/tmp/zelvane-crash-XXXXXX";
        base = ::mkdtemp(name) ? name : "";
        folder = base + "/folder";
        file = folder + "/passwords.txt";
        kept = base + "/state/zelvane";
        if (!base.empty() && std::filesystem::create_directory(folder)) {
            std::ofstream(file, std::ios::binary) << old;
        }
        ok = !base.empty() && contents(file) == old && ::chown(base.c_str(), saver(), saver()) == 0 &&
             ::chown(folder.c_str(), saver(), saver()) == 0 && ::chown(file.c_str(), saver(), saver()) == 0 &&
             ::chmod(folder.c_str(), 0555) == 0;
    }
    ~Scene() {
        ::chmod(folder.c_str(), 0755);
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::string base;
    std::string folder;
    std::string file;
    std::string kept;
    bool ok = false;
};

// In the child: the save, as the saver, killed right after `killAfter` when one is given.
[[noreturn]] void save(const Scene& scene, const std::string& text, std::optional<RewriteStep> killAfter) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        ::_exit(120);
    }
    const SaveSetup setup{scene.kept, [killAfter](RewriteStep step) {
                              if (killAfter == step) {
                                  ::raise(SIGKILL);
                              }
                          }};
    const QString reason = writeTextFile(QString::fromStdString(scene.file),
                                         QByteArray(text.data(), static_cast<qsizetype>(text.size())), setup);
    ::_exit(reason.isEmpty() ? 0 : 1);
}

// What the next start finds, looked for as the saver.
std::vector<LeftoverCopy> leftoversFound(const Scene& scene) {
    const bool switched = ::geteuid() == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    std::vector<LeftoverCopy> found = leftoverCopies(scene.kept);
    if (switched && (::seteuid(0) != 0 || ::setegid(0) != 0)) {
        std::abort(); // the tests after this one must not run as nobody
    }
    return found;
}

enum class Outcome { Old, New, OldInACopy, Broken };

void PrintTo(Outcome outcome, std::ostream* out) {
    *out << (outcome == Outcome::Old          ? "the old text"
             : outcome == Outcome::New        ? "the new text"
             : outcome == Outcome::OldInACopy ? "neither, with the old in a copy"
                                              : "neither, with no copy of the old");
}

struct Tally {
    int old = 0;
    int fresh = 0;
    int oldInACopy = 0;
    int broken = 0;
    int saved = 0; // saves that ended before the kill
    int told = 0;  // starts that told of a copy
    int zeros = 0; // files with NUL bytes nobody wrote
    void add(Outcome outcome) {
        (outcome == Outcome::Old          ? old
         : outcome == Outcome::New        ? fresh
         : outcome == Outcome::OldInACopy ? oldInACopy
                                          : broken)++;
    }
};

struct CrashCase {
    const char* name;
    std::size_t oldSize;
    std::size_t newSize;
};

class RewriteCrashTest : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override {
        old = textOf('o', GetParam().oldSize);
        fresh = textOf('n', GetParam().newSize);
    }

    // One save, killed after `killAfter` or after `delay`; how the file and the start found it.
    Outcome run(std::optional<RewriteStep> killAfter, std::chrono::microseconds delay, Tally& tally,
                std::chrono::microseconds* took = nullptr) {
        const Scene scene(old);
        EXPECT_TRUE(scene.ok);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            save(scene, fresh, killAfter);
        }
        if (!killAfter && delay.count() >= 0) {
            ::usleep(static_cast<useconds_t>(delay.count()));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        if (took != nullptr) {
            *took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                          start);
        }
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
            ++tally.saved;
        }
        const std::string now = contents(scene.file);
        const std::vector<LeftoverCopy> told = leftoversFound(scene);
        bool oldKept = false;
        for (const LeftoverCopy& leftover : told) {
            EXPECT_EQ(leftover.file, scene.file);
            oldKept = oldKept || (leftover.file == scene.file && contents(leftover.copy) == old);
        }
        tally.told += told.empty() ? 0 : 1;
        tally.zeros += now.find('\0') == std::string::npos ? 0 : 1;
        const Outcome outcome = now == old     ? Outcome::Old
                                : now == fresh ? Outcome::New
                                : oldKept      ? Outcome::OldInACopy
                                               : Outcome::Broken;
        tally.add(outcome);
        return outcome;
    }

    std::string old;
    std::string fresh;
};

void report(const char* what, const Tally& t) {
    std::cout << what << ": " << t.old << " old, " << t.fresh << " new, " << t.oldInACopy
              << " neither but the old in a copy told of at the next start, " << t.broken << " broken ("
              << t.zeros << " with NUL bytes); " << t.saved << " saves had ended, " << t.told
              << " starts told of a copy\n";
}

TEST_P(RewriteCrashTest, AKillAfterAnyStepLeavesTheOldTextOrTheNew) {
    Tally tally;
    for (const RewriteStep step :
         {RewriteStep::CopyKept, RewriteStep::NewTextWritten, RewriteStep::NewTextSynced,
          RewriteStep::OldTailCut, RewriteStep::CopyRemoved}) {
        const Outcome outcome = run(step, std::chrono::microseconds(-1), tally);
        EXPECT_NE(outcome, Outcome::Broken) << "killed after step " << static_cast<int>(step);
        if (step == RewriteStep::CopyKept) {
            EXPECT_EQ(outcome, Outcome::Old);
        }
        if (step == RewriteStep::CopyRemoved) {
            EXPECT_EQ(outcome, Outcome::New);
        }
    }
    report("kills after each step", tally);
}

TEST_P(RewriteCrashTest, AKillAtARandomMomentLeavesTheOldTextOrTheNew) {
    // How long a whole save takes here, so the kills spread over all of it and a little past.
    Tally unkilled;
    std::chrono::microseconds shortest = std::chrono::seconds(1);
    for (int i = 0; i < 3; ++i) {
        std::chrono::microseconds took{0};
        run(std::nullopt, std::chrono::microseconds(-1), unkilled, &took);
        shortest = std::min(shortest, took);
    }
    ASSERT_EQ(unkilled.fresh, 3);
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<std::int64_t> moment(0, shortest.count() * 6 / 5);
    Tally tally;
    for (int i = 0; i < kRandomKills; ++i) {
        run(std::nullopt, std::chrono::microseconds(moment(random)), tally);
    }
    report("random kills", tally);
    EXPECT_EQ(tally.broken, 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, RewriteCrashTest,
                         ::testing::Values(CrashCase{"Growing", 200 * 1024, 300 * 1024},
                                           CrashCase{"Shrinking", 300 * 1024, 200 * 1024}),
                         [](const ::testing::TestParamInfo<CrashCase>& row) {
                             return std::string(row.param.name);
                         });
} // namespace

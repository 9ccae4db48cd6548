// What the program's start-up does before its window: core dumps off, the random source check's
// report, and a save under a file size limit in a window started the real way.
#include "shell/Startup.h"
#include "engine/Hardening.h"
#include "output/KeptCopy.h"
#include "shell/Program.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingMessages.h"
#include "support/WindowControls.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {
bool writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

// A folder of the test's own, removed with what is in it.
struct ScratchFolder {
    ScratchFolder() {
        char name[] = "/tmp/zelvane-startup-XXXXXX";
        path = ::mkdtemp(name) ? name : "";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// In a child: the window started by runMain, its folders in `folder`, with a file size limit of
// `sizeLimit` bytes; once it is up `act` drives it, and what the boxes said and `act` returns go to
// `report`, followed by the exit status.
template <typename Act>
[[noreturn]] void startWindow(const std::string& folder, rlim_t sizeLimit, int report,
                              RecordingDialogs& dialogs, Act act) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    const rlimit limit{sizeLimit, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::_exit(120);
    }
    std::string said;
    const StartSeams seams{&dialogs, std::filesystem::path(ZELVANE_APP_FOLDER), [&](Program& program) {
                               const std::string acted = act(program);
                               for (const Message& message : dialogs.messages) {
                                   said += message.title + "|" + message.text + "\n";
                               }
                               said += acted;
                               QCoreApplication::quit();
                           }};
    char program[] = "zelvane";
    char* argv[] = {program, nullptr};
    const int status = runMain(1, argv, seams);
    said += "exit " + std::to_string(status) + "\n";
    const bool written = ::write(report, said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(written ? 0 : 121);
}

// What the child's window said; the child must end by itself, not by a signal.
template <typename Child> std::string reportOf(Child child) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        child(channel[1]);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return said;
}
} // namespace

// Under ulimit -f a save fails with EFBIG; the window's start-up keeps the signal that comes with it
// from ending the window, so the Saving File box says why and the results stay.
TEST(Startup, ASaveOverTheFileSizeLimitIsReportedAndTheWindowStays) {
    const ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string said = reportOf([&folder](int report) {
        RecordingDialogs dialogs;
        dialogs.saveNames = {QString::fromStdString(folder.path + "/passwords.txt")};
        startWindow(folder.path, 4096, report, dialogs, [](Program& program) {
            const WindowControls c(program.window());
            c.txtQuantity->setText("1000");
            c.cmdChoice[0]->click();
            c.mnuFileSaveAs->trigger();
            const QStringList shown =
                c.txtPasswords->toPlainText().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            return "passwords in the box: " + std::to_string(shown.size()) + "\n";
        });
    });
    EXPECT_EQ(said, "Saving File|Error:  File too large\r\n" + folder.path +
                        "/passwords.txt\npasswords in the box: 1000\nexit 0\n");
}

// A copy of a file's old text that a save left in the user's state folder is told of when the window
// starts.
TEST(Startup, AStartTellsOfACopyASaveLeftInTheStateFolder) {
    const ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string kept = folder.path + "/zelvane";
    ASSERT_EQ(::mkdir(kept.c_str(), 0700), 0);
    const LeftoverCopy leftover{kept + "/passwords.txt.7-0.old", "/home/user/passwords.txt"};
    ASSERT_EQ(writeBytes(leftover.copy, "old passwords\r\n"), true);
    ASSERT_EQ(writeBytes(leftover.copy.string() + ".for", std::string("/home/user/passwords.txt", 25)), true);
    const std::string said = reportOf([&folder](int report) {
        RecordingDialogs dialogs;
        startWindow(folder.path, RLIM_INFINITY, report, dialogs, [](Program&) { return std::string(); });
    });
    EXPECT_EQ(said, "Saving File|" + leftoverCopyText(leftover) + "\nexit 0\n");
}

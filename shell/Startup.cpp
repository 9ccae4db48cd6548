#include "shell/Startup.h"

#include "engine/Hardening.h"
#include "engine/random/SodiumRandom.h"
#include "engine/random/SystemClock.h"
#include "engine/random/SystemRandom.h"
#include "engine/words/DatabaseLocation.h"
#include "output/KeptCopy.h"
#include "shell/DisplayCheck.h"
#include "shell/EndingSignals.h"
#include "shell/ExitDeadline.h"
#include "shell/Program.h"
#include "shell/SessionBus.h"
#include "shell/Translations.h"
#include "shell/basPrevInst.h"
#include "ui/QtDialogLayer.h"
#include "ui/VersionTexts.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

void reportRandomProblem(const std::string& reason, std::FILE* errors, MessageSink* box) {
    const std::string text =
        "Zelvane cannot start: the system's random number source cannot be read (" + reason + ").";
    std::fprintf(errors, "%s\n", text.c_str());
    std::fflush(errors);
    if (box) {
        box->show(
            Message{QT_TRANSLATE_NOOP("Engine", "Random Numbers"),
                    text,
                    MessageIcon::Critical,
                    QT_TRANSLATE_NOOP("Engine", "Zelvane cannot start: the system's random number source "
                                                "cannot be read (%1)."),
                    {reason}});
    }
}

namespace {
// The value of Qt's -platform option (also spelt --platform); the last one counts, as with Qt.
std::string platformOption(int argc, char** argv) {
    std::string value;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            value = argv[++i];
        }
    }
    return value;
}
} // namespace

void setUpSignals() {
    // Under a file size limit (ulimit -f) a save fails with EFBIG and the Saving File box says so;
    // the signal's default would end the window without a word and take its results with it.
    std::signal(SIGXFSZ, SIG_IGN);
}

int runMain(int argc, char** argv, const StartSeams& seams) {
    // Before anything is generated, so no secret can end up in a core file.
    disableCoreDumps();
    setUpSignals();
    // Asked before libsodium starts, which would end the program without a word. Told on standard
    // error only: without a random source a box cannot be drawn safely either. Its fonts come from
    // fontconfig, whose XML parser seeds itself from the C library's arc4random, and that ends the
    // program when it finds no source.
    if (const std::string randomProblem = systemRandomProblem(); !randomProblem.empty()) {
        reportRandomProblem(randomProblem, stderr, nullptr);
        return 1;
    }
    const DisplayChoice display = chooseDisplay(platformOption(argc, argv));
    if (!display.reason.empty()) {
        std::fprintf(stderr, "%s\n", display.reason.c_str());
        return 1;
    }
    // Qt is told the platform on its command line, which comes after any the user gave: the
    // environment stays as it was for the programs the window starts.
    std::vector<char*> arguments(argv, argv + argc);
    std::string platformOption = "-platform";
    std::string platform = display.platform;
    if (!platform.empty()) {
        arguments.push_back(platformOption.data());
        arguments.push_back(platform.data());
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // Before Qt's modules look for a bus: one that never answers would keep the window from coming
    // up, and without one the bus library would start a bus that outlives the program.
    useOnlyAnsweringSessionBus();
    QApplication application(count, arguments.data());
    // Wayland compositors and task bars match the window to the desktop entry, and so to its icon,
    // by this name.
    QGuiApplication::setDesktopFileName(applicationId());
    // Found from the executable's path as bytes: Qt's own answer is empty for a folder name that is
    // not UTF-8, and an empty folder would mean the working folder.
    const std::optional<std::filesystem::path> folder =
        seams.programFolder ? seams.programFolder
                            : programFolder(executableClues(argc > 0 ? argv[0] : nullptr));
    if (folder) {
        // The program has always started in its own folder.
        std::error_code ignored;
        std::filesystem::current_path(*folder, ignored);
    }
    const std::unique_ptr<InstanceServer> instance = Check_Previous_Instance();
    if (!instance) {
        // The running instance has come to the front; this start ends as surely as a window does.
        endWithin(kTeardownBound, 0);
        return 0;
    }
    const int status = runProgram(folder, instance.get(), seams);
    // The window is gone and its secrets with it. What is left is the platform's own teardown, which
    // has been seen to wait for ever on the window system (the Wayland client's event thread), and a
    // process that lingers still holds the single-instance socket.
    endWithin(kTeardownBound, status);
    return status;
}

int runProgram(const std::optional<std::filesystem::path>& folder, InstanceServer* instance,
               const StartSeams& seams) {
    // Before the window is made; the application owns the style.
    QApplication::setStyle(new WindowStyle);
    // Before the window is made: its texts are translated as its controls are built.
    const Translations translations(translationFolders(folder), QLocale::system().uiLanguages());
    try {
        SodiumRandom random;
        SystemClock clock;
        QtDialogLayer desktopDialogs;
        Program program(Seams{random, clock, seams.dialogs ? *seams.dialogs : desktopDialogs},
                        ProgramSetup{.programFolder = folder, .keptCopyFolder = defaultKeptCopyFolder()});
        desktopDialogs.setParentWindow(&program.window());
        // Later starts reach this window only while it exists.
        struct Detach {
            InstanceServer* server;
            ~Detach() {
                if (server) {
                    server->onActivate = nullptr;
                }
            }
        } detach{instance};
        if (instance) {
            instance->onActivate = [&program] { restoreAndRaise(program.window()); };
        }
        if (!program.Form_Load()) {
            return 1;
        }
        if (seams.whenLoaded) {
            QTimer::singleShot(0, &program.window(), [&seams, &program] { seams.whenLoaded(program); });
        }
        // As if the user closed the window: a box still open is cancelled, a run is stopped first.
        const EndingSignals ending([] { QApplication::closeAllWindows(); });
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Zelvane could not start: %s\n", error.what());
        return 1;
    }
}

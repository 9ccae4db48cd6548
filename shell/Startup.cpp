#include "shell/Startup.h"

#include "engine/Clock.h"
#include "engine/SodiumRandom.h"
#include "shell/DisplayCheck.h"
#include "shell/Program.h"
#include "shell/basPrevInst.h"
#include "ui/AppIcon.h"
#include "ui/QtDialogLayer.h"
#include "ui/VersionTexts.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <exception>
#include <memory>

int Main(int argc, char** argv) {
    if (const std::string reason = missingDisplayReason(); !reason.empty()) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    // Wayland compositors and task bars match the window to the desktop entry, and so to its icon,
    // by this name.
    QGuiApplication::setDesktopFileName(applicationId());
    QApplication::setWindowIcon(appIcon());
    const QString appFolder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(appFolder);
    const std::unique_ptr<InstanceServer> instance = Check_Previous_Instance();
    if (!instance) {
        return 0; // the running instance has come to the front
    }
    return runProgram(appFolder, instance.get());
}

int runProgram(const QString& appFolder, InstanceServer* instance) {
    try {
        SodiumRandom random;
        SystemClock clock;
        QtDialogLayer dialogs;
        Program program(Seams{random, clock, dialogs, appFolder});
        dialogs.setParentWindow(&program.window());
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
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Zelvane could not start: %s\n", error.what());
        return 1;
    }
}

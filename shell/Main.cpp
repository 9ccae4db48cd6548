/*
 * Checks for a display, creates the Qt application, then builds the program and runs its event
 * loop. Main does what must come before any window, and Run_Program does the rest. A failed check,
 * a failed load or a standard exception ends in exit status 1.
 */
#include "shell/Main.h"

#include "engine/Clock.h"
#include "engine/SodiumRandom.h"
#include "shell/DisplayCheck.h"
#include "shell/Zelvane.h"
#include "ui/QtDialogLayer.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int Main(int argc, char** argv) {
    // Has to come before QApplication, whose constructor ends the process when it cannot open a
    // display.
    if (const std::string reason = Missing_Display_Reason(); !reason.empty()) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    const QString appFolder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(appFolder);
    // A second instance is found and raised here once single-instance handling is part of the program.

    return Run_Program(appFolder);
}

int Run_Program(const QString& appFolder) {
    try {
        // Seams holds references to these three, so they are declared before the program and
        // destroyed after it.
        SodiumRandom random;
        SystemClock clock;
        QtDialogLayer dialogs;
        Zelvane program(Seams{random, clock, dialogs, appFolder});
        dialogs.SetParent(&program.Window());
        if (!program.Form_Load()) {
            return 1;
        }
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Zelvane could not start: %s\n", error.what());
        return 1;
    }
}

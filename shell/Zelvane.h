#pragma once
// Puts the program together: the engine with its seams, the main window, run control, and the
// window's load and unload handling.
#include "engine/Clock.h"
#include "engine/RandomSource.h"
#include "engine/basPassphrase.h"
#include "output/EditorLauncher.h"
#include "shell/EventLoopYield.h"
#include "shell/RunControl.h"
#include "ui/DialogLayer.h"
#include "ui/frmMain.h"

#include <QString>

#include <chrono>

struct Seams {
    RandomSource& random;
    Clock& clock;
    DialogLayer& dialogs;
    QString appFolder;
    std::chrono::microseconds pumpInterval = std::chrono::milliseconds(4);
};

class Zelvane {
public:
    explicit Zelvane(const Seams& seams);

    // Loads and shows the main window; false when start-up failed and the window was unloaded.
    bool Form_Load();

    frmMain& Window() { return window_; }
    basPassphrase& Engine() { return engine_; }
    RunControl& Run() { return run_; }
    EventLoopYield& Yielder() { return yield_; }
    bool Shutdown_Done() const { return shutdownDone_; }

private:
    bool Unload_Requested();
    void Shutdown();
    bool Open_Word_Database();
    bool Close_Word_Database();

    EventLoopYield yield_;
    basPassphrase engine_;
    frmMain window_;
    RunControl run_;
    DialogLayer& dialogs_;
    DesktopEditorLauncher editor_;
    QString appFolder_;
    bool shutdownDone_ = false;
};

#pragma once
// Puts the program together: the engine with its seams, the main window, run control, and the
// window's load and unload handling.
#include "engine/Clock.h"
#include "engine/generator/basPassphrase.h"
#include "engine/random/RandomSource.h"
#include "engine/words/WordDatabase.h"
#include "output/EditorLauncher.h"
#include "output/PrintOnDemand.h"
#include "shell/EventLoopYield.h"
#include "shell/RunControl.h"
#include "ui/DialogLayer.h"
#include "ui/frmMain.h"

#include <chrono>
#include <filesystem>
#include <optional>

// The parts a test puts in place of the system's.
struct Seams {
    RandomSource& random;
    Clock& clock;
    DialogLayer& dialogs;
};

// Where the program finds its files, and how often a run lets the window take its events.
struct ProgramSetup {
    // The folder the executable lies in (engine/words/DatabaseLocation.h); none when it is not known.
    std::optional<std::filesystem::path> programFolder = std::nullopt;
    // The user's private folder where a save keeps the old text of a file it rewrites in place
    // (output/KeptCopy.h); none: no file is rewritten in place.
    std::optional<std::filesystem::path> keptCopyFolder = std::nullopt;
    std::chrono::microseconds pumpInterval = kDefaultPumpInterval;
};

class Program {
public:
    explicit Program(const Seams& seams, ProgramSetup setup = {});

    // Loads and shows the main window; false when start-up failed and the window was unloaded.
    bool Form_Load();

    frmMain& window() { return window_; }
    WordDatabase& words() { return words_; }
    RunControl& runControl() { return run_; }
    EventLoopYield& yielder() { return yield_; }
    bool shutdownDone() const { return shutdownDone_; }

private:
    bool unloadRequested();
    void shutdown();
    bool openWordDatabase();
    bool closeWordDatabase();
    void tellOfLeftoverCopies();

    EventLoopYield yield_;
    WordDatabase words_;
    basPassphrase engine_;
    frmMain window_;
    RunControl run_;
    DialogLayer& dialogs_;
    DesktopEditorLauncher editor_;
    std::optional<std::filesystem::path> programFolder_;
    std::optional<std::filesystem::path> keptCopyFolder_;
    PrintOnDemand printing_;
    bool shutdownDone_ = false;
};

#include "shell/Program.h"

#include "engine/words/DatabaseLocation.h"
#include "engine/words/WordDatabase.h"
#include "output/FileCommands.h"
#include "output/KeptCopy.h"
#include "shell/basCntrForm.h"
#include "ui/VersionTexts.h"

Program::Program(const Seams& seams, ProgramSetup setup)
    : yield_(setup.pumpInterval), words_(seams.dialogs),
      engine_(
          seams.random, seams.clock, [this] { yield_(); }, seams.dialogs),
      window_(seams.dialogs), run_(window_, engine_, words_, yield_), dialogs_(seams.dialogs),
      programFolder_(std::move(setup.programFolder)), keptCopyFolder_(std::move(setup.keptCopyFolder)),
      printing_(printModuleFolders(programFolder_)) {
    QObject::connect(&window_, &frmMain::choiceClicked, &window_,
                     [this](int index) { run_.cmdChoice_Click(index); });
    window_.setUnloadCheck([this] { return unloadRequested(); });
    QObject::connect(&window_, &frmMain::omitChosen, &window_,
                     [this] { run_.whenIdle([this] { window_.mnuOptOmit_Click(dialogs_); }); });
    // The commands take the box text over, and wipe it.
    QObject::connect(&window_, &frmMain::saveAsChosen, &window_,
                     [this] { mnuFileSaveAs_Click(window_.resultText(), dialogs_, keptCopyFolder_); });
    QObject::connect(&window_, &frmMain::openChosen, &window_,
                     [this] { mnuFileOpen_Click(dialogs_, editor_); });
    QObject::connect(&window_, &frmMain::printChosen, &window_,
                     [this] { printing_.print(window_.resultText(), window_.settings().product, dialogs_); });
    QObject::connect(&window_, &frmMain::aboutChosen, &window_,
                     [this] { dialogs_.show(aboutMessage(executableName())); });
}

bool Program::Form_Load() {
    if (!openWordDatabase()) {
        shutdown();
        return false;
    }
    // The tables' sizes do not change while the database is open.
    window_.setWordTableCounter([this] { return words_.count(); });
    centerWindow(window_);
    // The window's options start afresh; the engine takes its state from them at every run.
    window_.resetToDefaults();
    window_.show();
    window_.repaint();
    tellOfLeftoverCopies();
    return true;
}

void Program::tellOfLeftoverCopies() {
    if (!keptCopyFolder_) {
        return;
    }
    for (const LeftoverCopy& leftover : leftoverCopies(*keptCopyFolder_)) {
        dialogs_.show(Message{QT_TRANSLATE_NOOP("Engine", "Saving File"),
                              leftoverCopyText(leftover),
                              MessageIcon::Warning,
                              kLeftoverCopyTemplate,
                              {leftover.file.string(), leftover.copy.string()}});
    }
}

bool Program::openWordDatabase() {
    const DatabaseChoice choice = chooseDatabase(programFolder_);
    return words_.Open_Database(choice.file.string(), choice.adviceText, choice.scope);
}

bool Program::closeWordDatabase() {
    return words_.Close_Database();
}

bool Program::unloadRequested() {
    if (!run_.unloadRequested()) {
        return false;
    }
    shutdown();
    return true;
}

void Program::shutdown() {
    if (shutdownDone_) {
        return;
    }
    // A copied result does not outlive the program, as it would on the clipboard it leaves behind.
    window_.clearCopiedResults();
    closeWordDatabase();
    shutdownDone_ = true;
}

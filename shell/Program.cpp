#include "shell/Program.h"

#include "engine/WordDatabase.h"
#include "output/FileCommands.h"
#include "output/PrintCommand.h"
#include "shell/basCntrForm.h"
#include "ui/OmitCommand.h"
#include "ui/QuantityBox.h"
#include "ui/ResultBoxKeys.h"
#include "ui/VersionTexts.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>

Program::Program(const Seams& seams)
    : yield_(seams.pumpInterval), engine_(
                                      seams.random, seams.clock, [this] { yield_(); }, seams.dialogs),
      window_(engine_), run_(window_, engine_, yield_), dialogs_(seams.dialogs), appFolder_(seams.appFolder) {
    window_.onChoice = [this](int index) { run_.cmdChoice_Click(index); };
    window_.onUnloadRequest = [this] { return unloadRequested(); };
    // Options chosen during a run apply to the next one; the running batch keeps what it started with.
    window_.whenIdle = [this](std::function<void()> change) { run_.whenIdle(std::move(change)); };
    new QuantityBox(*window_.txtQuantity, seams.dialogs);
    auto* keys = new ResultBoxKeys(&window_);
    keys->watch(*window_.txtPasswords);
    keys->watch(*window_.txtPassphrase);
    // Also the characters a run may use: a list that omits everything the run still has to draw
    // from would never let it finish.
    QObject::connect(window_.mnuOptOmit, &QAction::triggered, &window_, [this] {
        window_.applyChange([this] { mnuOptOmit_Click(engine_, window_.intOmitCount, dialogs_); });
    });
    QObject::connect(window_.mnuFileSaveAs, &QAction::triggered, &window_,
                     [this] { mnuFileSaveAs_Click(window_, engine_, dialogs_); });
    QObject::connect(window_.mnuFileOpen, &QAction::triggered, &window_,
                     [this] { mnuFileOpen_Click(window_, dialogs_, editor_); });
    QObject::connect(window_.mnuFilePrint, &QAction::triggered, &window_,
                     [this] { mnuFilePrint_Click(window_, engine_, dialogs_); });
    QObject::connect(window_.mnuAbout, &QAction::triggered, &window_,
                     [this] { dialogs_.show(aboutMessage(executableName())); });
}

bool Program::Form_Load() {
    engine_.strDbPath = QDir(appFolder_).filePath(QStringLiteral("Vocabrix.mdb")).toStdString();
    if (!openWordDatabase()) {
        shutdown();
        return false;
    }
    centerWindow(window_);
    engine_.intMinWordLen = 0;
    engine_.intMaxWordLen = 0;
    window_.intOmitCount = 0;
    window_.strFileName.clear();
    engine_.clearOmitList();
    window_.mnuOptPWD_Click(0);
    window_.mnuOptCase_Click(kLowercase);
    window_.cboSpecial_Click(1);
    window_.Load_Combo_Boxes();
    window_.showWorking(false);
    window_.setAttribution(attributionLine());
    window_.txtQuantity->setText(QStringLiteral("1"));
    window_.setWindowTitle(programTitle());
    window_.show();
    window_.repaint();
    return true;
}

bool Program::openWordDatabase() {
    return Open_Database(engine_);
}

bool Program::closeWordDatabase() {
    return Close_Database(engine_);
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
    closeWordDatabase();
    shutdownDone_ = true;
}

/*
 * Joins the window, the engine and run control, then takes the program through load and unload.
 * The constructor hooks up callbacks and menu actions; Form_Load must follow to open the word
 * database, set the starting options and show the window. A close request passes through run
 * control first, and only its consent leads to Shutdown, which closes the database.
 */
#include "shell/Zelvane.h"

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

// The members are built in the order the class declares them, not the order written here: yield_
// comes before engine_, whose callback uses it, and run_ comes after the window, engine and yield
// it is given.
Zelvane::Zelvane(const Seams& seams)
    : yield_(seams.pumpInterval), engine_(
                                      seams.random, seams.clock, [this] { yield_(); }, seams.dialogs),
      window_(engine_), run_(window_, engine_, yield_), dialogs_(seams.dialogs), appFolder_(seams.appFolder) {
    window_.onChoice = [this](int index) { run_.cmdChoice_Click(index); };
    window_.onUnloadRequest = [this] { return Unload_Requested(); };
    // Options chosen during a run apply to the next one; the running batch keeps what it started with.
    window_.whenIdle = [this](std::function<void()> change) { run_.When_Idle(std::move(change)); };
    new QuantityBox(*window_.txtQuantity, seams.dialogs);
    auto* keys = new ResultBoxKeys(&window_);
    keys->Watch(*window_.txtPasswords);
    keys->Watch(*window_.txtPassphrase);
    // Also the characters a run may use: a list that omits everything the run still has to draw
    // from would never let it finish.
    QObject::connect(window_.mnuOptOmit, &QAction::triggered, &window_, [this] {
        window_.Change([this] { mnuOptOmit_Click(engine_, window_.intOmitCount, dialogs_); });
    });
    QObject::connect(window_.mnuFileSaveAs, &QAction::triggered, &window_,
                     [this] { mnuFileSaveAs_Click(window_, engine_, dialogs_); });
    QObject::connect(window_.mnuFileOpen, &QAction::triggered, &window_,
                     [this] { mnuFileOpen_Click(window_, dialogs_, editor_); });
    QObject::connect(window_.mnuFilePrint, &QAction::triggered, &window_,
                     [this] { mnuFilePrint_Click(window_, engine_, dialogs_); });
    QObject::connect(window_.mnuAbout, &QAction::triggered, &window_,
                     [this] { dialogs_.Show(About_Message(Executable_Name())); });
}

bool Zelvane::Form_Load() {
    engine_.strDbPath = QDir(appFolder_).filePath(QStringLiteral("Vocabrix.mdb")).toStdString();
    if (!Open_Word_Database()) {
        Shutdown();
        return false;
    }
    Center_Window(window_);
    engine_.intMinWordLen = 0;
    engine_.intMaxWordLen = 0;
    window_.intOmitCount = 0;
    window_.strFileName.clear();
    engine_.Clear_Omit_List();
    window_.mnuOptPWD_Click(0);
    window_.mnuOptCase_Click(kLowercase);
    window_.cboSpecial_Click(1);
    window_.Load_Combo_Boxes();
    window_.Show_Working(false);
    window_.Set_Attribution(Attribution_Line());
    window_.txtQuantity->setText(QStringLiteral("1"));
    window_.setWindowTitle(Program_Title());
    window_.show();
    // show() leaves the first painting to the event loop; repaint() draws the window before this
    // returns.
    window_.repaint();
    return true;
}

bool Zelvane::Open_Word_Database() {
    return Open_Database(engine_);
}

bool Zelvane::Close_Word_Database() {
    return Close_Database(engine_);
}

// False while run control holds the window open, so the database is not closed under a run.
bool Zelvane::Unload_Requested() {
    if (!run_.Unload_Requested()) {
        return false;
    }
    Shutdown();
    return true;
}

// Reached from a failed load and from an unload; the flag makes a second call do nothing, so the
// database is closed once.
void Zelvane::Shutdown() {
    if (shutdownDone_) {
        return;
    }
    Close_Word_Database();
    shutdownDone_ = true;
}

#include "shell/Zelvane.h"

#include "BuildInfo.h"

#include <QDir>
#include <QLineEdit>

namespace {
QString Window_Caption() {
    return QStringLiteral("%1 v%2.%3").arg(BuildInfo::kProduct).arg(BuildInfo::kMajor).arg(BuildInfo::kMinor);
}

QString Attribution() {
    return QStringLiteral("Freeware by %1\n%2").arg(BuildInfo::kAuthor, BuildInfo::kContact);
}
} // namespace

Zelvane::Zelvane(const Seams& seams)
    : yield_(seams.pumpInterval), engine_(
                                      seams.random, seams.clock, [this] { yield_(); }, seams.dialogs),
      window_(engine_), run_(window_, engine_, yield_), appFolder_(seams.appFolder) {
    window_.onChoice = [this](int index) { run_.cmdChoice_Click(index); };
    window_.onUnloadRequest = [this] { return Unload_Requested(); };
}

bool Zelvane::Form_Load() {
    engine_.strDbPath = QDir(appFolder_).filePath(QStringLiteral("Vocabrix.mdb")).toStdString();
    if (!Open_Word_Database()) {
        Shutdown();
        return false;
    }
    Center_Window();
    engine_.intMinWordLen = 0;
    engine_.intMaxWordLen = 0;
    window_.intOmitCount = 0;
    window_.strFileName.clear();
    engine_.Clear_Omit_List();
    window_.Apply_Startup_Options();
    window_.Load_Combo_Boxes();
    window_.Show_Working(false);
    window_.Set_Attribution(Attribution());
    window_.txtQuantity->setText(QStringLiteral("1"));
    window_.setWindowTitle(Window_Caption());
    window_.show();
    window_.repaint();
    return true;
}

bool Zelvane::Open_Word_Database() {
    // The word database opens here once it is part of the program.
    return true;
}

bool Zelvane::Close_Word_Database() {
    // The word database closes here once it is part of the program.
    return true;
}

void Zelvane::Center_Window() {
    // The window is centred in the free desktop area here once centring is part of the program.
}

bool Zelvane::Unload_Requested() {
    if (!run_.Unload_Requested()) {
        return false;
    }
    Shutdown();
    return true;
}

void Zelvane::Shutdown() {
    if (shutdownDone_) {
        return;
    }
    Close_Word_Database();
    shutdownDone_ = true;
}

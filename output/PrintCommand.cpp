#include "output/PrintCommand.h"

#include "engine/TextUtil.h"
#include "output/PrintRenderer.h"
#include "output/basPrint.h"
#include "ui/LineBreaks.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

namespace {
// The hourglass for as long as it lives, whichever way the command ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

std::string Date_Text(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    return Print_Date_Text(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}
} // namespace

void mnuFilePrint_Click(frmMain& window, const basPassphrase& engine, DialogLayer& dialogs,
                        const std::function<QDateTime()>& now) {
    const bool passwords = engine.blnPasswordMode;
    const std::string title = passwords ? "Passwords" : "Passphrase";
    const std::string text =
        FromBoxText((passwords ? window.txtPasswords : window.txtPassphrase)->toPlainText());
    if (Trim(text).empty()) {
        return;
    }
    window.strSaveText = std::string(Trim(text));
    if (window.strSaveText.empty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    if (!dialogs.Print_Setup(printer)) {
        return;
    }
    const WaitCursor busy;
    const std::string flowing = Join_Lines_For_Print(window.strSaveText);
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs.Show(Message{"Printing", "The print job could not be started.", MessageIcon::Critical});
        return;
    }
    Render_Pages(painter, printer, Print_Text(title, flowing, Measure_Surface(printer), Date_Text(now())));
    painter.end();
}

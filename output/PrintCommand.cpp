#include "output/PrintCommand.h"

#include "engine/TextUtil.h"
#include "output/PrintRenderer.h"
#include "output/basPrint.h"

#include <QGuiApplication>
#include <QPainter>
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

std::string dateTextOf(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    return printDateText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}
} // namespace

void mnuFilePrint_Click(frmMain& window, DialogLayer& dialogs, const std::function<QDateTime()>& now) {
    const std::string title = window.passwordMode() ? "Passwords" : "Passphrase";
    const std::string text = window.resultText();
    if (trim(text).empty()) {
        return;
    }
    window.strSaveText = std::string(trim(text));
    if (window.strSaveText.empty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    if (!dialogs.printSetup(printer)) {
        return;
    }
    const WaitCursor busy;
    const std::string flowing = joinLinesForPrint(window.strSaveText);
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs.show(Message{"Printing", "The print job could not be started.", MessageIcon::Critical});
        return;
    }
    renderPages(painter, printer, Print_Text(title, flowing, measureSurface(printer), dateTextOf(now())));
    painter.end();
}

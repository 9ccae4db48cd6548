#include "output/PrintCommand.h"

#include "engine/TextUtil.h"
#include "engine/Wipe.h"
#include "output/PrintRenderer.h"
#include "output/basPrint.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The hourglass for as long as it lives, whichever way the command ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so a copy would restore one more than was set.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void wipePages(std::vector<PrintPage>& pages) {
    for (PrintPage& page : pages) {
        for (PrintItem& item : page.items) {
            wipe(item.text);
        }
    }
}

bool showPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

std::string dateTextOf(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    return printDateText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}
} // namespace

void mnuFilePrint_Click(std::string text, Product product, DialogLayer& dialogs,
                        const std::function<QDateTime()>& now) {
    const std::string title =
        (product == Product::Passwords ? QCoreApplication::translate("PrintCommand", "Passwords")
                                       : QCoreApplication::translate("PrintCommand", "Passphrase"))
            .toStdString();
    const WipeOnExit<std::string> wipeText(text);
    if (trim(text).empty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    if (!dialogs.printSetup(printer, &showPrintDialog)) {
        return;
    }
    const WaitCursor busy;
    // Trims both ends itself, so the text needs no trimmed copy first.
    std::string flowing = joinLinesForPrint(text);
    const WipeOnExit<std::string> wipeFlowing(flowing);
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs.show(Message{QT_TRANSLATE_NOOP("Engine", "Printing"),
                             QT_TRANSLATE_NOOP("Engine", "The print job could not be started."),
                             MessageIcon::Critical});
        return;
    }
    std::vector<PrintPage> pages =
        Print_Text(title, flowing, measureSurface(printer), dateTextOf(now()),
                   QCoreApplication::translate("PrintCommand", "Page  %1").toStdString());
    renderPages(painter, printer, pages);
    painter.end();
    wipePages(pages);
}

// File > Print as a user drives it, printed to PDF and read back with pdftotext.
#include "support/TestProgram.h"

#include <QAction>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Eighty lines' worth of words: two pages.
QString twoPagesOfWords() {
    // Eight words of eight letters and the seven spaces between them make 71 characters, so 640
    // words give 80 lines. The letter moves on with each word, so the first line runs from a to h.
    QStringList words;
    for (int i = 0; i < 640; ++i) {
        words << QString(8, QChar('a' + i % 26));
    }
    return words.join(' ');
}

std::function<bool(QPrinter&)> toPdf(const QString& path) {
    // Returning true plays a user who accepts the dialog. The path is captured by value because
    // the answer is asked for later, when printing is triggered, and the caller's string may be
    // gone by then.
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}
} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    void printsPagesWithTitleDateAndNumber() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("print.pdf");
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptPWD[1]->trigger();
        c.txtPassphrase->setPlainText(twoPagesOfWords());
        t.dialogs.printAnswer = toPdf(pdf);
        c.mnuFilePrint->trigger();
        QCOMPARE(t.dialogs.printDialogs, 1);
        QVERIFY(t.dialogs.messages.empty());
        QVERIFY(!QGuiApplication::overrideCursor());

        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished());
        const QStringList pages =
            QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        const QRegularExpression date(
            "\\d{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4}\\s+\\d\\d:\\d\\d:\\d\\d");
        for (int p = 0; p < 2; ++p) {
            QVERIFY(pages[p].trimmed().startsWith("Passphrase"));
            QVERIFY2(date.match(pages[p]).hasMatch(), qPrintable(pages[p].right(200)));
            QVERIFY(QRegularExpression(QStringLiteral("Page\\s+%1\\s*$").arg(p + 1))
                        .match(pages[p].trimmed())
                        .hasMatch());
        }
        QVERIFY(pages[0].contains("aaaaaaaa bbbbbbbb cccccccc dddddddd eeeeeeee ffffffff gggggggg hhhhhhhh"));
    }

    void emptyBoxOrCancelPrintsNothing() {
        QTemporaryDir folder;
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuFilePrint->trigger();
        QCOMPARE(t.dialogs.printDialogs, 0);
        c.txtPasswords->setPlainText("abcdefgh");
        c.mnuFilePrint->trigger(); // the dialog is cancelled
        QCOMPARE(t.dialogs.printDialogs, 1);
        QVERIFY(t.dialogs.messages.empty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void aJobThatCannotStartIsReported() {
        QTemporaryDir folder;
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.controls().txtPasswords->setPlainText("abcdefgh");
        // The folder does not exist, so the PDF cannot be created and the job fails after the
        // dialog was accepted. One message is expected, and no cursor left over.
        t.dialogs.printAnswer = toPdf(folder.filePath("no such folder/print.pdf"));
        t.controls().mnuFilePrint->trigger();
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Printing"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"

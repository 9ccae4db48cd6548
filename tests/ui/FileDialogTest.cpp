// How the dialogs are set up: where the file dialogs open, their filters, the extension a save adds, and
// how a message box shows its text.
#include "output/FileCommands.h"
#include "ui/QtDialogLayer.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// A home folder of its own, with no user-dirs file, for the length of a test.
struct FreshHome {
    // Members are initialised in declaration order, so the temporary folder exists and both old
    // values are read before the body changes the environment.
    FreshHome() : oldHome(qgetenv("HOME")), oldConfig(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
    }
    // The variables are put back before the members are destroyed, so neither still names the
    // temporary folder when it is deleted.
    ~FreshHome() {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    QTemporaryDir home;
    QByteArray oldHome;
    QByteArray oldConfig;
};

// Picks a filter in the dialog's own list with the arrow keys, as a user may.
void chooseFilter(QFileDialog& dialog, const QString& filter) {
    auto* list = dialog.findChild<QComboBox*>("fileTypeCombo");
    QVERIFY(list);
    const int target = list->findText(filter);
    QVERIFY(target >= 0);
    // Key presses make the combo box emit activated, the signal for a user's choice;
    // setCurrentIndex would emit only currentIndexChanged. Each press moves one row: from row 0 to
    // row 1 takes one Down.
    while (list->currentIndex() != target) {
        QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
}

// The file a save dialog would return for a typed name.
QString savedName(QFileDialog& dialog, const QString& typed) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    name->setText(typed);
    // An empty selection gives an empty name through value(0), so the caller's comparison fails
    // instead of an index running out of range.
    return QFileInfo(dialog.selectedFiles().value(0)).fileName();
}
} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The helpers look up child widgets by object name, and only Qt's
    // own dialog has them.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void opensInDocumentsOrElseHome() {
        FreshHome fresh;
        // Canonical paths on both sides keep a symbolic link in the temporary path from making
        // equal folders look different.
        const QString home = QDir(fresh.home.path()).canonicalPath();
        QCOMPARE(QDir(fileDialogStartFolder()).canonicalPath(), home);
        QVERIFY(QDir(home).mkdir("Documents"));
        // The same call now gives another answer, so the start folder must be worked out on each
        // call, not kept from the first.
        QCOMPARE(QDir(fileDialogStartFolder()).canonicalPath(), home + "/Documents");
        for (const auto accept : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
            QFileDialog dialog;
            prepareFileDialog(dialog, accept, QFileDialog::AnyFile, QString::fromLatin1(kTextFileFilters));
            QCOMPARE(dialog.directory().canonicalPath(), home + "/Documents");
        }
    }

    void theProgramsFolderIsNotWhereItOpens() {
        FreshHome fresh;
        QTemporaryDir program;
        const QString before = QDir::currentPath();
        QDir::setCurrent(program.path());
        // QDir takes an empty path as the current folder, so an empty start folder would fail here
        // too.
        QVERIFY(QDir(fileDialogStartFolder()).canonicalPath() != QDir(program.path()).canonicalPath());
        QDir::setCurrent(before);
    }

    // Each row is one run of the test of the same name without _data. With the text filter only a
    // name without a dot gains .txt: batch becomes batch.txt, batch.log stays.
    void suffixFollowsTheChosenFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("text, no extension") << "Text Files (*.txt)"
                                            << "batch"
                                            << "batch.txt";
        QTest::newRow("text, own extension") << "Text Files (*.txt)"
                                             << "batch.log"
                                             << "batch.log";
        QTest::newRow("text, .txt typed") << "Text Files (*.txt)"
                                          << "batch.txt"
                                          << "batch.txt";
        QTest::newRow("all files, no extension") << "All Files (*)"
                                                 << "batch"
                                                 << "batch";
        QTest::newRow("all files, extension") << "All Files (*)"
                                              << "batch.csv"
                                              << "batch.csv";
    }
    void suffixFollowsTheChosenFilter() {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        FreshHome fresh;
        QFileDialog dialog;
        prepareFileDialog(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                          QString::fromLatin1(kTextFileFilters));
        QCOMPARE(dialog.selectedNameFilter(), QString("Text Files (*.txt)")); // the first is chosen
        // For the text rows the filter is already current and no key is pressed, so they test the
        // suffix as prepareFileDialog left it.
        chooseFilter(dialog, filter);
        QCOMPARE(dialog.selectedNameFilter(), filter);
        QCOMPARE(savedName(dialog, typed), saved);
    }

    void backToTextAddsTheExtensionAgain() {
        FreshHome fresh;
        QFileDialog dialog;
        prepareFileDialog(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                          QString::fromLatin1(kTextFileFilters));
        // Going away and back makes the filter change twice, so the suffix must be restored after
        // being cleared.
        chooseFilter(dialog, "All Files (*)");
        chooseFilter(dialog, "Text Files (*.txt)");
        QCOMPARE(savedName(dialog, "batch"), QString("batch.txt"));
    }

    void openingAddsNothing() {
        FreshHome fresh;
        QFileDialog dialog;
        prepareFileDialog(dialog, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                          QString::fromLatin1(kTextFileFilters));
        QVERIFY(dialog.defaultSuffix().isEmpty());
    }

    void allFilesMatchesEveryName() {
        // "*" and not "*.*": a name without a dot is listed too.
        FreshHome fresh;
        QTemporaryDir folder;
        for (const char* name : {"plain", "notes.txt", "data.csv"}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Takes all that follows the first ";;". From "All Files (*)" the next line keeps "*)"
        // after the bracket, then drops the last character, leaving "*".
        const QString allFiles = QString::fromLatin1(kTextFileFilters).section(";;", 1);
        const QString patterns = allFiles.section('(', 1).chopped(1);
        // With "*.*" the file plain would be missing from this list.
        QCOMPARE(QDir(folder.path()).entryList(patterns.split(' '), QDir::Files, QDir::Name),
                 QStringList({"data.csv", "notes.txt", "plain"}));
    }

    // A message names files as they are, and a name may look like markup: it must read as written,
    // on the screen and to a screen reader, or the user is sent to a file that is not there.
    void messageReadsAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("tag in a name on the first line")
            << "Error:  Input/output error; its old text is kept in /s/<b>x.old\r\n/home/u/<b>x"
            << "Error:  Input/output error; its old text is kept in /s/<b>x.old\n/home/u/<b>x";
        QTest::newRow("entity in a name") << "Error:  /home/u/&lt;a&gt; is gone\r\nx"
                                          << "Error:  /home/u/&lt;a&gt; is gone\nx";
        QTest::newRow("doctype first") << "<!DOCTYPE html><p>x</p>"
                                       << "<!DOCTYPE html><p>x</p>";
    }
    void messageReadsAsWritten() {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            if (auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
                shown = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            }
            box->accept();
        });
        QtDialogLayer dialogs;
        dialogs.show(Message{"Saving File", text.toStdString(), MessageIcon::Critical});
        QCOMPARE(shown, read);
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"

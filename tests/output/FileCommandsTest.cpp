// Save As and Open as a user drives them: the bytes written, the dialogs, failures, the editor.
#include "support/TestProgram.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t fileMode(const QString& path) {
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

void saveAs(TestProgram& t, const QString& name) {
    t.dialogs.saveNames = {name};
    t.window().mnuFileSaveAs->trigger();
}

// A file system nearly full, without root: this process may write no file past `bytes`. A write past
// the limit fails with EFBIG instead of raising SIGXFSZ; both come back when the guard goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};
} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheBatchAsLaidOut() {
        QTemporaryDir folder;
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        w.txtQuantity->setText("3");
        QTest::mouseClick(w.cmdChoice[0], Qt::LeftButton);
        const QString path = folder.filePath("batch.txt");
        saveAs(t, path);
        QCOMPARE(t.dialogs.fileFilters, std::vector<QString>{"Text Files (*.txt);;All Files (*)"});
        const QByteArray bytes = readFile(path);
        QVERIFY2(QRegularExpression("\\A[a-z]{8} {5}[a-z]{8} {5}[a-z]{8}\r\n\r\n\\z")
                     .match(QString::fromLatin1(bytes))
                     .hasMatch(),
                 bytes.constData());
        QCOMPARE(fileMode(path), mode_t{0600}); // a new file holds secrets
        QCOMPARE(w.strFileName, path.toStdString());
        QVERIFY(t.dialogs.messages.empty());
    }

    void savesThePassphraseBox() {
        QTemporaryDir folder;
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        w.mnuOptPWD[1]->trigger();
        w.txtPassphrase->setPlainText("alpha bravo charlie");
        const QString path = folder.filePath("phrase.txt");
        saveAs(t, path);
        QCOMPARE(readFile(path), QByteArray("alpha bravo charlie\r\n"));
    }

    void textTheUserTypedIsSavedAsUtf8() {
        QTemporaryDir folder;
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        w.mnuOptPWD[1]->trigger();
        w.txtPassphrase->setPlainText(QString::fromUtf8("na\u00efve \u65e5\u672c"));
        const QString path = folder.filePath("phrase.txt");
        saveAs(t, path);
        QCOMPARE(readFile(path), QByteArray("na\xc3\xafve \xe6\x97\xa5\xe6\x9c\xac\r\n"));
    }

    void nothingToSaveOrCancelWritesNothing() {
        QTemporaryDir folder;
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        w.txtPasswords->setPlainText("   ");
        saveAs(t, folder.filePath("never.txt"));
        QCOMPARE(t.dialogs.saveDialogs, 0); // no dialog for an empty box
        w.txtPasswords->setPlainText("abc");
        t.dialogs.saveNames.clear();
        w.mnuFileSaveAs->trigger(); // Cancel
        QCOMPARE(t.dialogs.saveDialogs, 1);
        QVERIFY(QDir(folder.path()).isEmpty());
        QVERIFY(t.dialogs.messages.empty());
    }

    void replacingAFileKeepsItsPermissions() {
        QTemporaryDir folder;
        const QString path = folder.filePath("old.txt");
        writeFile(path, "old contents that are longer than the new\r\n");
        QVERIFY(::chmod(path.toLocal8Bit().constData(), 0640) == 0);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.window().txtPasswords->setPlainText("new");
        saveAs(t, path);
        QCOMPARE(readFile(path), QByteArray("new\r\n"));
        QCOMPARE(fileMode(path), mode_t{0640});
    }

    void aFailedSaveIsReportedAndLeavesTheOldFile_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder that vanished") << "vanished";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full device") << "/dev/full";
    }
    void aFailedSaveIsReportedAndLeavesTheOldFile() {
        QFETCH(QString, where);
        QTemporaryDir folder;
        QString path;
        if (where == "vanished") {
            path = folder.filePath("gone/passwords.txt");
        } else if (where == "read-only") {
            if (::geteuid() == 0) {
                QSKIP("permissions do not bind the superuser");
            }
            path = folder.filePath("locked/passwords.txt");
            QVERIFY(QDir(folder.path()).mkdir("locked"));
            writeFile(path, "kept\r\n");
            QVERIFY(::chmod(folder.filePath("locked").toLocal8Bit().constData(), 0500) == 0);
        } else {
            path = where;
        }
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.window().txtPasswords->setPlainText("secret");
        saveAs(t, path);
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Saving File"));
        const QString text = QString::fromStdString(t.dialogs.messages[0].text);
        QVERIFY2(text.startsWith("Error:  ") && text.endsWith(path) && text.size() > 10 + path.size(),
                 qPrintable(text));
        if (where == "read-only") {
            QCOMPARE(readFile(path), QByteArray("kept\r\n"));
            ::chmod(folder.filePath("locked").toLocal8Bit().constData(), 0700);
        }
    }

    void aSaveThatDoesNotFitKeepsTheOldFileAndSaysWhy_data() {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("over an existing file") << true;
        QTest::newRow("as a new file") << false;
    }
    void aSaveThatDoesNotFitKeepsTheOldFileAndSaysWhy() {
        QFETCH(bool, replacing);
        QTemporaryDir folder;
        const QString path = folder.filePath("passwords.txt");
        const QByteArray old = "old passwords\r\n";
        if (replacing) {
            writeFile(path, old);
        }
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        // 11,750 characters and CR LF: more than the 8 KB that fit, less than Qt's write buffer.
        t.window().txtPasswords->setPlainText(QString(11750, 'x'));
        {
            const FileSizeLimit limit(8192);
            QVERIFY(limit.ok());
            saveAs(t, path);
        }
        QCOMPARE(t.dialogs.messages.size(), 1u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Saving File"));
        QCOMPARE(t.dialogs.messages[0].text, "Error:  File too large\r\n" + path.toStdString());
        const QStringList left =
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (replacing) {
            QCOMPARE(readFile(path), old);
            QCOMPARE(left, QStringList{"passwords.txt"});
        } else {
            QCOMPARE(left, QStringList{});
        }
    }

    void openHandsTheExactNameToTheEditor() {
        // A stand-in for the desktop's opener, first on PATH, records its arguments.
        QTemporaryDir bin;
        const QString record = bin.filePath("arguments");
        const QString opener = bin.filePath("xdg-open");
        writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" > \"$0.tmp\"\nfor a in \"$@\"; do printf '%s\\0' "
                          "\"$a\" >> \"$0.tmp\"; done\n"
                          "mv \"$0.tmp\" \"" +
                              record.toLocal8Bit() + "\"\n");
        QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + oldPath);

        const QString name = bin.filePath("-n my $(touch pwned); 'odd\" file`.txt");
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.dialogs.openNames = {name};
        t.window().mnuFileOpen->trigger();
        QTRY_VERIFY(QFile::exists(record));
        qputenv("PATH", oldPath);
        QCOMPARE(readFile(record), QByteArray("1\n") + name.toLocal8Bit() + '\0');
        QVERIFY(!QFile::exists(bin.filePath("pwned")));
        QVERIFY(!QFile::exists("pwned"));
        QCOMPARE(t.dialogs.openDialogs, 1);
    }

    void openCancelledStartsNothing() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.window().mnuFileOpen->trigger();
        QCOMPARE(t.dialogs.openDialogs, 1);
        QVERIFY(t.window().strFileName.empty());
    }
};

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"

// Start, Stop and Exit as a user drives them, and what a close request does during a run.
#include "support/MenuChecks.h"
#include "support/TestProgram.h"
#include "ui/LineBreaks.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <system_error>

namespace {
// Every yield pumps the event loop, so a click scheduled before a run lands inside it.
constexpr std::chrono::microseconds kPumpEveryYield{0};

// Makes the window ready for a long run: 1000 passwords of 20 letters.
void prepareLongRun(frmMain& w) {
    // The menu position is not the length. Entry 17 stands for 20 characters here and entry 9 for
    // 12 further down, so in both the length is the index plus 3.
    const WindowControls c(w);
    c.txtQuantity->setText("1000");
    c.mnuOptCharLength[17]->trigger(); // 20 Chars
}
} // namespace

class RunControlTest : public QObject {
    Q_OBJECT
private slots:
    // Once the passphrase figure has counted every table, the words are in memory: the connection
    // goes with its cache, and runs still make phrases until the window closes the database.
    void theWordsStayWithoutAConnectionOnceCounted() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QVERIFY(t.program.words().handle() != nullptr);
        c.mnuOptPWD[1]->trigger();
        QVERIFY(t.program.words().handle() == nullptr);
        QVERIFY(t.program.words().isOpen());
        c.txtQuantity->setText("3");
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QVERIFY(!c.txtPassphrase->toPlainText().isEmpty());
        QVERIFY(t.dialogs.messages.empty());
    }

    void stopDuringALongRunLeavesTheBoxEmpty() {
        TestProgram t(kPumpEveryYield);
        const auto [w, c] = t.loadWindow();
        prepareLongRun(w);
        bool sawRunning = false;
        QTimer::singleShot(0, &w, [&] {
            sawRunning = c.cmdChoice[0]->text() == "&Stop" && c.picWorking->isVisible();
            QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        });
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QVERIFY(sawRunning);
        QCOMPARE(c.txtPasswords->toPlainText(), QString());
        QCOMPARE(c.cmdChoice[0]->text(), QString("&Start"));
        QVERIFY(!c.picWorking->isVisible());
        QVERIFY(!t.program.runControl().running());

        // The next run is not affected by the stop.
        c.txtQuantity->setText("2");
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QVERIFY(QRegularExpression("\\A[a-z]{20}     [a-z]{20}\r\n\\z")
                    .match(QString::fromStdString(fromBoxText(c.txtPasswords->toPlainText())))
                    .hasMatch());
    }

    void aStartClickWhileAStoppedRunUnwindsIsIgnored() {
        TestProgram t(kPumpEveryYield);
        const auto [w, c] = t.loadWindow();
        prepareLongRun(w);
        QTimer::singleShot(0, &w, [&] {
            QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton); // Stop
            QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton); // Start again, before the run has unwound
        });
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QCOMPARE(c.txtPasswords->toPlainText(), QString());
        QCOMPARE(c.cmdChoice[0]->text(), QString("&Start"));
    }

    void omittingEverythingDuringARunWaitsForItsEnd() {
        TestProgram t(kPumpEveryYield);
        const auto [w, c] = t.loadWindow();
        prepareLongRun(w);
        c.cboSpecial[1]->setCurrentIndex(2); // special characters only
        c.cboNbrCount->setCurrentIndex(c.cboNbrCount->count() - 1);
        t.dialogs.answers = {std::string("!#$%&()*+,-./:;<=>?@[\\]^_{|}~")};
        std::size_t boxesDuringRun = 99;
        // A few event-loop passes into the run, once it has read its options.
        int passes = 0;
        std::function<void()> later = [&] {
            if (++passes < 5) {
                QTimer::singleShot(0, &w, later);
                return;
            }
            c.mnuOptOmit->trigger();
            boxesDuringRun = t.dialogs.inputs.size();
        };
        QTimer::singleShot(0, &w, later);
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QCOMPARE(boxesDuringRun, 0u);
        QCOMPARE(t.dialogs.inputs.size(), 1u);
        QCOMPARE(w.settings().omit.size(), 29u);
        const QString batch = c.txtPasswords->toPlainText();
        QCOMPARE(batch.count(QRegularExpression("[a-z][^a-z0-9 \n]{19}")), 1000);
    }

    void optionsChosenDuringARunApplyToTheNext() {
        TestProgram t(kPumpEveryYield);
        const auto [w, c] = t.loadWindow();
        prepareLongRun(w);
        QTimer::singleShot(0, &w, [&] {
            c.mnuOptCase[1]->trigger(); // Uppercase
            c.mnuOptPWD[1]->trigger();  // passphrases
        });
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        // The batch was made as it started: lower-case passwords, in the password box.
        const QString batch = c.txtPasswords->toPlainText();
        QCOMPARE(batch.count(QRegularExpression("[a-z]{20}")), 1000);
        QVERIFY(c.txtPassphrase->toPlainText().isEmpty());
        // The window shows the choices, for the next run.
        QVERIFY(!w.passwordMode());
        QCOMPARE(w.settings().caseStyle, CaseStyle::Upper);
        QVERIFY(c.mnuOptCase[1]->isChecked() && !c.mnuOptCase[0]->isChecked());
        QVERIFY(c.fraPhrase->isVisible());
    }

    // Each exclusive menu group shows one check mark, the latest choice, while a run goes on.
    void checkMarksFollowChoicesMadeDuringARun() {
        TestProgram t(kPumpEveryYield);
        const auto [w, c] = t.loadWindow();
        prepareLongRun(w);
        QList<int> caseDuring, createDuring;
        QTimer::singleShot(0, &w, [&] {
            c.mnuOptCase[1]->trigger(); // Uppercase
            c.mnuOptPWD[0]->trigger();  // Password, already checked
            caseDuring = checkedItems(c.mnuOptCase);
            createDuring = checkedItems(c.mnuOptPWD);
        });
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QCOMPARE(caseDuring, QList<int>{1});
        QCOMPARE(createDuring, QList<int>{0});
        QCOMPARE(checkedItems(c.mnuOptCase), QList<int>{1});
        QCOMPARE(checkedItems(c.mnuOptPWD), QList<int>{0});
    }

    // A choice made during a run is never undone by an earlier one when the run ends.
    void theLatestChoiceStandsAfterARun_data() {
        QTest::addColumn<QString>("earlier");
        QTest::newRow("special list") << "special";
        QTest::newRow("length menu") << "length";
    }
    void theLatestChoiceStandsAfterARun() {
        QFETCH(QString, earlier);
        TestProgram t(kPumpEveryYield);
        const auto [w, c] = t.loadWindow();
        if (earlier == "length") {
            c.cboSpecial[1]->setCurrentIndex(1);
        }
        prepareLongRun(w);
        QTimer::singleShot(0, &w, [&] {
            if (earlier == "special") {
                c.cboSpecial[1]->setCurrentIndex(1); // Numeric Mix: fills the letters to convert
            } else {
                c.mnuOptCharLength[9]->trigger(); // 12 Chars: refills them
            }
            c.cboNbrCount->setCurrentIndex(c.cboNbrCount->findText(" 5"));
        });
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QCOMPARE(c.cboNbrCount->currentText(), QString(" 5"));
        QCOMPARE(w.settings().lettersToConvert, 5);
    }

    void passphraseStartShowsThePhrase() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptPWD[1]->trigger();
        c.mnuOptCase[1]->trigger();
        c.cboNbrOfWords->setCurrentIndex(3);
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        const QString phrase = c.txtPassphrase->toPlainText();
        QVERIFY2(QRegularExpression("\\A[A-Z]{5}( [A-Z]{5}){3}\\z").match(phrase).hasMatch(),
                 qPrintable(phrase));
        QVERIFY(c.txtPasswords->toPlainText().isEmpty());
        QVERIFY(t.dialogs.messages.empty());
    }

    void aMissingWordDatabaseEndsStartUp() {
        QTemporaryDir empty;
        // The program folder is the second argument, so the interval before it has to be given as
        // well.
        TestProgram t(std::chrono::milliseconds(4), empty.path().toStdString());
        QVERIFY(!t.program.Form_Load());
        // Order matters: the failure to open is reported first, then the closing that follows from
        // it. Start-up then returns false with the window never shown and shutdown already
        // complete.
        QCOMPARE(t.dialogs.messages.size(), 2u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Opening Database"));
        QCOMPARE(t.dialogs.messages[1].title, std::string("Closing Database"));
        QVERIFY(!t.window().isVisible());
        QVERIFY(t.program.shutdownDone());
        // The message names both files it looked for and how to get the file back.
        const QDir prefix(empty.path() + "/..");
        // Two places are searched, the program folder and then share/zelvane beside it. The second
        // is printed with the \"..\" folded away: for a program folder /tmp/abc it reads
        // /tmp/share/zelvane/Vocabrix.mdb.
        const QString expected = QStringLiteral("Error:  14unable to open database file\r\n"
                                                "The word database was looked for in:\r\n"
                                                "    %1/Vocabrix.mdb\r\n"
                                                "    %2/share/zelvane/Vocabrix.mdb\r\n"
                                                "Reinstalling the program restores the file.")
                                     .arg(empty.path(), QDir::cleanPath(prefix.absolutePath()));
        QCOMPARE(QString::fromStdString(t.dialogs.messages[0].text), expected);
    }

    void anInstalledTreeFindsItsDatabaseInTheDataFolder() {
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath("bin"));
        QVERIFY(QDir(prefix.path()).mkpath("share/zelvane"));
        QVERIFY(QFile::copy(QStringLiteral(ZELVANE_APP_FOLDER "/Vocabrix.mdb"),
                            prefix.filePath("share/zelvane/Vocabrix.mdb")));
        // The program folder is bin, which holds no database, so the search has to go on to the
        // shared data folder. The path reported afterwards must not contain bin/.. either.
        TestProgram t(std::chrono::milliseconds(4), prefix.filePath("bin").toStdString());
        QVERIFY(t.program.Form_Load());
        QCOMPARE(t.program.words().path(), prefix.filePath("share/zelvane/Vocabrix.mdb").toStdString());
        QVERIFY(t.dialogs.messages.empty());
    }

    void aDamagedDatabaseNamesItsFile() {
        QTemporaryDir folder;
        QFile file(folder.filePath("Vocabrix.mdb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists and has content, but not that of a database. The search therefore stops
        // here, and the message names this one file instead of the two places listed when none is
        // found.
        file.write(QByteArray(4096, 'x'));
        file.close();
        TestProgram t(std::chrono::milliseconds(4), folder.path().toStdString());
        QVERIFY(!t.program.Form_Load());
        QCOMPARE(QString::fromStdString(t.dialogs.messages.at(0).text),
                 QStringLiteral("Error:  26file is not a database\r\nThe word database:\r\n"
                                "    %1/Vocabrix.mdb\r\nReinstalling the program restores the file.")
                     .arg(folder.path()));
    }

    void aFolderNameThatIsNotUtf8FindsItsDatabase() {
        QTemporaryDir top;
        // The bytes ff and fe never occur in UTF-8, so a QString could not carry this name
        // unchanged. The folder is therefore handled as a std::filesystem::path all the way into
        // TestProgram.
        const std::filesystem::path folder = std::filesystem::path(top.path().toStdString()) / "\xff\xfe";
        std::filesystem::create_directory(folder);
        // QTemporaryDir cannot name it to take it away.
        const struct RemoveFolder {
            std::filesystem::path path;
            ~RemoveFolder() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } removeFolder{folder};
        std::filesystem::copy_file(ZELVANE_APP_FOLDER "/Vocabrix.mdb", folder / "Vocabrix.mdb");
        TestProgram t(std::chrono::milliseconds(4), folder);
        QVERIFY(t.program.Form_Load());
        QCOMPARE(t.program.words().path(), (folder / "Vocabrix.mdb").string());
        QVERIFY(t.dialogs.messages.empty());
    }

    void anUnknownProgramFolderNeverMeansTheWorkingFolder() {
        // Started in a folder that holds a database, with the program's own folder unknown, as Qt
        // reports it for a folder name that is not UTF-8.
        QTemporaryDir work;
        QVERIFY(
            QFile::copy(QStringLiteral(ZELVANE_APP_FOLDER "/Vocabrix.mdb"), work.filePath("Vocabrix.mdb")));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        TestProgram t(std::chrono::milliseconds(4), std::filesystem::path());
        // The result is deliberately left unchecked: start-up may succeed or fail, and the test is
        // only about which file gets used.
        t.program.Form_Load();
        // Goes before the checks, since a failing one returns at once and would leave later tests
        // in a folder that is about to be deleted.
        QDir::setCurrent(before);
        std::error_code error;
        QVERIFY(!std::filesystem::equivalent(t.program.words().path(),
                                             work.filePath("Vocabrix.mdb").toStdString(), error));
        for (const Message& message : t.dialogs.messages) {
            QVERIFY2(message.text.find(work.path().toStdString()) == std::string::npos, message.text.c_str());
        }
    }

    void aDatabaseOtherUsersCanChangeIsRefused() {
        QTemporaryDir folder;
        const QString path = folder.filePath("Vocabrix.mdb");
        QVERIFY(QFile::copy(QStringLiteral(ZELVANE_APP_FOLDER "/Vocabrix.mdb"), path));
        // The write bit is added to the permissions the copy already has. The content is the same
        // database that loads in other tests, so the refusal can come only from the permissions.
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOther));
        TestProgram t(std::chrono::milliseconds(4), folder.path().toStdString());
        QVERIFY(!t.program.Form_Load());
        QCOMPARE(t.dialogs.messages.at(0).title, std::string("Opening Database"));
        QCOMPARE(QString::fromStdString(t.dialogs.messages.at(0).text),
                 QStringLiteral("The word database %1 is not trusted: it is writable by every user.\r\n"
                                "Words are read only from a regular file that no other user can change.")
                     .arg(path));
        QVERIFY(!t.window().isVisible());
    }

    void anEmptyWordDatabaseFileEndsStartUp() {
        QTemporaryDir folder;
        QFile empty(folder.filePath("Vocabrix.mdb"));
        // Opening for writing creates the file, and closing it unwritten leaves it at zero bytes.
        // The expected text says \"not a word database\", unlike the one for a file full of junk,
        // and only its beginning is compared.
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        TestProgram t(std::chrono::milliseconds(4), folder.path().toStdString());
        QVERIFY(!t.program.Form_Load());
        QCOMPARE(t.dialogs.messages.size(), 2u);
        QCOMPARE(t.dialogs.messages[0].title, std::string("Opening Database"));
        QVERIFY2(t.dialogs.messages[0].text.starts_with("Error:  26file is not a word database"),
                 t.dialogs.messages[0].text.c_str());
        QCOMPARE(t.dialogs.messages[1].title, std::string("Closing Database"));
        QVERIFY(!t.window().isVisible());
        QVERIFY(t.program.shutdownDone());
    }

    void everyWayOutEndsTheProgram_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("Exit button") << "button";
        QTest::newRow("File Exit") << "menu";
        QTest::newRow("close box") << "close";
    }
    void everyWayOutEndsTheProgram() {
        QFETCH(QString, route);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        // The way out is taken inside the application's own event loop, which must then end by itself.
        QTimer::singleShot(0, &w, [&] {
            if (route == "button") {
                QTest::mouseClick(c.cmdChoice[1], Qt::LeftButton);
            } else if (route == "menu") {
                c.mnuFileExit->trigger();
            } else {
                w.close();
            }
        });
        QTimer::singleShot(5000, qApp, [] { qApp->exit(99); });
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!w.isVisible());
        QVERIFY(t.program.shutdownDone());
    }

    void closeDuringARunStopsItAndThenCloses() {
        TestProgram t(kPumpEveryYield);
        const auto [w, c] = t.loadWindow();
        prepareLongRun(w);
        bool closedAtOnce = true;
        QTimer::singleShot(0, &w, [&] {
            closedAtOnce = w.close();
            QVERIFY(w.isVisible());
            QVERIFY(!t.program.shutdownDone());
        });
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QVERIFY(!closedAtOnce);
        QCOMPARE(c.txtPasswords->toPlainText(), QString());
        QVERIFY(!w.isVisible());
        QVERIFY(t.program.shutdownDone());
    }
};

QTEST_MAIN(RunControlTest)
#include "RunControlTest.moc"

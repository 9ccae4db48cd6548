// The main window as a user meets it: its start-up state, names, panels and tab order.
#include "support/ControlLabels.h"
#include "support/TestProgram.h"
#include "ui/LineBreaks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsInTheDefaultState() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QCOMPARE(w.windowTitle(), QString("Zelvane v1.3"));
        QCOMPARE(c.txtQuantity->text(), QString("1"));
        QCOMPARE(c.cboNbrOfWords->currentText(), QString(" 5"));
        QCOMPARE(c.cboNbrOfWords->count(), 14);
        QCOMPARE(c.cboSpecial[0]->currentText(), QString(" 1-Alphabetic Only"));
        QCOMPARE(c.cboSpecial[1]->currentText(), QString(" 1-Alphabetic Only"));
        QCOMPARE(c.cboNbrCount->count(), 0);
        QVERIFY(!c.cboNbrCount->isEnabled());
        QCOMPARE(c.cboLength->count(), 0);
        QVERIFY(c.fraPasswords->isVisible());
        QVERIFY(!c.fraPhrase->isVisible());
        QVERIFY(!c.picWorking->isVisible());
        QVERIFY(c.lblMyName->text().startsWith("Freeware by "));
        QVERIFY(c.mnuOptPWD[0]->isChecked() && !c.mnuOptPWD[1]->isChecked());
        QVERIFY(c.mnuOptCharLength[5]->isChecked());
        QVERIFY(c.mnuOptCase[0]->isChecked());
        QCOMPARE(w.settings().passwordLength, 8);
        QCOMPARE(w.settings().passwordSpecial, SpecialOption::AlphabeticOnly);
        // The settings a run would take are a fresh start's.
        QCOMPARE(QString::fromStdString(toText(w.settings())), QString::fromStdString(toText(Settings{})));
        // Fixed size, 7050 x 5910 twips of client area: 5640 for the controls, then the strength line.
        QCOMPARE(w.centralWidget()->size(), QSize(470, 394));
        QCOMPARE(w.minimumSize(), w.maximumSize());
    }

    // The one place that reads the controls sees every one of them.
    void settingsFollowTheControls() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.cboSpecial[1]->setCurrentIndex(3);
        c.cboNbrCount->setCurrentIndex(2);
        c.mnuOptCharLength[9]->trigger();
        c.cboNbrCount->setCurrentIndex(4);
        c.mnuOptCase[3]->trigger();
        c.txtQuantity->setText("250");
        t.dialogs.answers = {std::string("#~")};
        c.mnuOptOmit->trigger();
        QCOMPARE(QString::fromStdString(toText(w.settings())),
                 QString("passwords count=250 length=12 case=mixed special=4 convert=5 words=5 word-length=5 "
                         "group=1 omit=\"#~\""));
        c.mnuOptPWD[1]->trigger();
        c.mnuOptCharLength[0]->trigger();
        c.cboLength->setCurrentIndex(c.cboLength->findText(" 3 to 8"));
        c.cboNbrOfWords->setCurrentIndex(13);
        c.cboSpecial[0]->setCurrentIndex(1);
        QCOMPARE(QString::fromStdString(toText(w.settings())),
                 QString("passphrase count=250 length=3 case=mixed special=4 convert=1 words=14 "
                         "word-length=3-8 group=2 omit=\"#~\""));
    }

    void opensInTheMiddleOfTheFreeArea() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        // frameGeometry() counts the title bar and borders, and availableGeometry() leaves out
        // desktop panels such as a task bar. Centres are rounded to whole pixels, hence the
        // tolerance of 2.
        const QPoint offset = w.frameGeometry().center() - w.screen()->availableGeometry().center();
        QVERIFY2(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    // As Qt's own title bar on Wayland asks for it, which offers maximise to every window: on weston the
    // window must take the size the compositor dictates or be cut off, and then it is put back.
    void aMaximisedWindowGoesBackToItsSize_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void aMaximisedWindowGoesBackToItsSize() {
        QFETCH(Qt::WindowState, state);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize fixedSize = w.size();
        w.windowHandle()->setWindowStates(state);
        // Put back only once the window system has answered (the state is asked for at once), and the
        // size given back only after the answer to that: a window the compositor cut off for a wrong
        // size in between has ended by then.
        QTRY_COMPARE(w.windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QTRY_COMPARE(w.size(), fixedSize);
        w.repaint();
        QCOMPARE(w.windowState(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(w.size(), fixedSize);
        QTRY_COMPARE(w.minimumSize(), fixedSize);
        QTRY_COMPARE(w.maximumSize(), fixedSize);
    }

    void controlsCarryTheirNames_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("accessibleName");
        for (const LabelledControl& control : kLabelledControls) {
            QTest::newRow(control.row) << control.objectName << control.label;
        }
        QTest::newRow("passwords box") << "txtPasswords"
                                       << "Passwords";
        QTest::newRow("passphrase box") << "txtPassphrase"
                                        << "Passphrase";
    }
    void controlsCarryTheirNames() {
        QFETCH(QString, objectName);
        QFETCH(QString, accessibleName);
        TestProgram t;
        QWidget* control = t.window().findChild<QWidget*>(objectName);
        QVERIFY(control);
        QCOMPARE(control->accessibleName(), accessibleName);
    }

    void menusHaveTheirCaptions_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("caption");
        // text() keeps the ampersand that marks the mnemonic, so a row also fixes the letter that
        // picks the item.
        QTest::newRow("open") << "mnuFileOpen"
                              << "&Open";
        QTest::newRow("save as") << "mnuFileSaveAs"
                                 << "Save &As";
        QTest::newRow("print") << "mnuFilePrint"
                               << "&Print";
        QTest::newRow("exit") << "mnuFileExit"
                              << "E&xit";
        QTest::newRow("password") << "mnuOptPWD(0)"
                                  << "Password";
        QTest::newRow("passphrase") << "mnuOptPWD(1)"
                                    << "P&assphrase";
        QTest::newRow("first length") << "mnuOptCharLength(0)"
                                      << "3 Chars";
        QTest::newRow("last length") << "mnuOptCharLength(17)"
                                     << "20 Chars";
        QTest::newRow("mixed case") << "mnuOptCase(3)"
                                    << "Mixed Case";
        QTest::newRow("omit") << "mnuOptOmit"
                              << "Om&it These Characters";
        QTest::newRow("about") << "mnuAbout"
                               << "&About";
    }
    void menusHaveTheirCaptions() {
        QFETCH(QString, objectName);
        QFETCH(QString, caption);
        TestProgram t;
        auto* action = t.window().findChild<QAction*>(objectName);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
    }

    void defaultStartGivesOneLowerCasePassword() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        const QString text = QString::fromStdString(fromBoxText(c.txtPasswords->toPlainText()));
        QVERIFY2(QRegularExpression("\\A[a-z]{8}\r\n\\z").match(text).hasMatch(), qPrintable(text));
        QCOMPARE(c.cmdChoice[0]->text(), QString("&Start"));
        QVERIFY(!c.picWorking->isVisible());
        QVERIFY(c.txtPassphrase->toPlainText().isEmpty());
    }

    void panelsNeverShowTogether() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        for (int k : {1, 3, 4, 0, 2, 1, 0}) {
            w.Display_Panel(k);
            QVERIFY2(c.fraPasswords->isVisible() != c.fraPhrase->isVisible(), qPrintable(QString::number(k)));
        }
    }

    void tabVisitsTheVisibleControlsInOrder() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        c.txtQuantity->setFocus();
        const QList<QWidget*> expected = {c.cboSpecial[1], c.cmdChoice[0], c.cmdChoice[1], c.txtPasswords,
                                          c.txtQuantity};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

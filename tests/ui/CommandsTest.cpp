// The omit command, the quantity box, the result boxes' editing keys and the About box, as a user
// drives them; boxes are answered through the test dialog layer.
#include "engine/CharacterSets.h"
#include "support/TestProgram.h"
#include "ui/LineBreaks.h"
#include "ui/VersionTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Returns a copy of the omit setting, so a test can compare it after further menu commands without
// holding a reference into the program.
std::string omittedCodes(TestProgram& t) {
    return t.window().settings().omit;
}

// Focus and key handling depend on the window being active, so tests that send keys call this
// before setFocus. QVERIFY here returns from this helper only: a failure is recorded, but the
// calling test carries on with its next line.
void activate(frmMain& w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Selects `count` characters of a text box from `start`.
void selectText(QPlainTextEdit* box, int start, int count) {
    // textCursor() hands out a copy, so the selection takes effect only at setTextCursor. The
    // first setPosition moves anchor and caret together, the second moves the caret alone: start 7
    // and count 6 select positions 7 to 13. A count of 0 clears the selection and leaves the caret
    // at start.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + count, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}
} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void omitBoxShowsItsTexts() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.dialogs.answers = {std::string("#")};
        t.controls().mnuOptOmit->trigger();
        QCOMPARE(t.dialogs.inputs.size(), 1u);
        const auto& box = t.dialogs.inputs[0];
        QCOMPARE(box.title, std::string("Characters to omit"));
        QCOMPARE(box.prompt, std::string("Enter the characters to be omitted on the line below.  "
                                         "Leaving the line blank will default to none of this characters "
                                         "being omitted.  Pressing CANCEL will empty the line.\r\n\r\n"
                                         "      ~ ! @ # $ % ^ & * ( ) _ - + = { [ } ] | \\ : ; < , > . ? /"));
        // A freshly loaded form has nothing omitted, so the box opens blank.
        QCOMPARE(box.defaultText, std::string());
    }

    void omitAnswersBecomeTheList_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("omitted");
        // The letter, the digit, the spaces and the second # go, and what is left keeps its order:
        // " a1#  #~ " becomes "#~".
        QTest::newRow("letters, digits, spaces and repeats dropped") << " a1#  #~ "
                                                                     << "#~";
        QTest::newRow("quotes and grave accent dropped") << "\"'`$"
                                                         << "$";
        QTest::newRow("blank line") << "   "
                                    << "";
        // The whole set must come back unchanged, in the same order and with nothing dropped. The
        // length is passed explicitly, so the conversion does not rely on a terminating null.
        QTest::newRow("all 29") << QString::fromLatin1(kSpecialCharacters.data(), kSpecialCharacters.size())
                                << QString::fromLatin1(kSpecialCharacters.data(), kSpecialCharacters.size());
    }
    void omitAnswersBecomeTheList() {
        QFETCH(QString, answer);
        QFETCH(QString, omitted);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.dialogs.answers = {answer.toStdString()};
        t.controls().mnuOptOmit->trigger();
        QCOMPARE(QString::fromStdString(omittedCodes(t)), omitted);
        // Counts the stored bytes as well, which equals the number of characters only while the
        // list is plain ASCII. The cast is there because QCOMPARE wants both sides of one type.
        QCOMPARE(static_cast<qsizetype>(omittedCodes(t).size()), omitted.size());
    }

    void omitListIsShownNextTimeAndCancelEmptiesIt() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        t.dialogs.answers = {std::string("a1#  #~"), std::nullopt, std::nullopt};
        c.mnuOptOmit->trigger();
        // OK on the default keeps the same two characters.
        t.dialogs.answers.push_front(std::string("# ~ "));
        c.mnuOptOmit->trigger();
        QCOMPARE(t.dialogs.inputs[1].defaultText, std::string("# ~ "));
        QCOMPARE(omittedCodes(t), std::string("#~"));
        QCOMPARE(omittedCodes(t).size(), 2u);
        // Cancel: the list is empty, and so is the next default.
        c.mnuOptOmit->trigger();
        QCOMPARE(omittedCodes(t), std::string());
        QCOMPARE(omittedCodes(t).size(), 0u);
        c.mnuOptOmit->trigger();
        QCOMPARE(t.dialogs.inputs[3].defaultText, std::string());
    }

    void allSpecialsOmittedTurnsOption4ToDigits() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        t.dialogs.answers = {std::string(kSpecialCharacters)};
        c.mnuOptOmit->trigger();
        c.cboSpecial[1]->setCurrentIndex(3);
        c.cboNbrCount->setCurrentIndex(6);
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        const QString text = QString::fromStdString(fromBoxText(c.txtPasswords->toPlainText()));
        QVERIFY2(QRegularExpression("\\A[a-z][0-8]{7}\r\n\\z").match(text).hasMatch(), qPrintable(text));
    }

    void quantityIsBroughtIntoRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("message");
        QTest::newRow("emptied") << ""
                                 << "1" << false;
        QTest::newRow("zero") << "0"
                              << "1" << false;
        QTest::newRow("1000 stays") << "1000"
                                    << "1000" << false;
        QTest::newRow("1001") << "1001"
                              << "1" << true;
        QTest::newRow("99999") << "99999"
                               << "1" << true;
        QTest::newRow("letters never appear") << "a7b"
                                              << "7" << false;
        QTest::newRow("five characters at most") << "1234567"
                                                 << "1" << true;
    }
    void quantityIsBroughtIntoRange() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, message);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        activate(w);
        c.txtQuantity->setFocus();
        QTest::keyClick(c.txtQuantity, Qt::Key_Backspace); // all selected on entry
        QCOMPARE(c.txtQuantity->text(), QString());
        QTest::keyClicks(c.txtQuantity, typed);
        QTest::keyClick(c.txtQuantity, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.cboSpecial[1]);
        QCOMPARE(c.txtQuantity->text(), kept);
        QCOMPARE(t.dialogs.messages.size(), message ? 1u : 0u);
        if (message) {
            QCOMPARE(t.dialogs.messages[0].title, std::string("Quantity error"));
            QCOMPARE(t.dialogs.messages[0].text, std::string("Maximum value allowed is 1000"));
        }
    }

    // The Start button's access key leaves the focus in the box, so its own check never runs; Start
    // runs it first. A value set without typing (as assistive tools do) is caught the same way.
    void startChecksTheQuantityFirst_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("value");
        QTest::newRow("typed, then Alt+S") << true << "5000";
        QTest::newRow("set, then Alt+S") << false << "99999";
    }
    void startChecksTheQuantityFirst() {
        QFETCH(bool, typed);
        QFETCH(QString, value);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        activate(w);
        c.txtQuantity->setFocus();
        if (typed) {
            QTest::keyClick(c.txtQuantity, Qt::Key_Backspace);
            QTest::keyClicks(c.txtQuantity, value);
        } else {
            c.txtQuantity->setText(value);
        }
        // An access key clicks its button a moment later, as a visible press.
        QTest::keyClick(c.txtQuantity, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(t.dialogs.messages.size(), 1u);
        QTRY_VERIFY(!c.txtPasswords->toPlainText().isEmpty());
        QCOMPARE(QApplication::focusWidget(), c.txtQuantity);
        QCOMPARE(t.dialogs.messages[0].text, std::string("Maximum value allowed is 1000"));
        QCOMPARE(c.txtQuantity->text(), QString("1"));
        QVERIFY2(QRegularExpression("\\A[a-z]{8}\n\\z").match(c.txtPasswords->toPlainText()).hasMatch(),
                 qPrintable(c.txtPasswords->toPlainText()));
    }

    void quantityEntryKeepsDigitsOnly() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        activate(w);
        c.txtQuantity->setFocus();
        QTRY_COMPARE(c.txtQuantity->selectedText(), QString("1"));
        // A paste holding anything but digits is refused whole; digits get in.
        QGuiApplication::clipboard()->setText("12ab");
        QTest::keyClick(c.txtQuantity, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(c.txtQuantity->text(), QString("1"));
        QGuiApplication::clipboard()->setText("25");
        QTest::keyClick(c.txtQuantity, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(c.txtQuantity->text(), QString("25"));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Minus, Qt::Key_Period}) {
            QTest::keyClick(c.txtQuantity, key);
        }
        QCOMPARE(c.txtQuantity->text(), QString("25"));
        // Leaving by a click on Start checks the box before the run reads it.
        c.txtQuantity->selectAll();
        QTest::keyClicks(c.txtQuantity, "0");
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        QCOMPARE(c.txtQuantity->text(), QString("1"));
    }

    void editingKeysActOnceThroughTheClipboard() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        activate(w);
        QClipboard* clipboard = QGuiApplication::clipboard();
        QPlainTextEdit* box = c.txtPasswords;
        box->setPlainText("abcdef ghijkl");
        box->setFocus();

        selectText(box, 0, 6);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("abcdef"));
        QCOMPARE(box->toPlainText(), QString("abcdef ghijkl"));

        selectText(box, 7, 6);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("ghijkl"));
        QCOMPARE(box->toPlainText(), QString("abcdef "));

        // One paste, not two.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QString("abcdef ghijkl"));

        // Delete removes the selection only, not the next character as well.
        selectText(box, 0, 3);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->toPlainText(), QString("def ghijkl"));
        // With nothing selected it deletes one character, once.
        selectText(box, 0, 0);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->toPlainText(), QString("ef ghijkl"));
    }

    void cutInThePassphraseBoxMovesTheSelection() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptPWD[1]->trigger();
        activate(w);
        QPlainTextEdit* box = c.txtPassphrase;
        box->setPlainText("one two three");
        box->setFocus();
        selectText(box, 4, 4);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("two "));
        QCOMPARE(box->toPlainText(), QString("one three"));
    }

    void aboutBoxNamesTheProgram() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        t.controls().mnuAbout->trigger();
        QCOMPARE(t.dialogs.messages.size(), 1u);
        const Message& about = t.dialogs.messages[0];
        QCOMPARE(about.title, std::string("Zelvane v1.3"));
        QCOMPARE(about.icon, MessageIcon::Information);
        const QStringList lines = QString::fromStdString(about.text).split("\r\n");
        QCOMPARE(lines.size(), 3);
        // The t after the underscore stays lower case: an underscore does not begin a new word.
        QCOMPARE(lines[0], QString("Commands_tests"));
        QVERIFY(lines[1].startsWith("Written by "));
        // Something must follow the prefix, whatever the name is.
        QVERIFY(lines[1].size() > QString("Written by ").size());
        QVERIFY(lines[2].startsWith("Copyright"));
        // The name in proper case: each word's first letter upper case, the rest lower case.
        QCOMPARE(QString::fromStdString(aboutMessage("ZELVANE tool").text).section("\r\n", 0, 0),
                 QString("Zelvane Tool"));
    }
};

// Supplies main with a QApplication, which the widgets need. The .moc include has to come after
// the class, since a Q_OBJECT class defined in a .cpp file gets its generated code that way.
QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"

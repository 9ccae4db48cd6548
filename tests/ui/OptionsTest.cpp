// The Options menu and the panels' lists as a user drives them, and batches made with every option.
#include "support/ListChoice.h"
#include "support/MenuChecks.h"
#include "support/TestProgram.h"
#include "support/UserSteps.h"
#include "ui/LineBreaks.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Plays short scripts of user steps against a freshly loaded program, then checks that menu marks,
// list contents, panels and w.settings() all agree. The step strings go through perform() in row
// order, and the order matters because a mode, length or special option refills the lists that
// later steps choose from. The first test looks at the state the steps leave behind, the last one
// clicks Start and matches the generated text against a pattern. The helpers here turn lists and
// menus into plain values that QCOMPARE can compare whole.
QStringList entriesOf(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i);
    }
    return entries;
}

// Takes any container of QAction pointers. An action's isVisible() tells whether it is hidden from
// its menu, not whether the menu is open, so this works with the menu closed.
int visibleCount(const auto& actions) {
    int visible = 0;
    for (const QAction* action : actions) {
        visible += action->isVisible() ? 1 : 0;
    }
    return visible;
}

// The entries a letters-to-convert list should hold, leading blank included: numbered(3) gives "
// 1", " 2", " 3". Rows pass the length minus 1, as one letter stays unconverted.
QStringList numbered(int last) {
    QStringList entries;
    for (int i = 1; i <= last; ++i) {
        entries << QStringLiteral(" %1").arg(i);
    }
    return entries;
}
} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void handlersSetTheOptions_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("passwordMode");
        QTest::addColumn<int>("checkedLength");
        QTest::addColumn<int>("visibleLengths");
        QTest::addColumn<QStringList>("wordLengths");
        QTest::addColumn<int>("minWordLen");
        QTest::addColumn<int>("maxWordLen");
        QTest::addColumn<QStringList>("lettersToConvert");

        const QStringList all5 = {" All 5", " 5 to 6", " 5 to 7", " 5 to 8"};
        const QStringList all3 = {" All 3", " 3 to 4", " 3 to 5", " 3 to 6", " 3 to 7", " 3 to 8"};
        QTest::newRow("passphrase mode")
            << QStringList{"pwd 1"} << false << 2 << 6 << all5 << 5 << 0 << QStringList{};
        QTest::newRow("3 Chars then 3 to 8") << QStringList{"pwd 1", "length 0", "words 3 to 8"} << false << 0
                                             << 6 << all3 << 3 << 8 << QStringList{};
        QTest::newRow("8 Chars words") << QStringList{"pwd 1", "length 5"} << false << 5 << 6
                                       << QStringList{" All 8"} << 8 << 0 << QStringList{};
        QTest::newRow("passphrase again drops the range")
            << QStringList{"pwd 1", "length 1", "words 4 to 7", "pwd 1"} << false << 2 << 6 << all5 << 5 << 0
            << QStringList{};
        QTest::newRow("back to passwords")
            << QStringList{"pwd 1", "pwd 0"} << true << 5 << 18 << all5 << 5 << 0 << QStringList{};
        QTest::newRow("numeric mix at 8") << QStringList{"special 2-Numeric Mix"} << true << 5 << 18
                                          << QStringList{} << 0 << 0 << numbered(7);
        QTest::newRow("4 Chars refills") << QStringList{"special 3-Special Char Mix", "length 1"} << true << 1
                                         << 18 << QStringList{} << 0 << 0 << numbered(3);
        QTest::newRow("20 Chars") << QStringList{"length 17", "special 4-Numeric and Special"} << true << 17
                                  << 18 << QStringList{} << 0 << 0 << numbered(19);
        QTest::newRow("alphabetic empties")
            << QStringList{"special 2-Numeric Mix", "special 1-Alphabetic Only"} << true << 5 << 18
            << QStringList{} << 0 << 0 << QStringList{};
    }
    void handlersSetTheOptions() {
        QFETCH(QStringList, steps);
        QFETCH(bool, passwordMode);
        QFETCH(int, checkedLength);
        QFETCH(int, visibleLengths);
        QFETCH(QStringList, wordLengths);
        QFETCH(int, minWordLen);
        QFETCH(int, maxWordLen);
        QFETCH(QStringList, lettersToConvert);

        TestProgram t;
        const auto [w, c] = t.loadWindow();
        for (const QString& step : steps) {
            perform(t, step);
        }
        const Settings settings = w.settings();
        QCOMPARE(settings.product == Product::Passwords, passwordMode);
        QCOMPARE(checkedItems(c.mnuOptPWD), QList<int>{passwordMode ? 0 : 1});
        QCOMPARE(c.fraPasswords->isVisible(), passwordMode);
        QCOMPARE(c.fraPhrase->isVisible(), !passwordMode);
        QCOMPARE(checkedItems(c.mnuOptCharLength), QList<int>{checkedLength});
        QCOMPARE(settings.passwordLength, checkedLength + 3);
        QCOMPARE(visibleCount(c.mnuOptCharLength), visibleLengths);
        QCOMPARE(entriesOf(c.cboLength), wordLengths);
        if (!wordLengths.isEmpty() && !passwordMode) {
            QCOMPARE(settings.minWordLength, minWordLen);
            QCOMPARE(settings.maxWordLength, maxWordLen);
        }
        QCOMPARE(entriesOf(c.cboNbrCount), lettersToConvert);
        QCOMPARE(c.cboNbrCount->isEnabled(), !lettersToConvert.isEmpty());
        QCOMPARE(c.lblNbrCount->isEnabled(), !lettersToConvert.isEmpty());
        QCOMPARE(settings.passwordSpecial == SpecialOption::AlphabeticOnly, lettersToConvert.isEmpty());
        if (!lettersToConvert.isEmpty()) {
            QCOMPARE(c.cboNbrCount->currentText(), QString(" 1"));
        }
    }

    void caseMenuChecksOneAndSetsTheStyle() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        for (int index : {3, 1, 2, 2, 0}) {
            c.mnuOptCase[static_cast<std::size_t>(index)]->trigger();
            QCOMPARE(checkedItems(c.mnuOptCase), QList<int>{index});
            QCOMPARE(w.settings().caseStyle, static_cast<CaseStyle>(index));
        }
    }

    // Each menu item carries the value it stands for, as the lists' entries do, and choosing it sets
    // that value; a length item's value is its caption's number.
    void menuItemsCarryTheValuesTheySet() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        const WindowControls c(w);
        for (QAction* item : c.mnuOptCharLength) {
            item->trigger();
            const int length = item->data().value<int>();
            QCOMPARE(item->text(), QStringLiteral("%1 Chars").arg(length));
            QCOMPARE(w.settings().passwordLength, length);
        }
        QSet<CaseStyle> styles;
        for (QAction* item : c.mnuOptCase) {
            item->trigger();
            styles << item->data().value<CaseStyle>();
            QCOMPARE(w.settings().caseStyle, item->data().value<CaseStyle>());
        }
        QCOMPARE(styles.size(), 4);
        for (QAction* item : c.mnuOptPWD) {
            item->trigger();
            QCOMPARE(w.settings().product, item->data().value<Product>());
        }
        QVERIFY(!w.passwordMode());
    }

    // What the user chose is what the batch holds.
    void batchesHonourTheOptions_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("lettersToConvert");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("3 letters upper case, 6 a line") << QStringList{"length 0", "case 1"} << "7"
                                                        << ""
                                                        << "\\A([A-Z]{3} {5}){5}[A-Z]{3}\r\n[A-Z]{3}\r\n\\z";
        QTest::newRow("20 letters, proper case, 19 digits")
            << QStringList{"length 17", "case 2", "special 2-Numeric Mix"} << "2"
            << " 19"
            << "\\A[A-Z][0-8]{19}     [A-Z][0-8]{19}\r\n\\z";
        QTest::newRow("12 letters, 3 special")
            << QStringList{"length 9", "special 3-Special Char Mix"} << "1"
            << " 3"
            << "\\A(?=[a-z](?:[a-z]*[^a-z0-9 \r\n]){3}[a-z]*\r\n\\z)[^\r\n]{12}\r\n\\z";
        QTest::newRow("mixed case") << QStringList{"length 17", "case 3"} << "1"
                                    << ""
                                    << "\\A[a-z](?=(?:[a-z]*[A-Z]){9})[A-Za-z]{19}\r\n\\z";
    }
    void batchesHonourTheOptions() {
        QFETCH(QStringList, steps);
        QFETCH(QString, quantity);
        QFETCH(QString, lettersToConvert);
        QFETCH(QString, pattern);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        for (const QString& step : steps) {
            perform(t, step);
        }
        if (!lettersToConvert.isEmpty()) {
            choose(c.cboNbrCount, lettersToConvert);
        }
        c.txtQuantity->setText(quantity);
        QTest::mouseClick(c.cmdChoice[0], Qt::LeftButton);
        const QString text = QString::fromStdString(fromBoxText(c.txtPasswords->toPlainText()));
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    }
};

QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"

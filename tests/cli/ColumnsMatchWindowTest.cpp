// The command line's --columns output against the window's result box, for the same options and
// the same seeded random source: the two front ends share the generator, so they agree exactly.
#include "cli/CommandLineOptions.h"
#include "support/CliRun.h"
#include "support/TestProgram.h"
#include "ui/LineBreaks.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
std::vector<std::string> toArgs(const QStringList& list) {
    std::vector<std::string> args;
    for (const QString& arg : list) {
        args.push_back(arg.toStdString());
    }
    return args;
}

// Sets the window's options as a user would: menus, lists, the quantity box and the omit command.
void chooseInWindow(TestProgram& t, const Settings& s) {
    frmMain& w = t.window();
    const WindowControls c(w);
    if (s.product == Product::Passwords) {
        c.mnuOptPWD[kCreatePasswords]->trigger();
        c.mnuOptCharLength[static_cast<std::size_t>(s.passwordLength - kMinPasswordLength)]->trigger();
        c.cboSpecial[kPasswordSpecialList]->setCurrentIndex(static_cast<int>(s.passwordSpecial));
        if (s.lettersToConvert > 0) {
            c.cboNbrCount->setCurrentIndex(s.lettersToConvert - 1);
        }
    } else {
        c.mnuOptPWD[kCreatePassphrase]->trigger();
        c.mnuOptCharLength[static_cast<std::size_t>(s.minWordLength - kMinWordLength)]->trigger();
        c.cboLength->setCurrentIndex(s.maxWordLength == 0 ? 0 : s.maxWordLength - s.minWordLength);
        c.cboNbrOfWords->setCurrentIndex(s.words - 1);
        c.cboSpecial[kPhraseSpecialList]->setCurrentIndex(static_cast<int>(s.phraseSpecial));
    }
    c.mnuOptCase[static_cast<std::size_t>(s.caseStyle)]->trigger();
    c.txtQuantity->setText(QString::number(s.quantity));
    t.dialogs.answers = {s.omit};
    c.mnuOptOmit->trigger();
}

// The settings a run of this product reads. The window keeps values of the other panel that the
// command line leaves at their defaults: the length menu serves as the word length, and a password
// run has no word length.
Settings readByTheRun(Settings s) {
    const Settings defaults;
    if (s.product == Product::Passwords) {
        s.words = defaults.words;
        s.minWordLength = defaults.minWordLength;
        s.maxWordLength = defaults.maxWordLength;
        s.phraseSpecial = defaults.phraseSpecial;
    } else {
        s.passwordLength = defaults.passwordLength;
        s.passwordSpecial = defaults.passwordSpecial;
        s.lettersToConvert = defaults.lettersToConvert;
    }
    return s;
}
} // namespace

class ColumnsMatchWindowTest : public QObject {
    Q_OBJECT
private slots:
    void columnsAreTheBoxText_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("defaults") << QStringList{};
        QTest::newRow("37 of 12, special 3, mixed case, omit")
            << QStringList{"-n", "37", "-l", "12", "--special", "3", "--case", "mixed", "--omit", "#$%"};
        QTest::newRow("1000 of 20, mixed 19") << QStringList{"-n", "1000", "-l", "20", "--mixed", "19"};
        QTest::newRow("7 of 3, numeric 2, upper")
            << QStringList{"-n", "7", "-l", "3", "--numeric", "2", "--case", "upper"};
        QTest::newRow("9 of 5, proper") << QStringList{"-n", "9", "-l", "5", "--case", "proper"};
        QTest::newRow("3 phrases, 3 to 8, mixed group, proper") << QStringList{
            "-p", "-n", "3", "-w", "6", "--word-length", "3-8", "--group", "mixed", "--case", "proper"};
        QTest::newRow("2 phrases of 6 letters, numeric group, mixed case") << QStringList{
            "-p", "-n", "2", "-w", "4", "--word-length", "6", "--group", "numeric", "--case", "mixed"};
        QTest::newRow("one phrase, special group, omit") << QStringList{
            "-p", "-w", "14", "--word-length", "7-8", "--group", "special", "--omit", "!#$%&()*+,-./:;<=>"};
    }

    void columnsAreTheBoxText() {
        QFETCH(QStringList, args);
        std::vector<std::string> cliArgs = toArgs(args);
        cliArgs.push_back("--columns");
        const ParsedCommandLine parsed = parseCommandLine(cliArgs);
        QVERIFY2(parsed.request, parsed.error.c_str());
        const Settings& settings = parsed.request->settings;
        const CliResult cli = runCli(cliArgs, TestProgram::kSeed);
        QCOMPARE(cli.exitCode, 0);

        TestProgram t;
        const auto [w, c] = t.loadWindow();
        chooseInWindow(t, settings);
        const Settings chosen = readByTheRun(w.settings());
        QVERIFY2(chosen == readByTheRun(settings), toText(chosen).c_str());

        // A passphrase is one Start click; the command line writes one a line.
        const bool passwords = settings.product == Product::Passwords;
        const int clicks = passwords ? 1 : settings.quantity;
        QStringList boxTexts;
        for (int click = 0; click < clicks; ++click) {
            QTest::mouseClick(c.cmdChoice[kRunButton], Qt::LeftButton);
            boxTexts << w.activeResultBox()->toPlainText();
        }
        const QString cliBoxText = toBoxText(cli.out);
        if (passwords) {
            QCOMPARE(cliBoxText, boxTexts.front());
        } else {
            QCOMPARE(cliBoxText.split('\n', Qt::SkipEmptyParts), boxTexts);
        }
    }
};

QTEST_MAIN(ColumnsMatchWindowTest)
#include "ColumnsMatchWindowTest.moc"

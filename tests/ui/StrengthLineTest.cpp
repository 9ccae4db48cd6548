// The strength line as a user meets it: the figure of the settings on screen, after every option
// change, explained in its tooltip, and below the controls without moving any of them.
#include "ui/StrengthLine.h"
#include "engine/strength/Strength.h"
#include "engine/strength/StrengthRating.h"
#include "engine/words/WordDatabase.h"
#include "support/ListChoice.h"
#include "support/TestProgram.h"
#include "support/UserSteps.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <map>

namespace {
// Every control's place in the client area, in pixels, as the window lays them out without the
// strength line.
const std::map<QString, QRect> kControlPlaces = {
    {"fraPasswords", {10, 10, 451, 316}},   {"Picture1(2)", {45, 40, 34, 34}},
    {"Picture1(3)", {395, 40, 34, 34}},     {"Label2(1)", {30, 30, 406, 61}},
    {"Frame5", {25, 95, 421, 81}},          {"Label3(1)", {40, 110, 102, 33}},
    {"txtQuantity", {45, 140, 91, 21}},     {"Label4", {175, 120, 121, 21}},
    {"cboSpecial(1)", {160, 140, 156, 21}}, {"lblNbrCount", {325, 98, 106, 40}},
    {"cboNbrCount", {350, 140, 71, 21}},    {"txtPasswords", {25, 185, 421, 126}},
    {"fraPhrase", {10, 10, 451, 316}},      {"Picture1(0)", {45, 40, 34, 34}},
    {"Picture1(1)", {395, 40, 34, 34}},     {"Label2(0)", {30, 30, 406, 61}},
    {"Frame3", {25, 95, 421, 81}},          {"Label1(0)", {35, 120, 106, 13}},
    {"cboLength", {40, 140, 96, 21}},       {"Label1(2)", {155, 110, 101, 28}},
    {"cboNbrOfWords", {155, 140, 96, 21}},  {"Label1(1)", {280, 120, 126, 18}},
    {"cboSpecial(0)", {265, 140, 156, 21}}, {"txtPassphrase", {25, 185, 416, 126}},
    {"cmdChoice(0)", {280, 335, 81, 31}},   {"cmdChoice(1)", {375, 335, 81, 31}},
    {"lblMyName", {25, 340, 171, 31}},      {"picWorking", {45, 100, 386, 101}},
    {"lblWorking", {55, 110, 361, 76}},
};

// The place of every named widget of the client area but the strength line, Qt's own parts left out.
std::map<QString, QRect> placesOf(frmMain& w) {
    // findChildren descends through all levels and returns hidden widgets too, so the panel not on
    // show is covered. mapTo turns positions inside nested frames into client coordinates, the
    // ones kControlPlaces uses.
    QWidget* client = w.centralWidget();
    std::map<QString, QRect> places;
    for (QWidget* child : client->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        // Parts that Qt creates inside its own widgets, such as a scroll area's viewport, have
        // names starting with qt_ and follow Qt's layout, not the window's.
        if (!name.isEmpty() && !name.startsWith("qt_") && name != "lblStrength") {
            places[name] = QRect(child->mapTo(client, QPoint(0, 0)), child->size());
        }
    }
    return places;
}

// Works out the expected text straight from the engine, without the window, so a label that was
// not refreshed cannot agree with itself.
QString lineFor(const Settings& settings, const WordTableSizes& sizes) {
    return "Strength: " + QString::fromStdString(strengthText(strengthOf(settings, sizes)));
}

// What the tooltip adds for a batch in mixed case, with the bits the other passwords tell.
QString tiedBatchNote(const QString& bits) {
    return "\n\nMixed Case raises letters of the whole batch at once, so the capitals of the other\n"
           "passwords of a batch tell " +
           bits +
           " bits about those of the first: to someone who sees\n"
           "them, the first has that much less Shannon entropy. The figures above are for the\n"
           "weakest password, the first, seen alone.";
}
} // namespace

class StrengthLineTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheDefaultPasswordsFigure() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        // Eight lower-case letters, the likeliest of which has a chance of 5 in 103 each, rounded down.
        QCOMPARE(c.lblStrength->text(), QString("Strength: 34.9 bits (weak)"));
        QVERIFY(c.lblStrength->isVisible());
        // Read as it is shown.
        QCOMPARE(QAccessible::queryAccessibleInterface(c.lblStrength)->text(QAccessible::Name),
                 QString("Strength: 34.9 bits (weak)"));
    }

    void tooltipExplainsTheFigureAndTheShannonEntropy() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QCOMPARE(
            c.lblStrength->toolTip(),
            QString("The min-entropy of one password made with these settings, worked out from how this\n"
                    "program draws it: 34.9 bits, rounded down. To an attacker who knows the settings, even\n"
                    "the likeliest password has a chance of at most 1 in 2^34.9; the rating follows this "
                    "figure.\n"
                    "Its Shannon entropy, the average over every password these settings make, is 37.3 "
                    "bits."));
        QCOMPARE(c.lblStrength->accessibleDescription(), c.lblStrength->toolTip());
        c.mnuOptPWD[kCreatePassphrase]->trigger();
        QVERIFY(c.lblStrength->toolTip().startsWith("The min-entropy of one passphrase"));
    }

    // Where the likeliest outcomes stand out, the Shannon entropy reads a band higher; the line shows
    // the min-entropy and its rating, the tooltip both.
    void ratesUnevenSettingsByTheirMinEntropy_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("shannonRating");
        QTest::newRow("three words of 3 to 7")
            << QStringList{"pwd 1", "length 0", "count 3", "words 3 to 7"} << "weak"
            << "fair";
        QTest::newRow("five words of 3 to 7") << QStringList{"pwd 1", "length 0", "words 3 to 7"} << "fair"
                                              << "strong";
    }
    void ratesUnevenSettingsByTheirMinEntropy() {
        QFETCH(QStringList, steps);
        QFETCH(QString, rating);
        QFETCH(QString, shannonRating);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        for (const QString& step : steps) {
            perform(t, step);
        }
        const Bits bits = strengthOf(w.settings(), t.program.words().count());
        QCOMPARE(ratingName(rateStrength(bits.shannon)), shannonRating.toStdString());
        const QString minEntropy = QString::fromStdString(bitsText(bits.minEntropy));
        QCOMPARE(c.lblStrength->text(), "Strength: " + minEntropy + " bits (" + rating + ")");
        const QString tip = c.lblStrength->toolTip();
        QVERIFY2(tip.contains(minEntropy + " bits, rounded down") &&
                     tip.contains("is " + QString::fromStdString(bitsText(bits.shannon)) + " bits."),
                 qPrintable(tip));
    }

    // Mixed case ties every batch of two or more together, and the tooltip says how much the rest
    // of the batch tells about the first password.
    void tooltipTellsOfAMixedCaseBatch_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("bits"); // "" for no note
        QTest::newRow("mixed, one password") << QStringList{"case 3"} << "1"
                                             << "";
        QTest::newRow("mixed, a batch of 2") << QStringList{"case 3"} << "2"
                                             << "0.74";
        QTest::newRow("mixed, a batch of 3") << QStringList{"case 3"} << "3"
                                             << "0.66";
        QTest::newRow("mixed, a batch of 10") << QStringList{"case 3"} << "10"
                                              << "0.32";
        QTest::newRow("mixed, a batch of 1000") << QStringList{"case 3"} << "1000"
                                                << "0.0045";
        QTest::newRow("mixed, 20 letters, a batch of 10") << QStringList{"case 3", "length 17"} << "10"
                                                          << "0.70";
        QTest::newRow("mixed, 7 of 8 letters converted")
            << QStringList{"case 3", "special 2-Numeric Mix", "convert 7"} << "3"
            << "";
        QTest::newRow("lower case, a batch of 2") << QStringList{} << "2"
                                                  << "";
        QTest::newRow("proper case, a batch of 5") << QStringList{"case 2"} << "5"
                                                   << "";
        QTest::newRow("mixed passphrase after a batch of 2") << QStringList{"case 3", "pwd 1"} << "2"
                                                             << "";
    }
    void tooltipTellsOfAMixedCaseBatch() {
        QFETCH(QStringList, steps);
        QFETCH(QString, quantity);
        QFETCH(QString, bits);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        // The quantity typed over the one the box holds, as a user does.
        c.txtQuantity->selectAll();
        QTest::keyClicks(c.txtQuantity, quantity);
        QCOMPARE(c.txtQuantity->text(), quantity);
        for (const QString& step : steps) {
            perform(t, step);
        }
        const QString tip = c.lblStrength->toolTip();
        if (bits.isEmpty()) {
            QVERIFY2(!tip.contains("Mixed Case"), qPrintable(tip));
        } else {
            QVERIFY2(tip.endsWith(tiedBatchNote(bits)), qPrintable(tip));
            QCOMPARE(tip.count("Mixed Case"), 1);
        }
        QCOMPARE(c.lblStrength->accessibleDescription(), tip);
    }

    void followsEveryOption_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("settings");
        QTest::newRow("length") << QStringList{"length 17"} << "passwords length=20";
        QTest::newRow("case") << QStringList{"case 3"} << "passwords case=mixed";
        QTest::newRow("special and letters to convert")
            << QStringList{"special 4-Numeric and Special", "convert 7"} << "passwords special=4 convert=7";
        QTest::newRow("quantity in mixed case")
            << QStringList{"case 3", "quantity 50"} << "passwords count=50 case=mixed";
        QTest::newRow("omit list") << QStringList{"special 3-Special Char Mix", "convert 3", "omit ! # $ % ~"}
                                   << "passwords special=3 convert=3 omit=\"!#$%~\"";
        QTest::newRow("mode") << QStringList{"pwd 1"} << "passphrase";
        QTest::newRow("word lengths") << QStringList{"pwd 1", "words 5 to 8"} << "passphrase word-length=5-8";
        QTest::newRow("shortest word") << QStringList{"pwd 1", "length 0"} << "passphrase word-length=3";
        QTest::newRow("words per phrase") << QStringList{"pwd 1", "count 14"} << "passphrase words=14";
        QTest::newRow("group") << QStringList{"pwd 1", "group 4-Numeric and Special"} << "passphrase group=4";
        QTest::newRow("phrase case") << QStringList{"pwd 1", "case 3"} << "passphrase case=mixed";
        QTest::newRow("back to passwords")
            << QStringList{"pwd 1", "count 9", "pwd 0", "length 2"} << "passwords length=5";
    }
    void followsEveryOption() {
        QFETCH(QStringList, steps);
        QFETCH(QString, settings);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        const WordTableSizes sizes = t.program.words().count();
        const QString before = c.lblStrength->text();
        for (const QString& step : steps) {
            perform(t, step);
        }
        const QString expected = lineFor(*parseSettings(settings.toStdString()), sizes);
        QVERIFY2(expected != before, "the row must change the figure");
        QCOMPARE(c.lblStrength->text(), expected);
    }

    // The line alone, shown one settings value after another: it shows the last one's figure, and
    // counts the words (which reads every table) only when a passphrase figure first needs them.
    void countsTheWordsOnceAPassphraseNeedsThem_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("counts");
        QTest::newRow("passwords alone")
            << QStringList{"passwords length=12 case=mixed", "passwords count=3"} << 0;
        QTest::newRow("passphrases") << QStringList{"passwords", "passphrase words=4",
                                                    "passphrase word-length=3-8 group=4"}
                                     << 1;
        QTest::newRow("a new counter")
            << QStringList{"passphrase", "new counter", "passwords", "passphrase words=7"} << 2;
    }
    void countsTheWordsOnceAPassphraseNeedsThem() {
        QFETCH(QStringList, steps);
        QFETCH(int, counts);
        WordTableSizes sizes;
        sizes.words = {500, 1500, 3000, 4000, 4500, 5000};
        int counted = 0;
        const auto counter = [&] {
            ++counted;
            return sizes;
        };
        StrengthLine line(nullptr);
        line.setWordTableCounter(counter);
        Settings shown;
        for (const QString& step : steps) {
            if (step == "new counter") {
                line.setWordTableCounter(counter);
                continue;
            }
            shown = *parseSettings(step.toStdString());
            line.showStrengthOf(shown);
        }
        QCOMPARE(line.text(), lineFor(shown, sizes));
        QCOMPARE(counted, counts);
    }

    void noControlMoves() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QCOMPARE(placesOf(w), kControlPlaces);
        // Figures of every width, in both modes, move nothing either.
        for (const char* step :
             {"case 3", "length 17", "special 4-Numeric and Special", "convert 19", "quantity 1000", "pwd 1",
              "count 14", "length 0", "words 3 to 8", "group 4-Numeric and Special", "pwd 0"}) {
            perform(t, step);
            QCOMPARE(placesOf(w), kControlPlaces);
        }
        // The line lies below every control, inside the client area, which grew by the line alone.
        const QRect line = c.lblStrength->geometry();
        for (const auto& [name, place] : kControlPlaces) {
            QVERIFY2(line.top() > place.bottom(), qPrintable(name));
        }
        QVERIFY(w.centralWidget()->rect().contains(line));
        QCOMPARE(w.centralWidget()->width(), 470);
    }

    void longestTextFitsItsLine() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        const QFontMetrics metrics = c.lblStrength->fontMetrics();
        QVERIFY(metrics.horizontalAdvance("Strength: 999.9 bits (very strong)") < c.lblStrength->width());
        QVERIFY(metrics.height() <= c.lblStrength->height());
    }
};

QTEST_MAIN(StrengthLineTest)
#include "StrengthLineTest.moc"

// The window in the user's language: the translation chosen from the language list, the window's and
// Qt's own texts in it, and translation files that are complete and keep the source's placeholders.
#include "shell/Translations.h"
#include "engine/words/DatabaseLocation.h"
#include "engine/words/WordDatabase.h"
#include "support/RecordingMessages.h"
#include "support/TestProgram.h"
#include "support/UserSteps.h"
#include "ui/MessageText.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace {
QStringList buildFolders() {
    return translationFolders(std::filesystem::path(ZELVANE_APP_FOLDER));
}

QString fileMenuTitle(frmMain& window) {
    return window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile(0)"))->title();
}

struct TsMessage {
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};
using TsKey = std::pair<QString, QString>; // context, source

// An element's text, with the <byte value="xd"/> that lupdate writes for a carriage return.
QString elementText(QXmlStreamReader& xml) {
    QString text;
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("byte")) {
                text += QChar(xml.attributes().value(QLatin1String("value")).toUInt(nullptr, 16));
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

std::map<TsKey, TsMessage> readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    std::map<TsKey, TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = {};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = elementText(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = elementText(xml);
            messages[{context, message.source}] = message;
        }
    }
    if (xml.hasError()) {
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    }
    return messages;
}

// The placeholders %1 to %99 and %n, each as often as it is used.
std::multiset<QString> placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%(\\d{1,2}|n)"));
    std::multiset<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        found.insert(match.captured());
    }
    return found;
}

// Mnemonic marks: a lone "&"; "&&" stands for an ampersand.
int accelerators(const QString& text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                ++i;
            } else {
                ++count;
            }
        }
    }
    return count;
}
} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void choosesTheFirstLanguageItHas_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("German") << QStringList{"de-DE", "de"} << "de"
                                << "&Datei"
                                << "Abbrechen";
        QTest::newRow("French of Canada") << QStringList{"fr-CA"} << "fr"
                                          << "&Fichier"
                                          << "Annuler";
        QTest::newRow("Spanish") << QStringList{"es"} << "es"
                                 << "&Archivo"
                                 << "Cancelar";
        QTest::newRow("one it lacks, then German") << QStringList{"xx", "de"} << "de"
                                                   << "&Datei"
                                                   << "Abbrechen";
        QTest::newRow("English before German") << QStringList{"en-GB", "de"} << ""
                                               << "&File"
                                               << "Cancel";
        QTest::newRow("C") << QStringList{"C"} << ""
                           << "&File"
                           << "Cancel";
        QTest::newRow("none") << QStringList{} << ""
                              << "&File"
                              << "Cancel";
    }
    void choosesTheFirstLanguageItHas() {
        QFETCH(QStringList, languages);
        QFETCH(QString, language);
        QFETCH(QString, fileMenu);
        QFETCH(QString, cancel);
        const Translations translations(buildFolders(), languages);
        QCOMPARE(translations.language(), language);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QCOMPARE(fileMenuTitle(w), fileMenu);
        // Qt's own standard buttons, in the same language.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
    }

    // The start takes the language from the locale; ctest runs this with LANGUAGE=de.
    void startsInTheLocalesLanguage() {
        if (qEnvironmentVariable("LANGUAGE") != QLatin1String("de")) {
            QSKIP("run with LANGUAGE=de (translations_tests_in_german)");
        }
        const Translations translations(buildFolders(), QLocale::system().uiLanguages());
        QCOMPARE(translations.language(), QString("de"));
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        QCOMPARE(fileMenuTitle(w), QString("&Datei"));
        QVERIFY(c.cboSpecial[0]->currentText() != QString(" 1-Alphabetic Only"));
    }

    // The word database's boxes in German: the advice, the trust check's reason and the fixed words
    // of an error translated, SQLite's texts and file names as they are; English, with no translation,
    // exactly the engine's text.
    void translatesTheDatabaseMessages_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("german");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("missing")
            << "missing"
            << QStringList{"Fehler:  14unable to open database file", "Die Wortdatenbank wurde gesucht in:",
                           "Eine Neuinstallation des Programms stellt die Datei wieder her."}
            << QStringList{"looked for", "Reinstalling", "Error"};
        QTest::newRow("group-writable")
            << "group-writable"
            << QStringList{"Die Wortdatenbank ", " ist nicht vertrauenswürdig: sie ist "
                                                 "für die Gruppe beschreibbar."}
            << QStringList{"trusted", "writable", "its group"};
        QTest::newRow("not-a-database")
            << "not-a-database" << QStringList{"Fehler:  26file is not a database", "Die Wortdatenbank:"}
            << QStringList{"The word database:"};
        QTest::newRow("no-word-tables")
            << "no-word-tables"
            << QStringList{"Fehler:  26die Datei ist keine Wortdatenbank: sie enthält "
                           "keine der Tabellen"}
            << QStringList{"file is not", "holds none"};
        QTest::newRow("close-unopened")
            << "close-unopened" << QStringList{"Fehler:  21bad parameter or other API misuse"}
            << QStringList{"Error"};
    }
    void translatesTheDatabaseMessages() {
        QFETCH(QString, failure);
        QFETCH(QStringList, german);
        QFETCH(QStringList, english);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::filesystem::path place(folder.path().toStdString());
        const std::filesystem::path file = place / "words.mdb";
        RecordingMessages messages;
        WordDatabase words(messages);
        if (failure == QLatin1String("close-unopened")) {
            QVERIFY(!words.Close_Database());
        } else {
            DatabaseChoice choice = chooseDatabase(place);
            if (failure != QLatin1String("missing")) {
                std::ofstream(file) << (failure == QLatin1String("no-word-tables") ? "" : "no database");
                std::filesystem::permissions(file, failure == QLatin1String("group-writable")
                                                       ? std::filesystem::perms(0664)
                                                       : std::filesystem::perms(0644));
                choice = chooseDatabase(place, file);
            }
            QVERIFY(!words.Open_Database(choice.file.string(), choice.adviceText, choice.scope));
        }
        QCOMPARE(messages.messages.size(), std::size_t(1));
        const Message& message = messages.messages.front();
        QCOMPARE(shownText(message), QString::fromStdString(message.text).replace("\r\n", "\n"));
        const Translations translations(buildFolders(), {"de"});
        const QString shown = shownText(message);
        for (const QString& part : german) {
            QVERIFY2(shown.contains(part), qPrintable(shown + "\nlacks: " + part));
        }
        for (const QString& part : english) {
            QVERIFY2(!shown.contains(part), qPrintable(shown + "\nholds: " + part));
        }
        // File names go in as they are.
        if (failure != QLatin1String("close-unopened")) {
            QVERIFY2(shown.contains(QString::fromStdString((place / "words.mdb").string())) ||
                         shown.contains(QString::fromStdString((place / "Vocabrix.mdb").string())),
                     qPrintable(shown));
        }
    }

    // The strength figure as the window's language writes numbers; English, with no translation, as
    // the engine writes it.
    void writesTheFigureAsItsLanguageDoes_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("figure");
        QTest::newRow("de") << QStringList{"de"} << "34,9";
        QTest::newRow("fr") << QStringList{"fr"} << "34,9";
        QTest::newRow("es") << QStringList{"es"} << "34,9";
        QTest::newRow("en") << QStringList{"en"} << "34.9";
    }
    void writesTheFigureAsItsLanguageDoes() {
        QFETCH(QStringList, languages);
        QFETCH(QString, figure);
        const Translations translations(buildFolders(), languages);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        const QString line = c.lblStrength->text();
        QVERIFY2(line.contains(figure), qPrintable(line));
        QVERIFY2(c.lblStrength->toolTip().contains(figure), qPrintable(c.lblStrength->toolTip()));
    }

    // What the rest of a mixed-case batch tells about its first password, in the tooltip's language.
    void writesTheBatchLinkAsItsLanguageDoes_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("figure");
        QTest::newRow("de") << QStringList{"de"} << "0,66 Bit";
        QTest::newRow("fr") << QStringList{"fr"} << "0,66 bit";
        QTest::newRow("es") << QStringList{"es"} << "0,66 bits";
        QTest::newRow("en") << QStringList{"en"} << "0.66 bits";
    }
    void writesTheBatchLinkAsItsLanguageDoes() {
        QFETCH(QStringList, languages);
        QFETCH(QString, figure);
        const Translations translations(buildFolders(), languages);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        perform(t, "case 3");
        perform(t, "quantity 3");
        QVERIFY2(c.lblStrength->toolTip().contains(figure), qPrintable(c.lblStrength->toolTip()));
    }

    // An engine message is shown through its translated template, its arguments put in as they are.
    void translatesAnEngineMessageByItsTemplate() {
        const Translations translations(buildFolders(), {"de"});
        const Message message{"Reading Database",
                              "Error:  11 bad %2\nTable is corrupted or empty.",
                              MessageIcon::None,
                              "Error:  %1 %2\nTable is corrupted or empty.",
                              {"11", "bad %2"}};
        QVERIFY(shownTitle(message) != QString("Reading Database"));
        const QString text = shownText(message);
        QVERIFY(text.contains(QString("11 bad %2")));
        QVERIFY(!text.contains(QString("Table is corrupted")));
        QCOMPARE(withArguments(QString("%1 %2 %3"), {"a%2", "b"}), QString("a%2 b %3"));
    }

    // Every source text in the code has a finished translation that keeps its placeholders and
    // mnemonic, and no translation is of a text the code no longer has.
    void filesAreCompleteAndKeepPlaceholders_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << "de";
        QTest::newRow("fr") << "fr";
        QTest::newRow("es") << "es";
    }
    void filesAreCompleteAndKeepPlaceholders() {
        QFETCH(QString, language);
        const std::map<TsKey, TsMessage> fresh = readTs(QStringLiteral(ZELVANE_FRESH_TS));
        const std::map<TsKey, TsMessage> shipped =
            readTs(QStringLiteral(ZELVANE_SOURCE_DIR "/translations/zelvane_%1.ts").arg(language));
        QStringList faults;
        for (const auto& [key, message] : fresh) {
            if (shipped.count(key) == 0) {
                faults << QStringLiteral("missing: [%1] %2").arg(key.first, key.second);
            }
        }
        for (const auto& [key, message] : shipped) {
            const QString where = QStringLiteral("[%1] %2").arg(key.first, key.second);
            if (fresh.count(key) == 0 || message.type == QLatin1String("vanished") ||
                message.type == QLatin1String("obsolete")) {
                faults << QStringLiteral("no longer in the code: ") + where;
            } else if (message.type == QLatin1String("unfinished") || message.translation.isEmpty()) {
                faults << QStringLiteral("unfinished: ") + where;
            } else if (placeholders(message.source) != placeholders(message.translation)) {
                faults << QStringLiteral("placeholders differ: ") + where;
            } else if (accelerators(message.source) != accelerators(message.translation)) {
                faults << QStringLiteral("mnemonics differ: ") + where;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"

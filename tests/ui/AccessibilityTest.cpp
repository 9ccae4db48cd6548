// What a screen reader meets: each list and box named by the label above it, the panels by their
// titles, the strength line by its figure, which is announced when it changes, no decorative
// pictures, and the window's standard shortcuts working from every control.
#include "support/ControlLabels.h"
#include "support/TestProgram.h"
#include "support/UserSteps.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>

namespace {
// Every interface below `node`, depth first.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& into) {
    if (!node) {
        return;
    }
    into.append(node);
    for (int i = 0; i < node->childCount(); ++i) {
        collect(node->child(i), into);
    }
}

void activate(frmMain& w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The node of the window's accessible tree whose widget is named `objectName`; null when the tree
// does not hold it.
QAccessibleInterface* nodeOf(frmMain& w, const QString& objectName) {
    QList<QAccessibleInterface*> tree;
    collect(QAccessible::queryAccessibleInterface(&w), tree);
    const auto found = std::find_if(tree.begin(), tree.end(), [&](QAccessibleInterface* node) {
        return node->object() && node->object()->objectName() == objectName;
    });
    return found == tree.end() ? nullptr : *found;
}

// Records what Qt tells screen readers while it lives. Qt tells them nothing until a screen reader's
// bus is there, so a recorder waits for it.
class UpdateRecorder {
public:
    struct Update {
        QString objectName;
        QAccessible::Event type;
        QString name;
    };
    UpdateRecorder() {
        updates().clear();
        previous_ = QAccessible::installUpdateHandler(&UpdateRecorder::record);
    }
    ~UpdateRecorder() { QAccessible::installUpdateHandler(previous_); }
    UpdateRecorder(const UpdateRecorder&) = delete;
    UpdateRecorder& operator=(const UpdateRecorder&) = delete;

    // The updates of `objectName` of `type` since the last take.
    QStringList take(const QString& objectName, QAccessible::Event type) {
        QStringList names;
        for (const Update& update : updates()) {
            if (update.objectName == objectName && update.type == type) {
                names << update.name;
            }
        }
        updates().clear();
        return names;
    }

private:
    // Qt's handler is a plain function, so what it records lives with the function.
    static QList<Update>& updates() {
        static QList<Update> list;
        return list;
    }
    static void record(QAccessibleEvent* event) {
        QAccessibleInterface* node = event->accessibleInterface();
        updates().append({event->object() ? event->object()->objectName() : QString(), event->type(),
                          node ? node->text(QAccessible::Name) : QString()});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};
} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void eachListIsLabelledByTheLabelAboveIt_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        for (const LabelledControl& control : kLabelledControls) {
            QTest::newRow(control.row) << control.objectName << control.label;
        }
    }
    void eachListIsLabelledByTheLabelAboveIt() {
        QFETCH(QString, control);
        QFETCH(QString, label);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QList<QAccessibleInterface*> tree;
        collect(QAccessible::queryAccessibleInterface(&t.window()), tree);
        const auto found = std::find_if(tree.begin(), tree.end(), [&](QAccessibleInterface* node) {
            return node->object() && node->object()->objectName() == control;
        });
        QVERIFY2(found != tree.end(), "not in the accessible tree");
        QStringList labels;
        for (const auto& [other, relation] : (*found)->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name).trimmed();
        }
        QCOMPARE(labels, QStringList{label});
    }

    // Every control a screen reader names, as its tree holds it in each mode: lists by their labels
    // (their entries are their values), panels by their titles, the strength line by what it shows.
    void everyControlIsNamedAsShown_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const auto row = [](int mode, const char* control, QAccessible::Role role, const QString& name,
                            const QString& value = QString()) {
            QTest::addRow("%s, %s", mode == kCreatePasswords ? "passwords" : "passphrase", control)
                << mode << QString(control) << int(role) << name << value;
        };
        const int passwords = kCreatePasswords;
        const int phrase = kCreatePassphrase;
        row(passwords, "fraPasswords", QAccessible::Grouping, "Passwords");
        row(passwords, "Frame5", QAccessible::Grouping, "Passwords");
        row(passwords, "Label2(1)", QAccessible::StaticText, "Passwords");
        row(passwords, "txtQuantity", QAccessible::EditableText, "Number of passwords to create", "1");
        row(passwords, "Label4", QAccessible::StaticText, "Special Considerations");
        row(passwords, "cboSpecial(1)", QAccessible::ComboBox, "Special Considerations",
            " 1-Alphabetic Only");
        row(passwords, "lblNbrCount", QAccessible::StaticText, "Number of letters per password to convert");
        row(passwords, "cboNbrCount", QAccessible::ComboBox, "Number of letters per password to convert");
        row(passwords, "txtPasswords", QAccessible::EditableText, "Passwords");
        row(passwords, "cmdChoice(0)", QAccessible::Button, "Start");
        row(passwords, "cmdChoice(1)", QAccessible::Button, "Exit");
        row(passwords, "lblStrength", QAccessible::StaticText, "Strength: 34.9 bits (weak)");
        row(phrase, "fraPhrase", QAccessible::Grouping, "Passphrase");
        row(phrase, "Frame3", QAccessible::Grouping, "Passphrase");
        row(phrase, "Label2(0)", QAccessible::StaticText, "Passphrase");
        row(phrase, "cboLength", QAccessible::ComboBox, "Varying Word lengths", " All 5");
        row(phrase, "cboNbrOfWords", QAccessible::ComboBox, "Number of words per phrase", " 5");
        row(phrase, "cboSpecial(0)", QAccessible::ComboBox, "Special considerations", " 1-Alphabetic Only");
        row(phrase, "txtPassphrase", QAccessible::EditableText, "Passphrase");
        // The passphrase figure depends on the word lists; the name is what the line shows.
        row(phrase, "lblStrength", QAccessible::StaticText, "shown");
    }
    void everyControlIsNamedAsShown() {
        QFETCH(int, mode);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptPWD[mode]->trigger();
        QAccessibleInterface* node = nodeOf(w, control);
        QVERIFY2(node, "not in the accessible tree");
        QVERIFY(!node->state().invisible);
        QCOMPARE(node->role(), QAccessible::Role(role));
        if (name == "shown") {
            name = c.lblStrength->text();
            QVERIFY2(name.startsWith("Strength: ") && name.contains(" bits ("), qPrintable(name));
        }
        QCOMPARE(node->text(QAccessible::Name), name);
        if (node->role() == QAccessible::ComboBox || node->role() == QAccessible::EditableText) {
            QCOMPARE(node->text(QAccessible::Value), value);
        }
    }

    // The strength line's description still explains the figure, the Shannon entropy and all.
    void strengthLineDescribesItsMinEntropy() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QAccessibleInterface* node = nodeOf(t.window(), "lblStrength");
        QVERIFY(node);
        const QString description = node->text(QAccessible::Description);
        QVERIFY2(description.contains("min-entropy of one password") && description.contains("34.9 bits") &&
                     description.contains("Shannon entropy") && description.contains("37.3 bits"),
                 qPrintable(description));
    }

    // No name or description a screen reader reads, list entries and menus included, starts or ends
    // with spaces.
    void noNameOrDescriptionIsPadded_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("passwords") << int(kCreatePasswords);
        QTest::newRow("passphrase") << int(kCreatePassphrase);
    }
    void noNameOrDescriptionIsPadded() {
        QFETCH(int, mode);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptPWD[mode]->trigger();
        // Lists that hold entries, so the entries are in the tree too.
        c.cboSpecial[kPasswordSpecialList]->setCurrentIndex(1);
        QList<QAccessibleInterface*> tree;
        collect(QAccessible::queryAccessibleInterface(&w), tree);
        int entries = 0;
        for (QAccessibleInterface* node : tree) {
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString text = node->text(kind);
                QVERIFY2(text == text.trimmed(), qPrintable(QStringLiteral("'%1'").arg(text)));
            }
            entries += node->role() == QAccessible::ListItem ? 1 : 0;
        }
        QVERIFY(entries > 20);
    }

    // A new figure after an option change is announced to screen readers once; a change that keeps
    // the figure announces nothing. Offscreen there is no screen reader's bus to tell
    // (accessibility_tests_on_a_bus runs this).
    void aNewFigureIsAnnouncedOnce_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("announced");
        QTest::newRow("length") << QStringList{} << "length 17" << 1;
        QTest::newRow("case") << QStringList{} << "case 3" << 1;
        QTest::newRow("special, refilling the letters list")
            << QStringList{} << "special 4-Numeric and Special" << 1;
        QTest::newRow("letters to convert") << QStringList{"special 2-Numeric Mix"} << "convert 5" << 1;
        // With conversions on, the switch passes through more than one figure on its way.
        QTest::newRow("mode") << QStringList{"special 3-Special Char Mix"} << "pwd 1" << 1;
        QTest::newRow("shortest word, refilling the lengths list") << QStringList{"pwd 1"} << "length 0" << 1;
        QTest::newRow("word lengths") << QStringList{"pwd 1"} << "words 5 to 8" << 1;
        QTest::newRow("words per phrase") << QStringList{"pwd 1"} << "count 9" << 1;
        QTest::newRow("quantity, same figure") << QStringList{} << "quantity 20" << 0;
    }
    void aNewFigureIsAnnouncedOnce() {
        QFETCH(QStringList, before);
        QFETCH(QString, step);
        QFETCH(int, announced);
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("offscreen Qt tells no screen reader anything");
        }
        // As a screen reader starting does: the accessibility bus starts on the session bus, told that a
        // screen reader is there, and Qt connects to it.
        const QDBusReply<void> started =
            QDBusConnection::sessionBus().interface()->startService(QStringLiteral("org.a11y.Bus"));
        QVERIFY2(started.isValid(), qPrintable("no accessibility bus (scripts/setup --tests installs "
                                               "at-spi2-core): " +
                                               started.error().message()));
        QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                              QStringLiteral("org.freedesktop.DBus.Properties"));
        const QDBusMessage enabled =
            status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"),
                        QStringLiteral("ScreenReaderEnabled"), QVariant::fromValue(QDBusVariant(true)));
        QVERIFY2(enabled.type() == QDBusMessage::ReplyMessage, qPrintable(enabled.errorMessage()));
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        UpdateRecorder recorder;
        for (const QString& earlier : before) {
            perform(t, earlier);
        }
        QCoreApplication::processEvents();
        const QString figure = c.lblStrength->text();
        recorder.take("lblStrength", QAccessible::NameChanged);
        recorder.take("lblStrength", QAccessible::DescriptionChanged);
        perform(t, step);
        QCoreApplication::processEvents();
        const QStringList names = recorder.take("lblStrength", QAccessible::NameChanged);
        QCOMPARE(names.size(), announced);
        if (announced > 0) {
            QVERIFY(c.lblStrength->text() != figure);
            QCOMPARE(names.constFirst(), c.lblStrength->text());
        } else {
            QCOMPARE(c.lblStrength->text(), figure);
        }
        QVERIFY(recorder.take("lblStrength", QAccessible::DescriptionChanged).size() <= 1);
    }

    void thePadlocksAreNotInTheAccessibleTree() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QList<QAccessibleInterface*> tree;
        collect(QAccessible::queryAccessibleInterface(&t.window()), tree);
        for (const QAccessibleInterface* node : tree) {
            const QString name = node->object() ? node->object()->objectName() : QString();
            QVERIFY2(!name.startsWith("Picture1"), qPrintable(name));
        }
        // The panel titles beside them still are.
        QVERIFY(std::any_of(tree.begin(), tree.end(), [](QAccessibleInterface* node) {
            return node->text(QAccessible::Name) == "Passwords";
        }));
        for (int i = 0; i < 4; ++i) {
            auto* picture = t.window().findChild<QLabel*>(QStringLiteral("Picture1(%1)").arg(i));
            QVERIFY(QAccessible::queryAccessibleInterface(picture)->state().invisible);
        }
    }

    void fileShortcutsWorkFromEveryControl_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        for (const QString focus : {"txtPasswords", "txtQuantity", "cboSpecial(1)"}) {
            for (const int key : {Qt::Key_O, Qt::Key_S, Qt::Key_P, Qt::Key_Q}) {
                const QString row = focus + " Ctrl+" + QChar(key);
                QTest::newRow(qPrintable(row)) << focus << key;
            }
        }
    }
    void fileShortcutsWorkFromEveryControl() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.txtPasswords->setPlainText("abcdefgh");
        c.txtQuantity->setText("7");
        activate(w);
        auto* control = w.findChild<QWidget*>(focus);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(t.dialogs.openDialogs, key == Qt::Key_O ? 1 : 0);
        QCOMPARE(t.dialogs.saveDialogs, key == Qt::Key_S ? 1 : 0);
        QCOMPARE(t.dialogs.printDialogs, key == Qt::Key_P ? 1 : 0);
        QCOMPARE(w.isVisible(), key != Qt::Key_Q);
        // The keys reach the commands, not the controls.
        QCOMPARE(c.txtPasswords->toPlainText(), QString("abcdefgh"));
        QCOMPARE(c.txtQuantity->text(), QString("7"));
    }

    void menusShowTheShortcuts() {
        TestProgram t;
        frmMain& w = t.window();
        const WindowControls c(w);
        QCOMPARE(c.mnuFileOpen->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(c.mnuFileSaveAs->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(c.mnuFilePrint->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(c.mnuFileExit->shortcut(), QKeySequence("Ctrl+Q"));
        // The File menu's items announce their keys.
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(w.findChild<QMenu*>("mnuFile(0)"));
        QStringList keys;
        for (int i = 0; i < menu->childCount(); ++i) {
            if (menu->child(i)->role() == QAccessible::MenuItem) {
                keys << menu->child(i)->text(QAccessible::Accelerator);
            }
        }
        QCOMPARE(keys, QStringList({"Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+Q"}));
    }

    void copiesAreMarkedSecretForClipboardManagers() {
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        activate(w);
        for (QPlainTextEdit* box : {c.txtPasswords, c.txtPassphrase}) {
            c.mnuOptPWD[box == c.txtPasswords ? 0 : 1]->trigger();
            box->setPlainText("hunter22 swordfish");
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            for (const Qt::Key key : {Qt::Key_C, Qt::Key_X}) {
                QGuiApplication::clipboard()->clear();
                box->selectAll();
                QTest::keyClick(box, key, Qt::ControlModifier);
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                QVERIFY(data);
                QCOMPARE(data->text(), QString("hunter22 swordfish"));
                QCOMPARE(data->data("x-kde-passwordManagerHint"), QByteArray("secret"));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            }
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

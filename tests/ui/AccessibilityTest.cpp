// What a screen reader meets: each list and box named by the label above it, the panels by their
// titles, the strength line by its figure, which is announced when it changes, a new result
// announced with the way to it, the menus' exclusive entries as choices, no decorative pictures, and
// the window's standard shortcuts working from every control.
#include "ui/Accessibility.h"
#include "support/ControlLabels.h"
#include "support/TestProgram.h"
#include "support/UserSteps.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Every interface below `node`, depth first.
void collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& into) {
    // A widget may have no interface and a child may come back null; such a branch ends here and
    // the walk goes on with the next sibling.
    if (!node) {
        return;
    }
    // A node goes in before its children, so the window itself comes first. The list only borrows
    // the interfaces, which belong to Qt.
    into.append(node);
    for (int i = 0; i < node->childCount(); ++i) {
        collect(node->child(i), into);
    }
}

// QVERIFY returns from this helper alone: a window that does not become active marks the test as
// failed, but the caller runs on.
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
        // Some nodes, list entries among them, have no QObject behind them, so the object is
        // tested before its name is read.
        return node->object() && node->object()->objectName() == objectName;
    });
    return found == tree.end() ? nullptr : *found;
}

// Records what Qt tells screen readers while it lives. Qt tells them nothing until a screen reader's
// bus is there, so a recorder waits for it.
class UpdateRecorder {
public:
    // One recorded event. The name is the text at the moment of the event, so a figure that was
    // shown only for a moment can still be told from the final one.
    struct Update {
        QString objectName;
        QAccessible::Event type;
        QString name;
    };
    UpdateRecorder() {
        // The list is shared by every recorder, so what an earlier test row left behind is dropped
        // before the handler can add to it.
        updates().clear();
        // Qt keeps a single handler and returns the one it replaces. record does not pass events
        // on, so the earlier handler hears nothing while the recorder lives.
        previous_ = QAccessible::installUpdateHandler(&UpdateRecorder::record);
    }
    // Recorders must end in the reverse order of their creation, or an outdated handler would be
    // put back.
    ~UpdateRecorder() { QAccessible::installUpdateHandler(previous_); }
    // A copy would restore the earlier handler a second time, possibly while the first recorder is
    // still in use.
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
        // Empties the whole list, entries of other objects and types included, so the next take
        // sees only what is recorded after this call.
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
        // The interface may be null, and so may the event's object; either then gives an empty
        // string instead of a crash.
        QAccessibleInterface* node = event->accessibleInterface();
        updates().append({event->object() ? event->object()->objectName() : QString(), event->type(),
                          node ? node->text(QAccessible::Name) : QString()});
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

// As a screen reader starting does: the accessibility bus starts on the session bus, told that a
// screen reader is there, and Qt connects to it. False, with the reason, when it cannot.
QString startScreenReaderBus() {
    const QDBusReply<void> started =
        QDBusConnection::sessionBus().interface()->startService(QStringLiteral("org.a11y.Bus"));
    if (!started.isValid()) {
        return "no accessibility bus (scripts/setup --tests installs at-spi2-core): " +
               started.error().message();
    }
    QDBusInterface status(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.freedesktop.DBus.Properties"));
    const QDBusMessage enabled =
        status.call(QStringLiteral("Set"), QStringLiteral("org.a11y.Status"),
                    QStringLiteral("ScreenReaderEnabled"), QVariant::fromValue(QDBusVariant(true)));
    return enabled.type() == QDBusMessage::ReplyMessage ? QString() : enabled.errorMessage();
}
} // namespace

// A screen reader's end of the accessibility bus: it asks for the events it acts on, hears them, and
// reads what they come from as a screen reader reads it.
class ScreenReader : public QObject {
    Q_OBJECT
public:
    struct Heard {
        QString sender;
        QString path;
        QString detail;
        int value;
    };

    // Connects and asks for `events` ("Object:StateChanged:Showing"); empty on success, else why not.
    QString listen(const QStringList& events) {
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (!address.isValid()) {
            return address.error().message();
        }
        bus_ = QDBusConnection::connectToBus(address.value(), QStringLiteral("screen reader"));
        if (!bus_.isConnected()) {
            return bus_.lastError().message();
        }
        bus_.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                     QStringLiteral("StateChanged"), this, SLOT(hear(QDBusMessage)));
        for (const QString& event : events) {
            QDBusMessage ask = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
            ask << event;
            const QDBusMessage reply = bus_.call(ask, QDBus::BlockWithGui);
            if (reply.type() != QDBusMessage::ReplyMessage) {
                return reply.errorMessage();
            }
        }
        return {};
    }
    QList<Heard> take() { return std::exchange(heard_, {}); }
    // The names of the notifications shown since the last take, as a screen reader speaks them.
    QStringList notificationsShown() {
        QStringList names;
        for (const Heard& heard : take()) {
            if (heard.detail == QLatin1String("showing") && heard.value == 1 &&
                roleName(heard.sender, heard.path) == QLatin1String("notification")) {
                names << property(heard.sender, heard.path, QStringLiteral("Name")).toString();
            }
        }
        return names;
    }

    // A property of the org.a11y.atspi.Accessible interface of `path`; the application answers on
    // this thread, so the call runs the event loop while it waits.
    QVariant property(const QString& sender, const QString& path, const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            sender, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.atspi.Accessible") << name;
        const QDBusMessage reply = bus_.call(get, QDBus::BlockWithGui);
        return reply.arguments().isEmpty() ? QVariant()
                                           : reply.arguments().constFirst().value<QDBusVariant>().variant();
    }
    QDBusMessage call(const QString& sender, const QString& path, const QString& method) {
        return bus_.call(
            QDBusMessage::createMethodCall(sender, path, QStringLiteral("org.a11y.atspi.Accessible"), method),
            QDBus::BlockWithGui);
    }
    QString roleName(const QString& sender, const QString& path) {
        const QDBusMessage reply = call(sender, path, QStringLiteral("GetRoleName"));
        return reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
    }
    // The AT-SPI states of `path`, as bits of its state set.
    quint64 states(const QString& sender, const QString& path) {
        const QDBusMessage reply = call(sender, path, QStringLiteral("GetState"));
        if (reply.arguments().isEmpty()) {
            return 0;
        }
        QList<uint> words;
        reply.arguments().constFirst().value<QDBusArgument>() >> words;
        return words.size() == 2 ? (quint64(words[1]) << 32) | words[0] : 0;
    }
    // The children of `path` at `sender`, each as its service and path.
    QList<std::pair<QString, QString>> children(const QString& sender, const QString& path) {
        QList<std::pair<QString, QString>> found;
        const QDBusMessage reply = call(sender, path, QStringLiteral("GetChildren"));
        if (reply.arguments().isEmpty()) {
            return found;
        }
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath child;
            list.beginStructure();
            list >> service >> child;
            list.endStructure();
            found.append({service, child.path()});
        }
        list.endArray();
        return found;
    }
    // The services of the applications the desktop holds.
    QStringList applications() {
        QStringList services;
        for (const auto& [service, path] : children(QStringLiteral("org.a11y.atspi.Registry"),
                                                    QStringLiteral("/org/a11y/atspi/accessible/root"))) {
            services << service;
        }
        return services;
    }
    // The paths of `path` and every node below it, depth first.
    QStringList tree(const QString& sender, const QString& path) {
        QStringList paths{path};
        for (const auto& [service, child] : children(sender, path)) {
            paths << tree(sender, child);
        }
        return paths;
    }

private slots:
    void hear(const QDBusMessage& message) {
        const QVariantList args = message.arguments();
        if (args.size() >= 2) {
            heard_.append({message.service(), message.path(), args[0].toString(), args[1].toInt()});
        }
    }

private:
    QDBusConnection bus_{QStringLiteral("none")};
    QList<Heard> heard_;
};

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
        // The tree is taken after Form_Load, so it shows the window as the user first meets it.
        collect(QAccessible::queryAccessibleInterface(&t.window()), tree);
        const auto found = std::find_if(tree.begin(), tree.end(), [&](QAccessibleInterface* node) {
            return node->object() && node->object()->objectName() == control;
        });
        QVERIFY2(found != tree.end(), "not in the accessible tree");
        QStringList labels;
        // Each relation pairs another node with its kind; only the nodes that act as this
        // control's label are asked for. Trimming keeps spaces around a caption out of the
        // comparison.
        for (const auto& [other, relation] : (*found)->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name).trimmed();
        }
        // Comparing with a list of one fails both when the label is missing and when a second one
        // is attached.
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
        // 34.9 bits is the figure the line itself shows at the start; 37.3 bits is the Shannon
        // figure, which the description has to give beside it.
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

    // After Start, by click or Alt+S, the focus stays where it was and a screen reader is told, by
    // the one event it speaks a notification on, how many results there are, their strength, and
    // how many Tab presses reach them; the presses said do reach the box.
    void aNewResultIsAnnounced_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("accessKey");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("reach");
        QTest::newRow("12 passwords, Start clicked")
            << QStringList{"quantity 12"} << "cmdChoice(0)" << false << "12 passwords made."
            << "to reach them.";
        QTest::newRow("1 password, Alt+S in the quantity box")
            << QStringList{"quantity 1"} << "txtQuantity" << true << "1 password made."
            << "to reach it.";
        QTest::newRow("a passphrase, Alt+S in a list")
            << QStringList{"pwd 1"} << "cboNbrOfWords" << true << "Passphrase made."
            << "to reach it.";
    }
    void aNewResultIsAnnounced() {
        QFETCH(QStringList, before);
        QFETCH(QString, focus);
        QFETCH(bool, accessKey);
        QFETCH(QString, made);
        QFETCH(QString, reach);
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("offscreen Qt tells no screen reader anything");
        }
        ScreenReader reader;
        const QString started = startScreenReaderBus();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString listening = reader.listen({QStringLiteral("Object:StateChanged:Showing")});
        QVERIFY2(listening.isEmpty(), qPrintable(listening));
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        for (const QString& earlier : before) {
            perform(t, earlier);
        }
        activate(w);
        auto* control = w.findChild<QWidget*>(focus);
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        QPlainTextEdit* box = c.txtPasswords->isVisible() ? c.txtPasswords : c.txtPassphrase;
        reader.take();
        if (accessKey) {
            QTest::keyClick(control, Qt::Key_S, Qt::AltModifier);
        } else {
            QTest::mouseClick(c.cmdChoice[kRunButton], Qt::LeftButton);
        }
        QTRY_VERIFY(!box->toPlainText().isEmpty());
        QStringList notifications;
        QTRY_VERIFY_WITH_TIMEOUT(!(notifications += reader.notificationsShown()).isEmpty(), 10000);
        // Nothing more comes once the bus is quiet.
        QTest::qWait(50);
        notifications += reader.notificationsShown();
        QCOMPARE(notifications.size(), 1);
        const QString spoken = notifications.constFirst();
        QVERIFY(QApplication::focusWidget() == control);
        const QString strength = made + " " + c.lblStrength->text() + ". Press Tab ";
        QVERIFY2(spoken.startsWith(strength), qPrintable(spoken));
        const QString rest = spoken.mid(strength.size());
        int presses = 1;
        if (rest != reach) {
            const QStringList words = rest.split(' ');
            QVERIFY2(words.size() == 5 && rest.endsWith(" times " + reach), qPrintable(spoken));
            presses = words[0].toInt();
        }
        QVERIFY2(presses > 1 || rest == reach, qPrintable(spoken));
        // The bridge hands each key to the screen reader first and delivers it on the answer.
        for (int i = 0; i < presses; ++i) {
            QWidget* from = QApplication::focusWidget();
            QVERIFY(from != box);
            QTest::keyClick(from, Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget() != from);
        }
        QCOMPARE(QApplication::focusWidget(), box);
    }

    // The Options menus' exclusive entries are choices to a screen reader reading the bus: radio
    // buttons, checked as the menu shows them and counted where they stand in their menus; other
    // entries stay menu items.
    void exclusiveMenuEntriesAreChoices() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("offscreen Qt tells no screen reader anything");
        }
        ScreenReader reader;
        const QString started = startScreenReaderBus();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString listening = reader.listen({});
        QVERIFY2(listening.isEmpty(), qPrintable(listening));
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        TestProgram t;
        const auto [w, c] = t.loadWindow();
        c.mnuOptCase[2]->trigger();
        QStringList applications;
        QTRY_VERIFY_WITH_TIMEOUT(!(applications = reader.applications()).isEmpty(), 10000);
        struct Node {
            QString role;
            quint64 states;
            int index; // in its parent
        };
        QMultiHash<QString, Node> nodes; // by name
        const QString app = applications.constFirst();
        for (const QString& path : reader.tree(app, QStringLiteral("/org/a11y/atspi/accessible/root"))) {
            const QDBusMessage index = reader.call(app, path, QStringLiteral("GetIndexInParent"));
            nodes.insert(reader.property(app, path, QStringLiteral("Name")).toString(),
                         {reader.roleName(app, path), reader.states(app, path),
                          index.arguments().isEmpty() ? -2 : index.arguments().constFirst().toInt()});
        }
        constexpr quint64 kChecked = quint64(1) << 4;
        int choices = 0;
        QList<QAction*> entries(c.mnuOptPWD.begin(), c.mnuOptPWD.end());
        entries.append(QList<QAction*>(c.mnuOptCharLength.begin(), c.mnuOptCharLength.end()));
        entries.append(QList<QAction*>(c.mnuOptCase.begin(), c.mnuOptCase.end()));
        {
            for (QAction* entry : std::as_const(entries)) {
                const QString name = spokenText(entry->text());
                QList<Node> found;
                for (auto it = nodes.constFind(name); it != nodes.cend() && it.key() == name; ++it) {
                    if (it->role.contains("menu item") || it->role == "radio button") {
                        found << *it;
                    }
                }
                QVERIFY2(found.size() == 1, qPrintable(name + ": " + QString::number(found.size())));
                QCOMPARE(found[0].role, QString("radio button"));
                QCOMPARE(bool(found[0].states & kChecked), entry->isChecked());
                const auto* menu = qobject_cast<QMenu*>(entry->associatedObjects().constFirst());
                QVERIFY(menu);
                QCOMPARE(found[0].index, int(menu->actions().indexOf(entry)));
                ++choices;
            }
        }
        QVERIFY(choices > 5);
        const auto omit = nodes.values(spokenText(w.findChild<QAction*>("mnuOptOmit")->text()));
        QCOMPARE(omit.size(), 1);
        QCOMPARE(omit[0].role, QString("menu item"));
    }

    void thePadlocksAreNotInTheAccessibleTree() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QList<QAccessibleInterface*> tree;
        collect(QAccessible::queryAccessibleInterface(&t.window()), tree);
        for (const QAccessibleInterface* node : tree) {
            // A node without an object gets an empty name and passes. The prefix covers
            // Picture1(0) to Picture1(3), the four labels looked up below.
            const QString name = node->object() ? node->object()->objectName() : QString();
            QVERIFY2(!name.startsWith("Picture1"), qPrintable(name));
        }
        // The panel titles beside them still are.
        QVERIFY(std::any_of(tree.begin(), tree.end(), [](QAccessibleInterface* node) {
            return node->text(QAccessible::Name) == "Passwords";
        }));
        for (int i = 0; i < 4; ++i) {
            auto* picture = t.window().findChild<QLabel*>(QStringLiteral("Picture1(%1)").arg(i));
            // Asking for the interface directly still yields one, so its state is checked as well:
            // it has to say invisible.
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
            // Separators are children of the menu too, with another role, and are passed over; the
            // keys stay in menu order.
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

// Supplies main with a QApplication and runs the slots. The class is defined in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"

// What a screen reader meets: each list and box named by the label above it, no decorative
// pictures, and the window's standard shortcuts working from every control.
#include "support/ControlLabels.h"
#include "support/TestProgram.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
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
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        const WindowControls c(w);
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
        QVERIFY(t.program.Form_Load());
        frmMain& w = t.window();
        const WindowControls c(w);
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

// What a result box gives away, by each way a user copies from it: the context menu, the copy and
// cut keys, a drag and a mouse selection (X11's PRIMARY). Every copy is the plain text alone, marked
// with the hint that keeps it out of clipboard managers' histories.
#include "support/TestProgram.h"
#include "ui/ResultBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
const QString kHint = QStringLiteral("x-kde-passwordManagerHint");
const QString kFormats = QStringLiteral("text/plain, x-kde-passwordManagerHint");
const QString kBoxText = QStringLiteral("first line\nsecond line");
// "line", the line break and "sec": a selection across the break.
constexpr int kSelectionStart = 6;
constexpr int kSelectionLength = 8;
const QString kSelected = QStringLiteral("line\nsec");

enum class CopyWay { MenuCopy, MenuCut, CtrlC, CtrlX, CtrlInsert, ShiftDelete };

// The formats and contents of a copy: the plain text and the hint, nothing else.
void checkSecretText(const QMimeData* data, const QString& text) {
    QVERIFY(data);
    QStringList formats = data->formats();
    formats.sort();
    QCOMPARE(formats.join(", "), kFormats);
    QCOMPARE(data->text(), text);
    QCOMPARE(data->data(kHint), QByteArrayLiteral("secret"));
}

void selectText(QPlainTextEdit* box, int start, int count) {
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + count, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// Where a character of the box is on its viewport.
QPoint pointAt(QPlainTextEdit* box, int position) {
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(position);
    return box->cursorRect(cursor).center();
}

// Starts something that waits for the user (a popup menu, a drag) and runs `step` until it has found
// it and acted; `start` may return at once or only once `step` has ended its own event loop.
bool whileWaiting(const std::function<bool()>& step, const std::function<void()>& start) {
    bool done = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!done && step()) {
            done = true;
            poll.stop();
        }
    });
    poll.start();
    start();
    return QTest::qWaitFor([&] { return done; });
}

// Right-clicks inside the selection and clicks the entry of the box's own menu that Qt names `name`.
void chooseFromContextMenu(QPlainTextEdit* box, const QString& name) {
    bool chosen = false;
    const bool shown = whileWaiting(
        [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return false;
            }
            QAction* entry = menu->findChild<QAction*>(name);
            if (entry && entry->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                chosen = true;
            }
            menu->close();
            return true;
        },
        [&] {
            // The window turns a right-button press into this event; Qt Test sends the press to the
            // widget itself, past the window.
            QWidget* viewport = box->viewport();
            const QPoint at = pointAt(box, kSelectionStart + 1);
            QTest::mousePress(viewport, Qt::RightButton, {}, at);
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &request);
            QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        });
    QVERIFY2(shown, "no context menu");
    QVERIFY2(chosen, qPrintable(name));
}

void copyBy(QPlainTextEdit* box, CopyWay way) {
    switch (way) {
    case CopyWay::MenuCopy:
        chooseFromContextMenu(box, QStringLiteral("edit-copy"));
        break;
    case CopyWay::MenuCut:
        chooseFromContextMenu(box, QStringLiteral("edit-cut"));
        break;
    case CopyWay::CtrlC:
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        break;
    case CopyWay::CtrlX:
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        break;
    case CopyWay::CtrlInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ControlModifier);
        break;
    case CopyWay::ShiftDelete:
        QTest::keyClick(box, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    }
}

// The window with the box of `mode` shown, holding the test text, focused and active.
QPlainTextEdit* showBox(TestProgram& t, int mode) {
    frmMain& w = t.window();
    const WindowControls c(w);
    c.mnuOptPWD[mode]->trigger();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w)) {
        return nullptr;
    }
    QPlainTextEdit* box = mode == kCreatePasswords ? c.txtPasswords : c.txtPassphrase;
    box->setPlainText(kBoxText);
    box->setFocus();
    return box;
}
} // namespace

Q_DECLARE_METATYPE(CopyWay)

class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void everyCopyIsPlainTextWithTheHint_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<CopyWay>("way");
        QTest::addColumn<bool>("cuts");
        const struct {
            const char* name;
            CopyWay way;
            bool cuts;
        } ways[] = {{"context menu Copy", CopyWay::MenuCopy, false},
                    {"context menu Cut", CopyWay::MenuCut, true},
                    {"Ctrl+C", CopyWay::CtrlC, false},
                    {"Ctrl+X", CopyWay::CtrlX, true},
                    {"Ctrl+Insert", CopyWay::CtrlInsert, false},
                    {"Shift+Delete", CopyWay::ShiftDelete, true}};
        for (int mode : {kCreatePasswords, kCreatePassphrase}) {
            for (const auto& way : ways) {
                QTest::addRow("%s, %s", mode == kCreatePasswords ? "passwords" : "passphrase", way.name)
                    << mode << way.way << way.cuts;
            }
        }
    }
    void everyCopyIsPlainTextWithTheHint() {
        QFETCH(int, mode);
        QFETCH(CopyWay, way);
        QFETCH(bool, cuts);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QPlainTextEdit* box = showBox(t, mode);
        QVERIFY(box);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("before"));
        selectText(box, kSelectionStart, kSelectionLength);

        copyBy(box, way);
        QVERIFY(!QTest::currentTestFailed());
        checkSecretText(clipboard->mimeData(), kSelected);
        QVERIFY(!QTest::currentTestFailed());
        QString left = kBoxText;
        if (cuts) {
            left.remove(kSelectionStart, kSelectionLength);
        }
        QCOMPARE(box->toPlainText(), left);
    }

    void aDragCarriesPlainTextWithTheHint() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QPlainTextEdit* box = showBox(t, kCreatePasswords);
        QVERIFY(box);
        selectText(box, kSelectionStart, kSelectionLength);
        const QPoint from = pointAt(box, kSelectionStart + 2);
        QStringList formats;
        QString text;
        QByteArray hint;
        bool dragged = false;
        const bool started = whileWaiting(
            [&] {
                auto* drag = box->findChild<QDrag*>();
                if (!drag) {
                    return false;
                }
                formats = drag->mimeData()->formats();
                text = drag->mimeData()->text();
                hint = drag->mimeData()->data(kHint);
                dragged = true;
                QTest::keyClick(box, Qt::Key_Escape);
                return true;
            },
            [&] {
                QTest::mousePress(box->viewport(), Qt::LeftButton, {}, from);
                QTest::mouseMove(box->viewport(), from + QPoint(0, 3 * QApplication::startDragDistance()));
                QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, from);
            });
        QVERIFY(started);
        QVERIFY(dragged);
        formats.sort();
        QCOMPARE(formats.join(", "), kFormats);
        QCOMPARE(text, kSelected);
        QCOMPARE(hint, QByteArrayLiteral("secret"));
    }

    // Middle-click paste stays: a mouse selection still fills PRIMARY, marked like every other copy.
    // Where the platform has no PRIMARY (offscreen), the check is on what Qt would put there.
    void aMouseSelectionFillsPrimaryWithTheHint() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QPlainTextEdit* box = showBox(t, kCreatePasswords);
        QVERIFY(box);
        const QPoint from = pointAt(box, kSelectionStart);
        const QPoint to = pointAt(box, kSelectionStart + kSelectionLength);
        QTest::mousePress(box->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(box->viewport(), to);
        QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(box->textCursor().selection().toPlainText(), kSelected);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            checkSecretText(clipboard->mimeData(QClipboard::Selection), kSelected);
        } else {
            qInfo("No selection clipboard here: checking what the box hands Qt for it.");
            const std::unique_ptr<QMimeData> data(
                qobject_cast<ResultBox*>(box)->createMimeDataFromSelection());
            checkSecretText(data.get(), kSelected);
        }
    }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"

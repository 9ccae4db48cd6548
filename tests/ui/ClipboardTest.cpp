// What a result box gives away, by each way a user copies from it: the context menu, the copy and
// cut keys, a drag and a mouse selection (X11's PRIMARY). Every copy is the plain text alone, marked
// with the hint that keeps it out of clipboard managers' histories, and leaves the clipboard again
// after kClipboardClearDelay. Selecting one result whole (double-click, Ctrl+Shift+arrows) and
// copying it from the menu.
#include "support/ManualTimers.h"
#include "support/TestProgram.h"
#include "ui/ClipboardClearer.h"
#include "ui/ResultBox.h"
#include "ui/SecretClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStyleHints>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
const QString kHint = QStringLiteral("x-kde-passwordManagerHint");
// The two formats in sorted order, as checkSecretText sorts what it finds before joining it.
const QString kFormats = QStringLiteral("text/plain, x-kde-passwordManagerHint");
const QString kBoxText = QStringLiteral("first line\nsecond line");
// "line", the line break and "sec": a selection across the break.
constexpr int kSelectionStart = 6;
// "first " takes positions 0 to 5, so the selection starts on the l at 6. Four letters, one line
// break and three letters make 8, which ends it before position 14.
constexpr int kSelectionLength = 8;
const QString kSelected = QStringLiteral("line\nsec");

// The ways a user can copy a selection; copyBy turns each into menu clicks or a key press.
// MenuCut, CtrlX and ShiftDelete also take the text out of the box.
enum class CopyWay { MenuCopy, MenuCut, CtrlC, CtrlX, CtrlInsert, ShiftDelete };

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// The formats and contents of a copy: the plain text and the hint, nothing else. Qt's Wayland
// clipboard adds the text's UTF-8 name itself.
void checkSecretText(const QMimeData* data, const QString& text) {
    QVERIFY(data);
    QStringList formats = data->formats();
    formats.removeAll(QStringLiteral("text/plain;charset=utf-8"));
    formats.sort();
    QCOMPARE(formats.join(", "), kFormats);
    QCOMPARE(data->text(), text);
    QCOMPARE(data->data(kHint), QByteArrayLiteral("secret"));
}

void selectText(QPlainTextEdit* box, int start, int count) {
    // textCursor() returns a copy, so the box changes only when the finished cursor is handed
    // back.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    // Keeping the anchor leaves it at start while the caret moves to the end. With a count of 0
    // both stay together, which is how tests place the caret without selecting anything.
    cursor.setPosition(start + count, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// Where a character of the box is on its viewport.
QPoint pointAt(QPlainTextEdit* box, int position) {
    // Moves a copy of the cursor, so asking for a point leaves the box's selection alone. The
    // rectangle is that of a caret just before the character, in the viewport coordinates that the
    // mouse events here use.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(position);
    return box->cursorRect(cursor).center();
}

// Starts something that waits for the user (a popup menu, a drag) and runs `step` until it has found
// it and acted; `start` may return at once or only once `step` has ended its own event loop.
bool whileWaiting(const std::function<bool()>& step, const std::function<void()>& start) {
    bool done = false;
    QTimer poll;
    // An interval of zero fires on each pass of the event loop, including a nested loop that a
    // menu or a drag runs for itself.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // step is tried until it returns true, and done then keeps it from acting a second time.
        if (!done && step()) {
            done = true;
            poll.stop();
        }
    });
    // The timer has to run before start is called: a start that blocks in its own event loop
    // returns only after step, called from this timer, has ended that loop.
    poll.start();
    start();
    // Covers a start that returned at once. The wait has a time limit, so something that never
    // appears gives false rather than a hang; the timer dies with this function and cannot fire
    // later.
    return QTest::qWaitFor([&] { return done; });
}

// Right-clicks at `at` on the box's viewport.
void rightClick(QPlainTextEdit* box, QPoint at) {
    // The window turns a right-button press into this event; Qt Test sends the press to the widget
    // itself, past the window.
    QWidget* viewport = box->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    // The event carries the point twice, relative to the viewport and on the screen.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    // sendEvent delivers directly, so if the box runs its menu in a nested loop, this line returns
    // only when the menu has closed.
    QApplication::sendEvent(viewport, &request);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
}

// Opens the box's context menu by `open` and runs `use` on it once it is up; then closes it.
void withContextMenu(const std::function<void(QMenu*)>& use, const std::function<void()>& open) {
    const bool shown = whileWaiting(
        [&] {
            // Null until a popup is up, and null for a popup that is not a menu; both mean trying
            // again on the next pass.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return false;
            }
            use(menu);
            // Closing ends the nested loop that open may be waiting in. It comes after use, which
            // needs the menu on screen to click in it.
            menu->close();
            return true;
        },
        open);
    QVERIFY2(shown, "no context menu");
}

// Opens the context menu by `open` and clicks its entry named `name`.
void chooseFromMenu(const QString& name, const std::function<void()>& open) {
    // Kept apart from whether a menu appeared: a menu without the entry, or with the entry
    // disabled, still opens and closes, and only this flag tells that nothing was clicked.
    bool chosen = false;
    withContextMenu(
        [&](QMenu* menu) {
            QAction* entry = menu->findChild<QAction*>(name);
            if (entry && entry->isEnabled()) {
                // Clicks the middle of the entry's rectangle instead of triggering the action, so
                // the choice passes through the menu as a user's would.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                chosen = true;
            }
        },
        open);
    QVERIFY2(chosen, qPrintable(name));
}

// Right-clicks inside the selection and clicks the entry of the box's own menu named `name`.
void chooseFromContextMenu(QPlainTextEdit* box, const QString& name) {
    // The click lands on position 7, inside the selection of 6 to 13. The helper therefore relies
    // on the caller having made the selection that the constants describe.
    chooseFromMenu(name, [&] { rightClick(box, pointAt(box, kSelectionStart + 1)); });
}

// Copies what is selected already: the caller selects first. The key ways go to the box itself,
// while the menu ways need the selection to lie where chooseFromContextMenu clicks. A failure
// inside is only marked, so callers check for it afterwards.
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
// Loads the window, with its clipboard delays run by `timers`.
bool loadWithTimers(TestProgram& t, ManualTimers& timers) {
    if (!t.program.Form_Load()) {
        return false;
    }
    // Done before any copy is made, so that the delay of the first one already runs on the test's
    // clock. The timers have to outlive the window, which is why tests declare them before the
    // program.
    t.window().setClipboardTimers(timers.factory());
    return true;
}

QPlainTextEdit* showBox(TestProgram& t, int mode, const QString& text = kBoxText) {
    frmMain& w = t.window();
    const WindowControls c(w);
    c.mnuOptPWD[mode]->trigger();
    if (onWayland()) {
        // A client may set the selection only while it has the keyboard: the compositor gives it
        // to a new window, and Qt takes the window for active then.
        if (!QTest::qWaitForWindowExposed(&w) ||
            !QTest::qWaitFor([&w] { return QGuiApplication::focusWindow() == w.windowHandle(); })) {
            return nullptr;
        }
    } else {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        if (!QTest::qWaitForWindowActive(&w)) {
            return nullptr;
        }
    }
    QPlainTextEdit* box = mode == kCreatePasswords ? c.txtPasswords : c.txtPassphrase;
    box->setPlainText(text);
    box->setFocus();
    return box;
}

// What the clipboard (or the selection) holds as text; empty once it is cleared.
QString held(QClipboard::Mode mode = QClipboard::Clipboard) {
    // A cleared clipboard may give no data at all or data without text. Both come out as an empty
    // string, so tests can compare with QString().
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data ? data->text() : QString();
}

// What another program gets on pasting, as wl-paste asks the compositor; "" when nothing is offered.
// The event loop runs meanwhile: while the program still owns the selection, it is the one asked.
// With `--list-types`, the formats offered, one a line.
QString pastedElsewhere(const QString& option = QStringLiteral("--no-newline")) {
    QProcess paste;
    paste.start(QStringLiteral("wl-paste"), {option});
    if (!QTest::qWaitFor([&paste] { return paste.state() == QProcess::NotRunning; }, 10000)) {
        paste.kill();
        paste.waitForFinished();
        return QStringLiteral("(wl-paste did not end)");
    }
    return paste.exitCode() == 0 ? QString::fromUtf8(paste.readAllStandardOutput()) : QString();
}

// Presses `keys` as a user does, on the X server the test's weston takes its input from
// (tests/ui/on-weston.sh): a compositor takes a new selection only with the serial of a real input
// event newer than the one it has. False when that cannot be done.
bool typeForReal(const QString& keys) {
    const QString display = QString::fromLocal8Bit(qgetenv("ZELVANE_TEST_INPUT_DISPLAY"));
    if (display.isEmpty()) {
        return false;
    }
    QProcess type;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    type.setProcessEnvironment(environment);
    // Into weston's window first, where the X server sends the keys.
    type.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("5"),
                                           QStringLiteral("5"), QStringLiteral("key"), keys});
    return QTest::qWaitFor([&type] { return type.state() == QProcess::NotRunning; }, 10000) &&
           type.exitStatus() == QProcess::NormalExit && type.exitCode() == 0;
}

// A key pressed and let go for real after a copy, once the program has seen it let go. The copy was
// made with the serial of the last input event the program had, and the compositor refuses a new
// selection with the same serial; a user's next key or click gives a later one (xdotool sends its
// keys too fast for the letting go of Ctrl+C to count).
bool laterInputSeen() {
    struct ReleaseWatch final : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyRelease &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
                seen = true;
            }
            return false;
        }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    const bool seen =
        typeForReal(QStringLiteral("shift")) && QTest::qWaitFor([&watch] { return watch.seen; });
    QCoreApplication::instance()->removeEventFilter(&watch);
    return seen;
}

// Where a double-click lands: on the character at `position`, or past the end of its line.
QPoint clickPoint(QPlainTextEdit* box, int position, bool pastLineEnd) {
    // With pastLineEnd, position has to be the end of the line; 40 pixels to the right of it there
    // is no more text to hit.
    return pastLineEnd ? pointAt(box, position) + QPoint(40, 0) : pointAt(box, position);
}
} // namespace

// Lets Qt Test hold a CopyWay in a column and fetch it again. It has to stand outside the
// namespaces and before the first column of that type.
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
        // Two modes and six ways give twelve rows, with names such as "passphrase, Ctrl+X".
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
        // Another text goes on the clipboard first, so a copy that does nothing is found out by
        // the text it leaves there.
        clipboard->setText(QStringLiteral("before"));
        selectText(box, kSelectionStart, kSelectionLength);

        copyBy(box, way);
        // copyBy cannot end this test itself; without this line a menu that failed to open would
        // be followed by misleading errors about the clipboard.
        QVERIFY(!QTest::currentTestFailed());
        checkSecretText(clipboard->mimeData(), kSelected);
        QVERIFY(!QTest::currentTestFailed());
        QString left = kBoxText;
        if (cuts) {
            // Cutting positions 6 to 13 leaves "first ond line": the break goes too, and the two
            // lines become one.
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
        // Position 8 lies inside the selection, where a press followed by a move drags the text
        // instead of starting a new selection.
        const QPoint from = pointAt(box, kSelectionStart + 2);
        QStringList formats;
        QString text;
        QByteArray hint;
        bool dragged = false;
        const bool started = whileWaiting(
            [&] {
                // The drag is looked for among the children of the box that starts it, and is
                // there only while it runs.
                auto* drag = box->findChild<QDrag*>();
                if (!drag) {
                    return false;
                }
                // Copied out at once, since the drag and its data do not outlast the drag; the
                // checks run after it is over.
                formats = drag->mimeData()->formats();
                text = drag->mimeData()->text();
                hint = drag->mimeData()->data(kHint);
                dragged = true;
                // Escape cancels the drag, so the text is not dropped anywhere and the nested loop
                // ends.
                QTest::keyClick(box, Qt::Key_Escape);
                return true;
            },
            [&] {
                QTest::mousePress(box->viewport(), Qt::LeftButton, {}, from);
                // A move has to exceed the start distance before it counts as a drag; three times
                // that distance does so clearly.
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
        // Real mouse events are needed here: a selection set through the cursor, as selectText
        // does, is not a mouse selection and would not test what PRIMARY receives.
        QTest::mousePress(box->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(box->viewport(), to);
        QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, to);
        // The fragment gives the line break as a newline, as in kSelected; the cursor's
        // selectedText() would give U+2029 in its place.
        QCOMPARE(box->textCursor().selection().toPlainText(), kSelected);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            checkSecretText(clipboard->mimeData(QClipboard::Selection), kSelected);
        } else {
            qInfo("No selection clipboard here: checking what the box hands Qt for it.");
            // The function returns a new object that belongs to the caller, so the pointer takes
            // it over and deletes it.
            const std::unique_ptr<QMimeData> data(
                qobject_cast<ResultBox*>(box)->createMimeDataFromSelection());
            checkSecretText(data.get(), kSelected);
        }
    }
    // A double-click takes the whole result under the pointer: a password with its punctuation, a
    // word or the group of a phrase; past a line's end, the line's last result.
    void aDoubleClickSelectsTheWholeResult_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("pastLineEnd");
        QTest::addColumn<QString>("selected");
        // On the first line the passwords take positions 0 to 7, 13 to 20 and 26 to 33, and the
        // line ends at 34. On the second they take 35 to 42, 48 to 55 and 61 to 68. Each backslash
        // pair in the source is one character.
        const QString passwords = QStringLiteral("dr8xw1l}     s:i\\hza8     c*ky>v1t\n"
                                                 "y7g(efr-     l<tfz\\(k     dlv&+bg#");
        // The words start at 0 and 6, the group at 12 and foods at 17; the first line ends at 22,
        // so lamps starts at 29.
        const QString phrase = QStringLiteral("rares twins %$#@ foods\nurban lamps roofs");
        QTest::newRow("password, on its colon")
            << int(kCreatePasswords) << passwords << 14 << false << "s:i\\hza8";
        QTest::newRow("password, on its first letter")
            << int(kCreatePasswords) << passwords << 13 << false << "s:i\\hza8";
        QTest::newRow("password, on its bracket")
            << int(kCreatePasswords) << passwords << 38 << false << "y7g(efr-";
        QTest::newRow("password, on its less-than")
            << int(kCreatePasswords) << passwords << 49 << false << "l<tfz\\(k";
        QTest::newRow("password, on its last character")
            << int(kCreatePasswords) << passwords << 33 << false << "c*ky>v1t";
        QTest::newRow("password, past the line's end")
            << int(kCreatePasswords) << passwords << 34 << true << "c*ky>v1t";
        // Position 9 is in the gap of 8 to 12, where there is no result to take, so nothing may be
        // selected.
        QTest::newRow("between passwords") << int(kCreatePasswords) << passwords << 9 << false << "";
        QTest::newRow("phrase word") << int(kCreatePassphrase) << phrase << 7 << false << "twins";
        QTest::newRow("phrase group") << int(kCreatePassphrase) << phrase << 13 << false << "%$#@";
        QTest::newRow("phrase group, its first character")
            << int(kCreatePassphrase) << phrase << 12 << false << "%$#@";
        QTest::newRow("phrase, past the line's end")
            << int(kCreatePassphrase) << phrase << 22 << true << "foods";
        QTest::newRow("phrase, second line") << int(kCreatePassphrase) << phrase << 29 << false << "lamps";
    }
    void aDoubleClickSelectsTheWholeResult() {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, pastLineEnd);
        QFETCH(QString, selected);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QPlainTextEdit* box = showBox(t, mode, text);
        QVERIFY(box);
        const QPoint at = clickPoint(box, position, pastLineEnd);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(box->textCursor().selectedText(), selected);
        // Selecting must not change the contents.
        QCOMPARE(box->toPlainText(), text);
        // As every mouse selection, it goes to PRIMARY where there is one.
        if (!selected.isEmpty() && QGuiApplication::clipboard()->supportsSelection()) {
            checkSecretText(QGuiApplication::clipboard()->mimeData(QClipboard::Selection), selected);
        }
    }

    // Dragging on from a double-click takes whole results; from a triple-click, whole lines.
    void dragsAfterADoubleClickTakeWholeResults_data() {
        QTest::addColumn<bool>("triple");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("selected");
        // Position 14 is in the second password and 27 in the third, so the selection grows to
        // both in full, from 13 to 33, with the gap between them.
        QTest::newRow("double-click, on to a later result") << false << 14 << 27 << "s:i\\hza8     c*ky>v1t";
        // Dragging backwards keeps the password that was double-clicked whole: the selection runs
        // from 0 to 20, not from 0 to 14.
        QTest::newRow("double-click, back to an earlier one") << false << 14 << 2 << "dr8xw1l}     s:i\\hza8";
        // Position 23 is in the gap of 21 to 25. The selection stops at the end of the password
        // before it and takes none of the spaces.
        QTest::newRow("double-click, on to the gap after the next")
            << false << 2 << 23 << "dr8xw1l}     s:i\\hza8";
        // selectedText() gives a line break as U+2029, hence that character in the expected text.
        QTest::newRow("double-click, onto the next line")
            << false << 27 << 37 << QStringLiteral("c*ky>v1t\u2029y7g(efr-");
        QTest::newRow("triple-click") << true << 14 << 14 << "dr8xw1l}     s:i\\hza8     c*ky>v1t";
        QTest::newRow("triple-click, onto the next line")
            << true << 14 << 40
            << QStringLiteral("dr8xw1l}     s:i\\hza8     c*ky>v1t\u2029"
                              "y7g(efr-     l<tfz\\(k     dlv&+bg#");
    }
    void dragsAfterADoubleClickTakeWholeResults() {
        QFETCH(bool, triple);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, selected);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QPlainTextEdit* box = showBox(t, kCreatePasswords,
                                      "dr8xw1l}     s:i\\hza8     c*ky>v1t\n"
                                      "y7g(efr-     l<tfz\\(k     dlv&+bg#");
        QVERIFY(box);
        QWidget* viewport = box->viewport();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, pointAt(box, from));
        if (triple) {
            // A further press at the same point, directly after the double-click, is what a text
            // box takes for a triple-click.
            QTest::mousePress(viewport, Qt::LeftButton, {}, pointAt(box, from));
        }
        // The move comes before the release, so it extends what the clicks selected instead of
        // starting anew.
        QTest::mouseMove(viewport, pointAt(box, to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointAt(box, to));
        QCOMPARE(box->textCursor().selectedText(), selected);
        // A plain click afterwards places the caret, as ever.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, pointAt(box, 3));
        // Shows that the mode of selecting whole results ended with the release: a single click
        // leaves position 3 as it is instead of widening it to the password around it.
        QVERIFY(!box->textCursor().hasSelection());
        QCOMPARE(box->textCursor().position(), 3);
    }

    // Ctrl+Shift+Right and Left select by whole results, Ctrl+Right and Left move by them; typing
    // goes on as before.
    void ctrlArrowsGoByWholeResults_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("selected");
        const int right = Qt::Key_Right;
        const int left = Qt::Key_Left;
        // In the text used here the passwords take 0 to 7, 13 to 20 and 22 to 29, with the line
        // break at 21. A step to the right stops at the end of a password, so from 0 it reaches 8.
        QTest::newRow("select the first") << 0 << QList<int>{right} << true << 8 << "dlv&+bg#";
        QTest::newRow("select two") << 0 << QList<int>{right, right} << true << 21
                                    << "dlv&+bg#     s:i\\hza8";
        // From inside a password the step covers only what is left of it: from 3 to 8.
        QTest::newRow("select from inside") << 3 << QList<int>{right} << true << 8 << "&+bg#";
        QTest::newRow("select back") << 21 << QList<int>{left} << true << 13 << "s:i\\hza8";
        // From 30, the end of the text, the first step goes to 22 and the second crosses the break
        // to 13. The anchor stays at 30, so both passwords are selected.
        QTest::newRow("select back over the line end")
            << 30 << QList<int>{left, left} << true << 13 << QStringLiteral("s:i\\hza8\u2029y7g(efr-");
        QTest::newRow("move to the end of the next") << 8 << QList<int>{right} << false << 21 << "";
        QTest::newRow("move over the line end") << 21 << QList<int>{right} << false << 30 << "";
        // Steps to the left stop at the start of a password: 24 is inside the last one, which
        // starts at 22.
        QTest::newRow("move back to the start") << 24 << QList<int>{left} << false << 22 << "";
    }
    void ctrlArrowsGoByWholeResults() {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(bool, shift);
        QFETCH(int, position);
        QFETCH(QString, selected);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        const QString text = QStringLiteral("dlv&+bg#     s:i\\hza8\ny7g(efr-");
        QPlainTextEdit* box = showBox(t, kCreatePasswords, text);
        QVERIFY(box);
        // A count of 0 only places the caret, so the keys start from a known position without a
        // selection.
        selectText(box, start, 0);
        const Qt::KeyboardModifiers modifiers =
            shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        for (const int key : keys) {
            QTest::keyClick(box, Qt::Key(key), modifiers);
        }
        QCOMPARE(box->textCursor().position(), position);
        QCOMPARE(box->textCursor().selectedText(), selected);
        // Typing is tried only after plain moves; with a selection, the letter would replace it
        // instead of being inserted.
        if (!shift) {
            QTest::keyClicks(box, "Q");
            // The letter must appear exactly where the caret stopped. After the move from 8 to 21
            // that is just before the line break.
            QCOMPARE(box->toPlainText(), QString(text).insert(position, 'Q'));
        }
    }

    // The menu holds the box's own editing commands, each doing what its key does, with the key
    // shown, and the entry that copies one result.
    void theMenuOffersWhatTheKeysDo_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("undo") << "edit-undo" << QKeySequence(QKeySequence::Undo);
        QTest::newRow("redo") << "edit-redo" << QKeySequence(QKeySequence::Redo);
        QTest::newRow("cut") << "edit-cut" << QKeySequence(QKeySequence::Cut);
        QTest::newRow("copy") << "edit-copy" << QKeySequence(QKeySequence::Copy);
        QTest::newRow("paste") << "edit-paste" << QKeySequence(QKeySequence::Paste);
        QTest::newRow("delete") << "edit-delete" << QKeySequence(Qt::Key_Delete);
        QTest::newRow("select all") << "select-all" << QKeySequence(QKeySequence::SelectAll);
    }
    void theMenuOffersWhatTheKeysDo() {
        QFETCH(QString, entry);
        QFETCH(QKeySequence, keys);
        // What a command can change: the text, the selection and the clipboard. Comparing all
        // three shows a menu entry that does more than its key, as well as one that does less.
        struct Outcome {
            QString text;
            QString selected;
            QString clipboard;
        };
        // From the same start (an edit to undo, another undone to redo, a selection, a clipboard),
        // once by the key and once by the menu.
        const auto run = [&](bool byMenu) {
            TestProgram t;
            if (!t.program.Form_Load()) {
                return Outcome{};
            }
            QPlainTextEdit* box = showBox(t, kCreatePasswords, "abcdefgh ijklmnop");
            // Two edits, the second undone: something to undo and something to redo.
            QTest::keyClicks(box, "xy");
            // Moving the caret between the two pieces of typing separates them into two undo
            // steps; Ctrl+Z then takes back only the second.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, "zw");
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            // The box now holds "xyabcdefgh ijklmnop", and positions 9 to 12 are "h ij". A cut
            // therefore leaves "xyabcdefgklmnop" and puts "h ij" on the clipboard.
            selectText(box, 9, 4);
            QGuiApplication::clipboard()->setText("pasted");
            if (byMenu) {
                // Position 2 is outside the selection on purpose: opening the menu there must not
                // change what the commands act on.
                chooseFromMenu(entry, [&] { rightClick(box, pointAt(box, 2)); });
            } else {
                // A standard shortcut may depend on the platform, so the key and its modifiers are
                // taken from the sequence instead of being written out.
                QTest::keyClick(box, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
            }
            return Outcome{box->toPlainText(), box->textCursor().selectedText(), held()};
        };
        const Outcome byKey = run(false);
        const Outcome byMenu = run(true);
        // The menu run happens inside the lambda, where a failed helper only marks the test, so
        // this is asked before the outcomes are compared.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(byMenu.text, byKey.text);
        QCOMPARE(byMenu.selected, byKey.selected);
        QCOMPARE(byMenu.clipboard, byKey.clipboard);
    }

    void theMenuListsItsEntriesWithTheirKeys() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QPlainTextEdit* box = showBox(t, kCreatePasswords, "abcdefgh ijklmnop");
        QVERIFY(box);
        // Nothing selected: the entry that copies one result is there all the same.
        selectText(box, 3, 0);
        // Gives Paste something to offer; it is the one editing command besides Select All that
        // the list below expects to be enabled.
        QGuiApplication::clipboard()->setText("to paste");
        QStringList entries;
        withContextMenu(
            [&](QMenu* menu) {
                for (QAction* action : menu->actions()) {
                    // Each entry becomes its object name, its caption and "(off)" if disabled, and
                    // a separator becomes a dash, so one comparison covers names, order, captions
                    // and state.
                    entries << (action->isSeparator()
                                    ? QStringLiteral("-")
                                    : QStringLiteral("%1 %2%3").arg(action->objectName(), action->text(),
                                                                    action->isEnabled() ? "" : " (off)"));
                }
            },
            [&] { rightClick(box, pointAt(box, 11)); });
        // Whether menus show keys is a setting of the platform, so the expected captions follow it
        // instead of assuming one answer.
        const bool shortcutsShown = QGuiApplication::styleHints()->showShortcutsInContextMenus();
        const auto withKey = [&](const QString& caption, const QKeySequence& keys) {
            // Qt sets the key off from the caption with a tab, so Copy may read "&Copy", a tab,
            // then "Ctrl+C".
            return shortcutsShown ? caption + '\t' + keys.toString(QKeySequence::NativeText) : caption;
        };
        // Undo and Redo are off because showBox reset the history, and Cut, Copy and Delete are
        // off because nothing is selected.
        QCOMPARE(entries, QStringList({"copy-result Copy this password", "-",
                                       "edit-undo " + withKey("&Undo", QKeySequence::Undo) + " (off)",
                                       "edit-redo " + withKey("&Redo", QKeySequence::Redo) + " (off)", "-",
                                       "edit-cut " + withKey("Cu&t", QKeySequence::Cut) + " (off)",
                                       "edit-copy " + withKey("&Copy", QKeySequence::Copy) + " (off)",
                                       "edit-paste " + withKey("&Paste", QKeySequence::Paste),
                                       "edit-delete " + withKey("Delete", Qt::Key_Delete) + " (off)", "-",
                                       "select-all " + withKey("Select All", QKeySequence::SelectAll)}));
        // The keys as a user reads them here.
        QCOMPARE(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), QString("Del"));
        QCOMPARE(QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText), QString("Ctrl+C"));
    }

    // "Copy this password" and "Copy this word" copy the result the menu was opened on, whole, and
    // leave the selection as it was; from the keyboard, the result at the caret.
    void copyThisCopiesTheResultWhereTheMenuOpened_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("copied");
        const QString passwords = QStringLiteral("dr8xw1l}     s:i\\hza8\ny7g(efr-     l<tfz\\(k");
        QTest::newRow("right-click on a password") << int(kCreatePasswords) << "mouse" << 14 << "s:i\\hza8";
        // Position 21 is the end of the first line, and the click goes 40 pixels beyond it, so the
        // last password of that line is meant.
        QTest::newRow("right-click past the line's end")
            << int(kCreatePasswords) << "past end" << 21 << "s:i\\hza8";
        QTest::newRow("Menu key, caret inside") << int(kCreatePasswords) << "menu key" << 25 << "y7g(efr-";
        // The second line's passwords take 22 to 29 and 35 to 42. A caret at 30 touches the end of
        // the first and one at 35 the start of the second, and either is enough to choose a
        // result.
        QTest::newRow("Shift+F10, caret after") << int(kCreatePasswords) << "shift f10" << 30 << "y7g(efr-";
        QTest::newRow("Shift+F10, caret before") << int(kCreatePasswords) << "shift f10" << 35 << "l<tfz\\(k";
        QTest::newRow("right-click on a word") << int(kCreatePassphrase) << "mouse" << 7 << "twins";
        QTest::newRow("right-click on the group") << int(kCreatePassphrase) << "mouse" << 14 << "%$#@";
        QTest::newRow("Menu key on the group") << int(kCreatePassphrase) << "menu key" << 12 << "%$#@";
    }
    void copyThisCopiesTheResultWhereTheMenuOpened() {
        QFETCH(int, mode);
        QFETCH(QString, how);
        QFETCH(int, position);
        QFETCH(QString, copied);
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        // The positions in the rows count within these texts, so changing a text means changing
        // the rows too.
        const QString text = mode == kCreatePasswords
                                 ? QStringLiteral("dr8xw1l}     s:i\\hza8\ny7g(efr-     l<tfz\\(k")
                                 : QStringLiteral("rares twins %$#@ foods");
        QPlainTextEdit* box = showBox(t, mode, text);
        QVERIFY(box);
        // The selection elsewhere, or the caret where the keyboard opens the menu.
        if (how == "mouse" || how == "past end") {
            // The first three characters are selected, well away from the results clicked, so
            // copying the selection by mistake would put "dr8" or "rar" on the clipboard.
            selectText(box, 0, 3);
        } else {
            selectText(box, position, 0);
        }
        const QTextCursor before = box->textCursor();
        // A known text, so that an entry that copies nothing cannot pass.
        QGuiApplication::clipboard()->setText("before");
        const QString entry = mode == kCreatePasswords ? "Copy this password" : "Copy this word";
        QString caption;
        chooseFromMenu("copy-result", [&] {
            if (how == "menu key") {
                QTest::keyClick(box, Qt::Key_Menu);
            } else if (how == "shift f10") {
                QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                rightClick(box, clickPoint(box, position, how == "past end"));
            }
            // The caption is read while the menu is up. Should no menu be there at this point, it
            // stays empty and the comparison with the expected caption fails.
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (const QAction* copyOne = menu->findChild<QAction*>("copy-result")) {
                    caption = copyOne->text();
                }
            }
        });
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(caption, entry);
        checkSecretText(QGuiApplication::clipboard()->mimeData(), copied);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(box->textCursor(), before);
        QCOMPARE(box->toPlainText(), text);
    }

    // Between results there is nothing to copy; the entry is there, but off.
    void copyThisIsOffBetweenResults() {
        TestProgram t;
        QVERIFY(t.program.Form_Load());
        QPlainTextEdit* box = showBox(t, kCreatePassphrase, "rares twins %$#@ foods");
        QVERIFY(box);
        const QAction* entry = nullptr;
        // Starts as true, so that a menu that never opened cannot pass for one whose entry is off.
        bool enabled = true;
        // Position 5 is the space after rares, which takes 0 to 4. A click there is on no result,
        // unlike a caret from the keyboard, which may stand just after one.
        withContextMenu(
            [&](QMenu* menu) {
                entry = menu->findChild<QAction*>("copy-result");
                enabled = entry && entry->isEnabled();
            },
            [&] { rightClick(box, pointAt(box, 5)); });
        // The menu is closed by now, so the pointer is only compared with null and not followed.
        QVERIFY2(entry, "no entry to copy one result");
        QVERIFY(!enabled);
    }

    // Every copy leaves the clipboard kClipboardClearDelay after it was made, and not before.
    void aCopyLeavesTheClipboardAfterTheDelay_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<CopyWay>("way");
        // The six rows use each way of copying once, divided between the two boxes.
        QTest::newRow("passwords, Ctrl+C") << int(kCreatePasswords) << CopyWay::CtrlC;
        QTest::newRow("passwords, Ctrl+X") << int(kCreatePasswords) << CopyWay::CtrlX;
        QTest::newRow("passwords, context menu Copy") << int(kCreatePasswords) << CopyWay::MenuCopy;
        QTest::newRow("passwords, Ctrl+Insert") << int(kCreatePasswords) << CopyWay::CtrlInsert;
        QTest::newRow("passphrase, Shift+Delete") << int(kCreatePassphrase) << CopyWay::ShiftDelete;
        QTest::newRow("passphrase, context menu Cut") << int(kCreatePassphrase) << CopyWay::MenuCut;
    }
    void aCopyLeavesTheClipboardAfterTheDelay() {
        QFETCH(int, mode);
        QFETCH(CopyWay, way);
        // Declared before the program and so destroyed after it, because the window is given this
        // object's timers.
        ManualTimers timers;
        TestProgram t;
        QVERIFY(loadWithTimers(t, timers));
        QPlainTextEdit* box = showBox(t, mode);
        QVERIFY(box);
        selectText(box, kSelectionStart, kSelectionLength);
        copyBy(box, way);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(held(), kSelected);
        // The limit is tested from both sides: one millisecond early the text must still be there,
        // and the next millisecond must remove it. No real time passes.
        timers.advance(kClipboardClearDelay - std::chrono::milliseconds(1));
        QCOMPARE(held(), kSelected);
        timers.advance(std::chrono::milliseconds(1));
        // Looks at the formats and not just the text, so a clipboard that kept the hint or an
        // empty text entry would not count as cleared. Having no data at all is fine too.
        const QMimeData* left = QGuiApplication::clipboard()->mimeData();
        QVERIFY(!left || left->formats().isEmpty());
    }

    void copyThisLeavesTheClipboardAfterTheDelay() {
        ManualTimers timers;
        TestProgram t;
        QVERIFY(loadWithTimers(t, timers));
        QPlainTextEdit* box = showBox(t, kCreatePasswords, "dr8xw1l}     s:i\\hza8");
        QVERIFY(box);
        // Position 14 is the colon inside the second password, which takes 13 to 20.
        chooseFromMenu("copy-result", [&] { rightClick(box, pointAt(box, 14)); });
        QCOMPARE(held(), QString("s:i\\hza8"));
        timers.advance(kClipboardClearDelay);
        QCOMPARE(held(), QString());
    }

    // A later copy starts the delay again; what someone else put there since stays.
    // The clearer takes back only what a result box copied: still marked as a result and as a
    // secret. The quantity box's copies are marked secret too, but hold no result.
    void onlyAResultBoxsCopyCountsAsOne_data() {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("isResult");
        QTest::newRow("a result box's copy") << "result" << true;
        QTest::newRow("a result box's copy without the hint") << "result, hint removed" << false;
        QTest::newRow("another secret copy") << "secret" << false;
        QTest::newRow("plain text") << "plain" << false;
    }
    void onlyAResultBoxsCopyCountsAsOne() {
        QFETCH(QString, copy);
        QFETCH(bool, isResult);
        std::unique_ptr<QMimeData> data;
        if (copy.startsWith("result")) {
            data.reset(resultCopy(QStringLiteral("ab%d")));
        } else if (copy == "secret") {
            data.reset(secretText(QStringLiteral("ab%d")));
        } else {
            data = std::make_unique<QMimeData>();
            data->setText(QStringLiteral("ab%d"));
        }
        if (copy.endsWith("hint removed")) {
            data->removeFormat(kHint);
        } else if (copy != "plain") {
            checkSecretText(data.get(), QStringLiteral("ab%d"));
            QVERIFY(!QTest::currentTestFailed());
        }
        QCOMPARE(isResultCopy(data.get()), isResult);
    }

    // A later copy starts the delay again; what someone else put there since stays.
    void onlyTheProgramsOwnCopyIsCleared_data() {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("left");
        QTest::newRow("another program's text") << "other"
                                                << "someone else's";
        // The quantity box is not a result box, so what it copies has no delay of its own and has
        // to outlast that of the earlier password copy.
        QTest::newRow("a copy from the quantity box") << "quantity"
                                                      << "7";
        QTest::newRow("a later copy, before its own delay") << "copy again"
                                                            << "second line";
    }
    void onlyTheProgramsOwnCopyIsCleared() {
        QFETCH(QString, after);
        QFETCH(QString, left);
        ManualTimers timers;
        TestProgram t;
        QVERIFY(loadWithTimers(t, timers));
        QPlainTextEdit* box = showBox(t, kCreatePasswords);
        QVERIFY(box);
        selectText(box, 0, 5);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        // Half the delay passes before the clipboard changes hands, so the first copy's time runs
        // out after another half, while the new contents are still young.
        timers.advance(kClipboardClearDelay / 2);
        if (after == "other") {
            QGuiApplication::clipboard()->setText("someone else's");
        } else if (after == "quantity") {
            const WindowControls c(t.window());
            c.txtQuantity->setText("7");
            c.txtQuantity->setFocus();
            c.txtQuantity->selectAll();
            QTest::keyClick(c.txtQuantity, Qt::Key_C, Qt::ControlModifier);
        } else {
            // The second line starts at 11 and is 11 characters long, so this selects all of it.
            selectText(box, 11, 11);
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(held(), left);
        timers.advance(kClipboardClearDelay / 2);
        // The first copy's delay is now over. The contents have to survive that moment, whoever
        // put them there.
        QCOMPARE(held(), left);
        if (after == "copy again") {
            // One and a half delays after the start, the second copy has had its own full delay
            // and must go. The other two rows have nothing to be cleared and end earlier.
            timers.advance(kClipboardClearDelay / 2);
            QCOMPARE(held(), QString());
        }
    }

    // Quitting within the delay clears the copy at once, and only the program's own.
    void quittingClearsTheCopyAtOnce_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("the copy still there") << false;
        QTest::newRow("another program's text since") << true;
    }
    void quittingClearsTheCopyAtOnce() {
        QFETCH(bool, replaced);
        ManualTimers timers;
        TestProgram t;
        QVERIFY(loadWithTimers(t, timers));
        QPlainTextEdit* box = showBox(t, kCreatePasswords);
        QVERIFY(box);
        selectText(box, kSelectionStart, kSelectionLength);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        if (replaced) {
            QGuiApplication::clipboard()->setText("someone else's");
        }
        // The key is sent to the box, as for a user whose focus is there, and has to reach the
        // window's Exit command.
        QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!t.window().isVisible());
        // The manual clock has not moved since the copy, so an empty clipboard here is the work of
        // quitting and not of the delay.
        QCOMPARE(held(), replaced ? QString("someone else's") : QString());
    }

    // On Wayland the compositor may keep a copy of a text selection and offer it again once the
    // program lets go (weston does, after the delay and after the program has ended): what others
    // can paste then is no longer the password. Elsewhere what the program's clipboard holds tells.
    void noCopyIsOfferedToOthersAfterwards_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("after the delay") << false;
        QTest::newRow("on quitting") << true;
    }
    void noCopyIsOfferedToOthersAfterwards() {
        QFETCH(bool, quit);
        ManualTimers timers;
        TestProgram t;
        QVERIFY(loadWithTimers(t, timers));
        QPlainTextEdit* box = showBox(t, kCreatePasswords);
        QVERIFY(box);
        selectText(box, kSelectionStart, kSelectionLength);
        if (onWayland()) {
            QVERIFY2(typeForReal(QStringLiteral("ctrl+c")),
                     "no real keys: run it through tests/ui/on-weston.sh");
            QTRY_COMPARE(held(), kSelected);
            QVERIFY(laterInputSeen());
        } else {
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        }
        const auto offered = [] { return onWayland() ? pastedElsewhere() : held(); };
        QCOMPARE(offered(), kSelected);
        if (onWayland()) {
            // Marked for clipboard managers as every copy is.
            QVERIFY(pastedElsewhere(QStringLiteral("--list-types")).split('\n').contains(kHint));
        }
        if (quit) {
            t.window().close();
            QVERIFY(!t.window().isVisible());
        } else {
            timers.advance(kClipboardClearDelay);
        }
        QCOMPARE(offered(), QString());
    }

    // The same for X11's PRIMARY selection that a mouse selection fills; where there is none
    // (offscreen), clipboard_tests_on_x11 runs this.
    void aMouseSelectionLeavesPrimaryAfterTheDelay_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("after the delay") << false;
        QTest::newRow("on quitting") << true;
    }
    void aMouseSelectionLeavesPrimaryAfterTheDelay() {
        QFETCH(bool, quit);
        // Comes before anything is built, as none of the checks below can work without a selection
        // clipboard.
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            QSKIP("no selection clipboard here");
        }
        ManualTimers timers;
        TestProgram t;
        QVERIFY(loadWithTimers(t, timers));
        QPlainTextEdit* box = showBox(t, kCreatePasswords);
        QVERIFY(box);
        // Position 1 is in "first", so the double-click selects that word and thereby fills
        // PRIMARY without a copy command.
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, pointAt(box, 1));
        QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, pointAt(box, 1));
        QCOMPARE(held(QClipboard::Selection), QString("first"));
        if (quit) {
            // Closes the window directly, without the clock moving, so the check below sees only
            // what closing does.
            t.window().close();
        } else {
            timers.advance(kClipboardClearDelay);
        }
        QCOMPARE(held(QClipboard::Selection), QString());
    }
};

// Runs the slots under a QApplication, which the widgets, the clipboard and the popup menus need.
// The moc output is included after the class because that is defined here and not in a header.
QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"

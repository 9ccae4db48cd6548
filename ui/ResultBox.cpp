#include "ui/ResultBox.h"

#include "ui/BandedPaint.h"
#include "ui/SecretClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace {
// Spaces and line ends separate results; so does the end of the text.
bool isSeparator(QChar c) {
    return c.isNull() || c.isSpace();
}

bool isLineEnd(QChar c) {
    return c.isNull() || c == QChar::ParagraphSeparator;
}

// The result holding the character at `position`, which is not a separator: [start, end).
std::pair<int, int> resultHolding(const QTextDocument& text, int position) {
    int start = position;
    while (start > 0 && !isSeparator(text.characterAt(start - 1))) {
        --start;
    }
    int end = position;
    while (!isSeparator(text.characterAt(end))) {
        ++end;
    }
    return {start, end};
}

// From `position` over any separators, then to the end of the result after them.
int nextResultEnd(const QTextDocument& text, int position) {
    const int last = text.characterCount() - 1;
    while (position < last && isSeparator(text.characterAt(position))) {
        ++position;
    }
    while (position < last && !isSeparator(text.characterAt(position))) {
        ++position;
    }
    return position;
}

// From `position` back over any separators, then to the start of the result before them.
int previousResultStart(const QTextDocument& text, int position) {
    while (position > 0 && isSeparator(text.characterAt(position - 1))) {
        --position;
    }
    while (position > 0 && !isSeparator(text.characterAt(position - 1))) {
        --position;
    }
    return position;
}

QString withKeys(const QString& caption, const QKeySequence& keys) {
    QString text = caption;
    if (!keys.isEmpty() && QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        text += QLatin1Char('\t');
        text += keys.toString(QKeySequence::NativeText);
    }
    return text;
}
} // namespace

ResultBox::ResultBox(QWidget* parent, const QString& copyOneCaption)
    : QPlainTextEdit(parent), copyOneCaption_(copyOneCaption) {
    new BandedPaint(*verticalScrollBar());
}

QMimeData* ResultBox::createMimeDataFromSelection() const {
    // The document's paragraph separators become the line breaks other programs expect.
    return resultCopy(textCursor().selection().toPlainText());
}

void ResultBox::copySelection() {
    putOnClipboard(createMimeDataFromSelection());
}

void ResultBox::cutSelection() {
    putOnClipboard(createMimeDataFromSelection());
    textCursor().insertText(QString());
}

void ResultBox::pasteText() {
    textCursor().insertText(QGuiApplication::clipboard()->text());
}

void ResultBox::deleteSelection() {
    textCursor().insertText(QString());
}

void ResultBox::selectEverything() {
    selectAll();
    fillSelectionClipboard();
}

QTextCursor ResultBox::resultAround(int position) const {
    QTextCursor cursor(document());
    cursor.setPosition(position);
    int holding = -1;
    if (!isSeparator(document()->characterAt(position))) {
        holding = position;
    } else if (position > 0 && !isSeparator(document()->characterAt(position - 1))) {
        holding = position - 1;
    }
    if (holding >= 0) {
        const auto [start, end] = resultHolding(*document(), holding);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    return cursor;
}

int ResultBox::characterAt(QPoint at) const {
    const QTextCursor nearest = cursorForPosition(at);
    int position = nearest.position();
    // The nearest boundary lies after the character under the pointer when the pointer is left of it.
    if (!nearest.atBlockStart() && at.x() < cursorRect(nearest).left()) {
        --position;
    }
    return position;
}

std::pair<int, int> ResultBox::unitAt(Unit unit, QPoint at) const {
    const int position = characterAt(at);
    if (unit == Unit::Line) {
        const QTextBlock line = document()->findBlock(position);
        return {line.position(), line.position() + line.length() - 1};
    }
    const QChar under = document()->characterAt(position);
    if (!isSeparator(under)) {
        return resultHolding(*document(), position);
    }
    // Past the end of a line: the line's last result, as the caret there would take.
    if (isLineEnd(under) && position > 0 && !isSeparator(document()->characterAt(position - 1))) {
        return resultHolding(*document(), position - 1);
    }
    return {position, position};
}

void ResultBox::selectUnit(Unit unit, QPoint at) {
    const auto [start, end] = unitAt(unit, at);
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    unitSelection_ = UnitSelection{unit, start, end};
    fillSelectionClipboard();
}

void ResultBox::extendUnitSelection(QPoint at) {
    const UnitSelection& from = *unitSelection_;
    auto [start, end] = unitAt(from.unit, at);
    const int position = characterAt(at);
    if (start == end) {
        // Between results the selection ends at the nearest result, never inside the separators.
        start = nextResultEnd(*document(), position);
        start = previousResultStart(*document(), start);
        end = previousResultStart(*document(), position);
        end = nextResultEnd(*document(), end);
    }
    QTextCursor cursor = textCursor();
    if (position >= from.start) {
        cursor.setPosition(from.start);
        cursor.setPosition(std::max(from.end, end), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(from.end);
        cursor.setPosition(std::min(from.start, start), QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ResultBox::fillSelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection()) {
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
    }
}

void ResultBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    selectUnit(Unit::Result, at);
    lastDoubleClick_ = Click{at, event->timestamp()};
    event->accept();
}

void ResultBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const std::optional<Click> doubleClick = std::exchange(lastDoubleClick_, std::nullopt);
    unitSelection_.reset();
    // The event's own time, so a third click counts by the clicks' times however late it is handled.
    const bool tripleClick =
        event->button() == Qt::LeftButton && doubleClick && event->timestamp() >= doubleClick->time &&
        event->timestamp() - doubleClick->time <
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (at - doubleClick->at).manhattanLength() < QApplication::startDragDistance();
    if (tripleClick) {
        selectUnit(Unit::Line, at);
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void ResultBox::mouseMoveEvent(QMouseEvent* event) {
    if (unitSelection_ && (event->buttons() & Qt::LeftButton)) {
        extendUnitSelection(event->position().toPoint());
        event->accept();
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void ResultBox::mouseReleaseEvent(QMouseEvent* event) {
    if (unitSelection_ && event->button() == Qt::LeftButton) {
        unitSelection_.reset();
        fillSelectionClipboard();
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void ResultBox::keyPressEvent(QKeyEvent* event) {
    const bool forward =
        event->matches(QKeySequence::MoveToNextWord) || event->matches(QKeySequence::SelectNextWord);
    const bool backward =
        event->matches(QKeySequence::MoveToPreviousWord) || event->matches(QKeySequence::SelectPreviousWord);
    if (forward || backward) {
        QTextCursor cursor = textCursor();
        const int to = forward ? nextResultEnd(*document(), cursor.position())
                               : previousResultStart(*document(), cursor.position());
        const bool select =
            event->matches(QKeySequence::SelectNextWord) || event->matches(QKeySequence::SelectPreviousWord);
        cursor.setPosition(to, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        setTextCursor(cursor);
        event->accept();
        return;
    }
    // The menu key opens the menu where the platform does not turn it into a context menu event
    // itself (where it does, the open menu takes the key); Shift+F10 nowhere does.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && !QApplication::activePopupWidget()) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, cursorRect().center(),
                                  viewport()->mapToGlobal(cursorRect().center()), event->modifiers());
        contextMenuEvent(&request);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ResultBox::contextMenuEvent(QContextMenuEvent* event) {
    // From the mouse, the result under the pointer; from the keyboard, the one at the caret, and the
    // menu opens there.
    QTextCursor result;
    QPoint globalAt = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        const auto [start, end] = unitAt(Unit::Result, event->pos());
        result = QTextCursor(document());
        result.setPosition(start);
        result.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        result = resultAround(textCursor().position());
        globalAt = viewport()->mapToGlobal(cursorRect().center());
    }
    QMenu* menu = createContextMenu(result);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalAt);
    event->accept();
}

QMenu* ResultBox::createContextMenu(const QTextCursor& result) {
    // What the box's keys do, and nothing else: Ctrl+Z and Ctrl+Shift+Z, Ctrl+X, Ctrl+C, Ctrl+V,
    // Delete and Ctrl+A; every copy is the secret-marked one.
    auto* menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selected = textCursor().hasSelection();
    const auto add = [this, menu](const QString& name, const QString& caption, const QKeySequence& keys,
                                  bool enabled, void (ResultBox::*command)()) {
        QAction* entry = menu->addAction(QIcon::fromTheme(name), withKeys(caption, keys));
        entry->setObjectName(name);
        entry->setEnabled(enabled);
        connect(entry, &QAction::triggered, this, command);
    };
    // Offered with or without a selection, and it leaves the selection as it is.
    QAction* copyOne = menu->addAction(copyOneCaption_);
    copyOne->setObjectName(QStringLiteral("copy-result"));
    copyOne->setEnabled(result.hasSelection());
    connect(copyOne, &QAction::triggered, this,
            [result] { putOnClipboard(resultCopy(result.selection().toPlainText())); });
    menu->addSeparator();
    add(QStringLiteral("edit-undo"), tr("&Undo"), QKeySequence::Undo,
        editable && document()->isUndoAvailable(), &QPlainTextEdit::undo);
    add(QStringLiteral("edit-redo"), tr("&Redo"), QKeySequence::Redo,
        editable && document()->isRedoAvailable(), &QPlainTextEdit::redo);
    menu->addSeparator();
    add(QStringLiteral("edit-cut"), tr("Cu&t"), QKeySequence::Cut, editable && selected,
        &ResultBox::cutSelection);
    add(QStringLiteral("edit-copy"), tr("&Copy"), QKeySequence::Copy, selected, &ResultBox::copySelection);
    add(QStringLiteral("edit-paste"), tr("&Paste"), QKeySequence::Paste, editable && canPaste(),
        &ResultBox::pasteText);
    add(QStringLiteral("edit-delete"), tr("Delete"), QKeySequence(Qt::Key_Delete), editable && selected,
        &ResultBox::deleteSelection);
    menu->addSeparator();
    add(QStringLiteral("select-all"), tr("Select All"), QKeySequence::SelectAll, !document()->isEmpty(),
        &ResultBox::selectEverything);
    return menu;
}

#include "ui/ResultBoxKeys.h"

#include "ui/basEdit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

ResultBoxKeys::ResultBoxKeys(QObject* parent) : QObject(parent) {}

void ResultBoxKeys::watch(QPlainTextEdit& box) {
    box.installEventFilter(this);
}

bool ResultBoxKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.modifiers() & Qt::ControlModifier) {
        switch (key.key()) {
        case Qt::Key_X:
            Edit_Cut();
            return true;
        case Qt::Key_C:
            Edit_Copy();
            return true;
        case Qt::Key_V:
            Edit_Paste();
            return true;
        default:
            break;
        }
    }
    // Delete alone: Shift+Delete is the box's own cut and goes on to it.
    const bool plainKey = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (key.key() == Qt::Key_Delete && plainKey) {
        // With nothing selected the box deletes the next character itself, as a user expects.
        if (auto* box = qobject_cast<QPlainTextEdit*>(watched); box && box->textCursor().hasSelection()) {
            Edit_Delete();
            return true;
        }
    }
    return false;
}

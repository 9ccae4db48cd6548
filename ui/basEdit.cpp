#include "ui/basEdit.h"

#include "ui/ResultBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

namespace {
// The selection as a copy of it goes to the clipboard: the same for a result box as its own menu
// and keys make.
QMimeData* selectionData(QWidget* box) {
    if (auto* text = qobject_cast<ResultBox*>(box)) {
        return text->createMimeDataFromSelection();
    }
    return secretText(static_cast<QLineEdit*>(box)->selectedText());
}

void replaceSelection(QWidget* box, const QString& replacement) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        text->textCursor().insertText(replacement);
    } else {
        static_cast<QLineEdit*>(box)->insert(replacement);
    }
}

void putOnClipboard(QMimeData* data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}
} // namespace

QWidget* activeTextBox() {
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<ResultBox*>(focus) || qobject_cast<QLineEdit*>(focus)) {
        return focus;
    }
    return nullptr;
}

void Edit_Cut() {
    if (QWidget* box = activeTextBox()) {
        putOnClipboard(selectionData(box));
        replaceSelection(box, QString());
    }
}

void Edit_Copy() {
    if (QWidget* box = activeTextBox()) {
        putOnClipboard(selectionData(box));
    }
}

void Edit_Paste() {
    if (QWidget* box = activeTextBox()) {
        replaceSelection(box, QGuiApplication::clipboard()->text());
    }
}

void Edit_Delete() {
    if (QWidget* box = activeTextBox()) {
        replaceSelection(box, QString());
    }
}

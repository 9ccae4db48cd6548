#include "ui/basEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

namespace {
QString Selected_Text(QWidget* box) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        // The document's paragraph separators become the line breaks other programs expect.
        return text->textCursor().selection().toPlainText();
    }
    return static_cast<QLineEdit*>(box)->selectedText();
}

void Replace_Selection(QWidget* box, const QString& replacement) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        text->textCursor().insertText(replacement);
    } else {
        static_cast<QLineEdit*>(box)->insert(replacement);
    }
}

void Put_On_Clipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}
} // namespace

QWidget* Active_Text_Box() {
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QLineEdit*>(focus)) {
        return focus;
    }
    return nullptr;
}

void Edit_Cut() {
    if (QWidget* box = Active_Text_Box()) {
        Put_On_Clipboard(Selected_Text(box));
        Replace_Selection(box, QString());
    }
}

void Edit_Copy() {
    if (QWidget* box = Active_Text_Box()) {
        Put_On_Clipboard(Selected_Text(box));
    }
}

void Edit_Paste() {
    if (QWidget* box = Active_Text_Box()) {
        Replace_Selection(box, QGuiApplication::clipboard()->text());
    }
}

void Edit_Delete() {
    if (QWidget* box = Active_Text_Box()) {
        Replace_Selection(box, QString());
    }
}

#include "ui/basEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>

namespace {
QString selectedText(QWidget* box) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        // The document's paragraph separators become the line breaks other programs expect.
        return text->textCursor().selection().toPlainText();
    }
    return static_cast<QLineEdit*>(box)->selectedText();
}

void replaceSelection(QWidget* box, const QString& replacement) {
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        text->textCursor().insertText(replacement);
    } else {
        static_cast<QLineEdit*>(box)->insert(replacement);
    }
}

void putOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Passwords: clipboard managers that read this hint keep the copy out of their history.
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data);
}
} // namespace

QWidget* activeTextBox() {
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QLineEdit*>(focus)) {
        return focus;
    }
    return nullptr;
}

void Edit_Cut() {
    if (QWidget* box = activeTextBox()) {
        putOnClipboard(selectedText(box));
        replaceSelection(box, QString());
    }
}

void Edit_Copy() {
    if (QWidget* box = activeTextBox()) {
        putOnClipboard(selectedText(box));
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

#include "ui/basEdit.h"

#include "ui/ResultBox.h"
#include "ui/SecretClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

// A result box carries each command out itself, as its context menu does; the quantity box's copies
// are made the same way.
QWidget* activeTextBox() {
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<ResultBox*>(focus) || qobject_cast<QLineEdit*>(focus)) {
        return focus;
    }
    return nullptr;
}

void Edit_Cut() {
    if (auto* result = qobject_cast<ResultBox*>(activeTextBox())) {
        result->cutSelection();
    } else if (auto* line = qobject_cast<QLineEdit*>(activeTextBox())) {
        putOnClipboard(secretText(line->selectedText()));
        // insert() replaces the selected text, so an empty string removes it. The copy has to come
        // first, as it reads that same selection.
        line->insert(QString());
    }
}

void Edit_Copy() {
    if (auto* result = qobject_cast<ResultBox*>(activeTextBox())) {
        result->copySelection();
    } else if (auto* line = qobject_cast<QLineEdit*>(activeTextBox())) {
        putOnClipboard(secretText(line->selectedText()));
    }
}

void Edit_Paste() {
    if (auto* result = qobject_cast<ResultBox*>(activeTextBox())) {
        result->pasteText();
    } else if (auto* line = qobject_cast<QLineEdit*>(activeTextBox())) {
        line->insert(QGuiApplication::clipboard()->text());
    }
}

void Edit_Delete() {
    if (auto* result = qobject_cast<ResultBox*>(activeTextBox())) {
        result->deleteSelection();
    } else if (auto* line = qobject_cast<QLineEdit*>(activeTextBox())) {
        line->insert(QString());
    }
}

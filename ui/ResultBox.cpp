#include "ui/ResultBox.h"

#include <QMimeData>
#include <QTextDocumentFragment>

QMimeData* secretText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    return data;
}

ResultBox::ResultBox(QWidget* parent) : QPlainTextEdit(parent) {}

QMimeData* ResultBox::createMimeDataFromSelection() const {
    // The document's paragraph separators become the line breaks other programs expect.
    return secretText(textCursor().selection().toPlainText());
}

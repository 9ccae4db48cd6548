#include "ui/SecretClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
constexpr const char* kResultCopy = "zelvaneResultCopy";
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");
} // namespace

QMimeData* secretText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(kSecretHint, QByteArrayLiteral("secret"));
    return data;
}

QMimeData* resultCopy(const QString& text) {
    QMimeData* data = secretText(text);
    data->setProperty(kResultCopy, true);
    return data;
}

bool isResultCopy(const QMimeData* data) {
    return data && data->property(kResultCopy).toBool() && data->data(kSecretHint) == "secret";
}

void putOnClipboard(QMimeData* data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}

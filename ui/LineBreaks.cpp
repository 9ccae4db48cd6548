#include "ui/LineBreaks.h"

QString ToBoxText(const std::string& text) {
    QString boxText = QString::fromStdString(text);
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return boxText;
}

std::string FromBoxText(const QString& text) {
    QString crLf = text;
    crLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crLf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return crLf.toStdString();
}

/*
 * Both directions first reduce CR LF pairs to LF; the way back then expands every LF.
 */
#include "ui/LineBreaks.h"

QString toBoxText(const std::string& text) {
    QString boxText = QString::fromStdString(text);
    boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return boxText;
}

std::string fromBoxText(const QString& text) {
    QString crLf = text;
    // Without this step an existing CR LF would become CR CR LF.
    crLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crLf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return crLf.toStdString();
}

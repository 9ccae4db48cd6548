#include "ui/MessageText.h"

#include <QCoreApplication>

namespace {
constexpr const char* kContext = "Engine";
}

QString withArguments(const QString& text, const std::vector<std::string>& arguments) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
            qsizetype end = i + 1;
            int number = 0;
            while (end < text.size() && text[end].isDigit() && end - i <= 2) {
                number = number * 10 + text[end].digitValue();
                ++end;
            }
            if (number >= 1 && static_cast<std::size_t>(number) <= arguments.size()) {
                result += QString::fromStdString(arguments[static_cast<std::size_t>(number) - 1]);
                i = end - 1;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

namespace {
QString translated(const MessageText& text) {
    std::vector<std::string> arguments;
    arguments.reserve(text.arguments.size());
    for (const MessageText& argument : text.arguments) {
        arguments.push_back(translated(argument).toStdString());
    }
    return withArguments(text.verbatim ? QString::fromStdString(text.textTemplate)
                                       : QCoreApplication::translate(kContext, text.textTemplate.c_str()),
                         arguments);
}
} // namespace

QString shownTitle(const Message& message) {
    return QCoreApplication::translate(kContext, message.title.c_str());
}

QString shownText(const Message& message) {
    QString text = message.body ? translated(*message.body)
                   : message.textTemplate.empty()
                       ? QCoreApplication::translate(kContext, message.text.c_str())
                       : withArguments(QCoreApplication::translate(kContext, message.textTemplate.c_str()),
                                       message.arguments);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

#include "ui/QtDialogLayer.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {
QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString ToQt(const std::string& text) {
    QString result = QString::fromStdString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}
} // namespace

void QtDialogLayer::Show(const Message& message) {
    QMessageBox box(ToQt(message.icon), QString::fromStdString(message.title), ToQt(message.text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

std::string QtDialogLayer::Input_Box(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) {
    QInputDialog box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    box.setLabelText(ToQt(prompt));
    box.setTextValue(QString::fromStdString(defaultText));
    if (box.exec() != QDialog::Accepted) {
        return {};
    }
    return box.textValue().toStdString();
}

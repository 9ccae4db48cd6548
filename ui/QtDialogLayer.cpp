#include "ui/QtDialogLayer.h"

#include <QInputDialog>
#include <QLabel>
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
    // The label is the line's buddy, so a lone "&" would be taken for a mnemonic and vanish.
    box.setLabelText(ToQt(prompt).replace(QLatin1Char('&'), QStringLiteral("&&")));
    box.setTextValue(QString::fromStdString(defaultText));
    // A long prompt wraps inside a box of ordinary width instead of stretching it off the screen.
    if (auto* label = box.findChild<QLabel*>()) {
        label->setWordWrap(true);
        label->setMinimumWidth(380);
    }
    if (box.exec() != QDialog::Accepted) {
        return {};
    }
    return box.textValue().toStdString();
}

#include "ui/QtDialogLayer.h"

#include "ui/MessageText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    // None and any value outside the enumeration share the return below; without a default label,
    // a compiler can warn about an enumerator added later.
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString toQt(const std::string& text) {
    QString result = QString::fromStdString(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}
} // namespace

QString fileDialogStartFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The reported location may name a folder that does not exist, so it is checked on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

QString defaultSuffixOf(const QString& nameFilter) {
    // The filter's first pattern, between the brackets: "*.txt" gives "txt", "*" nothing.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.(\\w+)[\\s)]"));
    // "Text (*.txt *.log)" gives "txt"; "(*.tar.gz)" gives nothing, since a space or bracket must
    // follow the first extension.
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                       const QString& filters) {
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setDirectory(fileDialogStartFolder());
    dialog.setNameFilter(filters);
    if (accept == QFileDialog::AcceptSave) {
        // Read after the filters are set, so the suffix matches the one selected at the start; the
        // connection below follows later changes.
        dialog.setDefaultSuffix(defaultSuffixOf(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(defaultSuffixOf(filter));
        });
    }
}

void QtDialogLayer::show(const Message& message) {
    QMessageBox box(toQt(message.icon), shownTitle(message), shownText(message), QMessageBox::Ok, parent_);
    // Messages name files as they are, and a name that looks like markup must not be taken for it.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::string QtDialogLayer::inputBox(const std::string& prompt, const std::string& title,
                                    const std::string& defaultText) {
    QInputDialog box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    // The label is the line's buddy, so a lone "&" would be taken for a mnemonic and vanish.
    box.setLabelText(toQt(prompt).replace(QLatin1Char('&'), QStringLiteral("&&")));
    box.setTextValue(QString::fromStdString(defaultText));
    // A long prompt wraps inside a box of ordinary width instead of stretching it off the screen.
    if (auto* label = box.findChild<QLabel*>()) {
        label->setWordWrap(true);
        label->setMinimumWidth(380);
    }
    // Cancel and OK on an emptied line both return an empty string, so the caller cannot tell them
    // apart.
    if (box.exec() != QDialog::Accepted) {
        return {};
    }
    return box.textValue().toStdString();
}

QString QtDialogLayer::saveFileName(const QString& filters) {
    // Qt's save dialog asks before it replaces an existing file.
    return fileDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, filters);
}

QString QtDialogLayer::openFileName(const QString& filters) {
    return fileDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, filters);
}

QString QtDialogLayer::fileDialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                                  const QString& filters) {
    QFileDialog dialog(parent_);
    prepareFileDialog(dialog, accept, mode, filters);
    // Both file modes in use allow a single name, so the first entry is the whole choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

bool QtDialogLayer::printSetup(QPrinter& printer, PrintDialog showDialog) {
    return showDialog(printer, parent_);
}

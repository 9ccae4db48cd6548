#include "ui/VersionTexts.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The first letter of each word upper case, the rest lower case.
QString properCase(const QString& text) {
    QString result = text.toLower();
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || result[i - 1].isSpace()) {
            result[i] = result[i].toUpper();
        }
    }
    return result;
}

#ifdef Q_OS_WIN
constexpr const char* kExecutableSuffix = ".exe";
#else
constexpr const char* kExecutableSuffix = "";
#endif
} // namespace

QString applicationId() {
    return QString::fromLatin1(BuildInfo::kAppId);
}

QString programTitle() {
    return QStringLiteral("%1 v%2.%3").arg(BuildInfo::kProduct).arg(BuildInfo::kMajor).arg(BuildInfo::kMinor);
}

QString attributionLine() {
    return QCoreApplication::translate("frmMain", "Freeware by %1\n%2")
        .arg(BuildInfo::kAuthor, BuildInfo::kContact);
}

Message aboutMessage(const QString& executableName) {
    const QString text = properCase(executableName + kExecutableSuffix) + "\r\n" +
                         QCoreApplication::translate("frmMain", "Written by %1").arg(BuildInfo::kCompany) +
                         "\r\n" + BuildInfo::kCopyright;
    return Message{programTitle().toStdString(), text.toStdString(), MessageIcon::Information};
}

QString executableName() {
    const QFileInfo file(QCoreApplication::applicationFilePath());
#ifdef Q_OS_WIN
    return file.completeBaseName();
#else
    return file.fileName(); // names carry no extension here, and a dot may be part of the name
#endif
}

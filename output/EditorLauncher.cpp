#include "output/EditorLauncher.h"

#include <QFileInfo>
#include <QProcess>

bool DesktopEditorLauncher::open(const QString& fileName) {
    // An absolute name cannot be mistaken for an option, even when the file's own name starts with "-".
    const QString path = QFileInfo(fileName).isAbsolute() ? fileName : QFileInfo(fileName).absoluteFilePath();
#ifdef Q_OS_WIN
    return QProcess::startDetached(QStringLiteral("notepad.exe"), {path});
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {QStringLiteral("-t"), path});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
#endif
}

#include "output/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A device or pipe cannot be replaced by a new file; it is written in place.
QString writeInPlace(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return file.errorString();
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    return {};
}
} // namespace

QString writeTextFile(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile()) {
        return writeInPlace(fileName, bytes);
    }
    // The new content goes to a temporary file that replaces the old one only once it is complete.
    // An existing file keeps its permissions; a new one holds secrets and is its owner's alone.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (!target.exists() && !file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

#include "output/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Unbuffered, so a write that does not fit fails here, with its cause, and not in a flush whose
// failure QSaveFile::commit() overlooks.
constexpr QIODevice::OpenMode kWriteMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

// Writes all the bytes; a short write is followed by another, which fails with the system's reason.
bool writeAll(QFileDevice& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// A full disk on a delayed-allocation file system may only say so when the data goes to the disk,
// and that must happen before the old file is replaced. EINVAL and EROFS mean the file cannot be
// synced at all, which is no failure of this save.
QString syncFailure(QFileDevice& file) {
    if (::fsync(file.handle()) == 0 || errno == EINVAL || errno == EROFS) {
        return {};
    }
    return QString::fromStdString(std::generic_category().message(errno));
}

// A device or pipe cannot be replaced by a new file; it is written in place.
QString writeInPlace(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(kWriteMode)) {
        return file.errorString();
    }
    if (!writeAll(file, bytes)) {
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
    // The new content goes to a temporary file that replaces the old one only once it is complete
    // and on disk; a temporary file that is not committed is removed with the QSaveFile.
    // An existing file keeps its permissions; a new one holds secrets and is its owner's alone.
    QSaveFile file(fileName);
    if (!file.open(kWriteMode)) {
        return file.errorString();
    }
    if (!target.exists() && !file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return file.errorString();
    }
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (const QString reason = syncFailure(file); !reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

#include "ui/AppIcon.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {
constexpr int kPictureSize = 32;
} // namespace

QIcon appIcon() {
    // The sizes are named "<pixels>.png"; giving each size saves reading the files until one is used.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/appicon"), {QStringLiteral("*.png")}, QDir::Files);
    while (sizes.hasNext()) {
        const QString path = sizes.next();
        const int pixels = QFileInfo(path).baseName().toInt();
        icon.addFile(path, QSize(pixels, pixels));
    }
    return icon;
}

QPixmap appIconPixmap(qreal devicePixelRatio) {
    return appIcon().pixmap(QSize(kPictureSize, kPictureSize), devicePixelRatio);
}

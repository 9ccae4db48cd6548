#include "ui/AppIcon.h"

#include <QImageReader>
#include <QtMath>

#include <array>

namespace {
constexpr int kPictureSize = 32;
// The sizes the build renders, smallest first.
constexpr std::array kRenderedSizes = {16, 22, 24, 32, 48, 64, 128, 256};
// What a window frame and a task bar use; the installed icon theme serves the larger ones.
constexpr std::array kWindowIconSizes = {16, 24, 32, 48, 64};

// One rendered size. The format is named, so no image plugin is asked what the file holds; start-up
// paid about 19 ms for the icon while every size was read that way. With format detection off as
// well, the reader loads none of the image plugins.
QPixmap renderedSize(int pixels) {
    QImageReader reader(QStringLiteral(":/appicon/%1.png").arg(pixels), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}
} // namespace

QIcon appIcon() {
    QIcon icon;
    for (const int pixels : kWindowIconSizes) {
        icon.addPixmap(renderedSize(pixels));
    }
    return icon;
}

QPixmap appIconPixmap(qreal devicePixelRatio) {
    const int wanted = qCeil(kPictureSize * devicePixelRatio);
    int pixels = kRenderedSizes.back();
    for (const int size : kRenderedSizes) {
        if (size >= wanted) {
            pixels = size;
            break;
        }
    }
    QPixmap pixmap = renderedSize(pixels);
    if (pixels != wanted) {
        pixmap = pixmap.scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

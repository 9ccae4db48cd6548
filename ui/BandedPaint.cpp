#include "ui/BandedPaint.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMostRows = 64;
// Qt's brush patterns repeat every 8 pixels.
constexpr int kPatternPixels = 8;

// The most rows of a band that covers at most kMostRows pixels and a whole number of pattern
// repeats, so that bands meet on whole pixels in the pattern's phase; 0 when no count does (the
// bar is then drawn as one).
int rowsPerBand(qreal ratio) {
    for (int rows = static_cast<int>(kMostRows / ratio); rows > 0; --rows) {
        const qreal pixels = rows * ratio;
        const qreal repeats = pixels / kPatternPixels;
        if (std::abs(repeats - std::round(repeats)) < 1e-6 && pixels <= kMostRows) {
            return rows;
        }
    }
    return 0;
}

// A band's image starts on a whole pixel; a widget that does not would be drawn off by part of
// one, its antialiased edges blended against what lies beneath. It is then drawn as one.
bool onWholePixels(const QWidget& widget, qreal ratio) {
    const QPointF place = QPointF(widget.mapTo(widget.window(), QPoint(0, 0))) * ratio;
    return std::abs(place.x() - std::round(place.x())) < 1e-6 &&
           std::abs(place.y() - std::round(place.y())) < 1e-6;
}
} // namespace

BandedPaint::BandedPaint(QWidget& widget) : QObject(&widget) {
    widget.installEventFilter(this);
}

bool BandedPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || drawing_) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const qreal ratio = widget->devicePixelRatioF();
    const QRect area = static_cast<QPaintEvent*>(event)->rect();
    const int bandRows = rowsPerBand(ratio);
    if (area.height() * ratio < kMostRows || bandRows == 0 || !onWholePixels(*widget, ratio)) {
        return false;
    }
    drawing_ = true;
    QPainter painter(widget);
    // The bands are drawn from within this paint event; Qt would take each for a recursive repaint.
    widget->setAttribute(Qt::WA_WState_InPaintEvent, false);
    // Each band starts on the widget's left edge and on a multiple of the band's rows, so that a
    // pattern brush (a style's dotted groove) keeps its phase from band to band.
    for (int top = area.top() - area.top() % bandRows; top <= area.bottom(); top += bandRows) {
        const QRect band(0, top, widget->width(), std::min(bandRows, widget->height() - top));
        // Rounded up: a band that ends on part of a pixel still covers it.
        QImage image(QSize(static_cast<int>(std::ceil(band.width() * ratio)),
                           static_cast<int>(std::ceil(band.height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        widget->render(&image, QPoint(), QRegion(band), QWidget::DrawChildren);
        painter.drawImage(band.topLeft(), image);
    }
    widget->setAttribute(Qt::WA_WState_InPaintEvent, true);
    drawing_ = false;
    return true;
}

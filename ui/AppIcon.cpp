#include "ui/AppIcon.h"

#include <QPainter>

QPixmap appIconPixmap() {
    // A padlock in the 16-colour palette, drawn without smoothing so it stays crisp.
    const QColor black(0x00, 0x00, 0x00), grey(0x80, 0x80, 0x80), silver(0xC0, 0xC0, 0xC0);
    const QColor olive(0x80, 0x80, 0x00), yellow(0xFF, 0xFF, 0x00), maroon(0x80, 0x00, 0x00);

    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Shackle.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(grey, 4));
    painter.drawArc(QRect(9, 3, 14, 16), 0, 180 * 16);
    painter.drawLine(9, 11, 9, 15);
    painter.drawLine(23, 11, 23, 15);
    painter.setPen(QPen(silver, 1));
    painter.drawArc(QRect(10, 4, 12, 14), 30 * 16, 120 * 16);

    // Body.
    painter.setPen(QPen(olive, 1));
    painter.setBrush(yellow);
    painter.drawRect(QRect(5, 15, 21, 15));
    painter.setPen(QPen(olive, 1));
    painter.drawLine(6, 29, 25, 29);
    painter.drawLine(25, 16, 25, 29);

    // Keyhole.
    painter.setPen(Qt::NoPen);
    painter.setBrush(black);
    painter.drawEllipse(QRect(13, 18, 5, 5));
    painter.drawRect(QRect(14, 22, 3, 5));
    painter.setBrush(maroon);
    painter.drawRect(QRect(15, 23, 1, 3));
    return pixmap;
}

QIcon appIcon() {
    return QIcon(appIconPixmap());
}

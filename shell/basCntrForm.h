#pragma once
// Where a window goes to sit in the middle of the desktop area the taskbars leave free.
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a window frame of this size centred in the free area (offset included).
// Along a side where the frame is larger than the area it starts at the area's edge, so the title
// bar stays reachable.
QPoint Center_Form(const QRect& freeArea, const QSize& frameSize);

class QWidget;
// Centres a top-level window in the free area of the screen it opens on, keeping its size.
void centerWindow(QWidget& window);

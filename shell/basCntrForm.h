#pragma once
// Where a window goes to sit in the middle of the desktop area the taskbars leave free.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a window frame of this size centred in the free area (offset included).
// Along a side where the frame is larger than the area it starts at the area's edge, so the title
// bar stays reachable.
QPoint Center_Form(const QRect& freeArea, const QSize& frameSize);
// The same corner for a window whose client area is `clientSize` inside a frame that adds
// `frameMargins` (title bar and borders): the frame is centred, not the client area.
QPoint centredFramePosition(const QRect& freeArea, const QSize& clientSize, const QMargins& frameMargins);

class QWidget;
// Centres a top-level window in the free area of the screen it opens on, keeping its size. The
// frame is not known before the window is first shown; the window is centred again, once, when the
// window manager has framed it. Nothing moves where the compositor places windows (Wayland).
void centerWindow(QWidget& window);

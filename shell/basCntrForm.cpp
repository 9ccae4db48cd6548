#include "shell/basCntrForm.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {
int centred(int start, int room, int length) {
    return length >= room ? start : start + (room - length) / 2;
}
} // namespace

QPoint Center_Form(const QRect& freeArea, const QSize& frameSize) {
    return QPoint(centred(freeArea.left(), freeArea.width(), frameSize.width()),
                  centred(freeArea.top(), freeArea.height(), frameSize.height()));
}

void centerWindow(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    // Before the window is first shown its layout has not fixed its size yet, and its frame is not
    // known; the size the layout gives stands in for the frame.
    if (window.layout()) {
        window.layout()->activate();
    }
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    window.move(Center_Form(screen->availableGeometry(), frame));
}

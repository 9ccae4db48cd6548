#include "shell/basCntrForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {
int centred(int start, int room, int length) {
    return length >= room ? start : start + (room - length) / 2;
}

// What the window manager's frame adds around the client area; none before it is known.
QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

void moveToCentre(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        window.move(centredFramePosition(screen->availableGeometry(), window.size(), frameMargins(window)));
    }
}

// Centres the window once more when its frame first becomes known, and then goes.
class FrameWatch final : public QObject {
public:
    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt learns the frame when the window manager has put the window in it, and tells of it with a
        // move; by the window's first activation any window manager that frames windows has done so.
        const bool mayKnowFrame = event->type() == QEvent::Move || event->type() == QEvent::WindowActivate;
        if (watched == &window_ && mayKnowFrame && !frameMargins(window_).isNull()) {
            window_.removeEventFilter(this);
            moveToCentre(window_);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};
} // namespace

QPoint Center_Form(const QRect& freeArea, const QSize& frameSize) {
    return QPoint(centred(freeArea.left(), freeArea.width(), frameSize.width()),
                  centred(freeArea.top(), freeArea.height(), frameSize.height()));
}

QPoint centredFramePosition(const QRect& freeArea, const QSize& clientSize, const QMargins& frameMargins) {
    return Center_Form(freeArea, clientSize.grownBy(frameMargins));
}

void centerWindow(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    // Before the window is first shown its layout has not fixed its size yet.
    if (window.layout()) {
        window.layout()->activate();
    }
    moveToCentre(window);
    if (frameMargins(window).isNull()) {
        new FrameWatch(window);
    }
}

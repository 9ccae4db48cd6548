#include "ui/FixedSizeWindow.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedSizeKeeper final : public QObject {
public:
    explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        fix();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        if (event->type() == QEvent::Show && !watching_ && window_.windowHandle()) {
            // The title bar asks the window system straight away, before the widget hears of it; the
            // size must be free by the time the compositor answers.
            watching_ = true;
            connect(window_.windowHandle(), &QWindow::windowStateChanged, this,
                    [this](Qt::WindowState state) { stateChanged(state); });
        }
        if (event->type() == QEvent::WindowStateChange) {
            stateChanged(window_.windowState());
        }
        // Fixed again only once the window system has given the window a size of its own again: the
        // size it dictated holds until then, however soon the state is asked back.
        if (event->type() == QEvent::Resize && free_ && !(currentState() & kLarge)) {
            fix();
        }
        return false;
    }

private:
    Qt::WindowStates currentState() const {
        return window_.windowHandle() ? window_.windowHandle()->windowStates() : window_.windowState();
    }

    void stateChanged(Qt::WindowStates state) {
        if (!(state & kLarge)) {
            return;
        }
        free();
        // Once the window system has put the window in that state: asked sooner, it has nothing to
        // undo yet.
        QTimer::singleShot(0, this, [this] {
            if (window_.windowState() & kLarge) {
                window_.setWindowState(window_.windowState() & ~kLarge);
            }
        });
    }

    void fix() {
        free_ = false;
        if (window_.layout()) {
            window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
        }
    }

    void free() {
        free_ = true;
        if (window_.layout()) {
            window_.layout()->setSizeConstraint(QLayout::SetMinimumSize);
        }
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    QWidget& window_;
    bool watching_ = false;
    bool free_ = false;
};
} // namespace

void keepFixedSize(QWidget& window) {
    new FixedSizeKeeper(window);
}

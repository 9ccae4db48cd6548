#pragma once
// For the start-up benchmark's child programs: writes two steady clock readings in nanoseconds to
// stdout, the first paint of a top-level window and the end of its first finished frame, and ends
// the event loop. The frame is finished at the first event-loop pass after that paint in which every
// visible control of the window has been painted: the first paint event opens the frame, the
// children's paints and the flush to the screen follow it within the same pass.
#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || frameDone_ != 0) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        painted_.insert(widget);
        if (firstPaint_ == 0 && widget->isWindow()) {
            firstPaint_ = nowNs();
            window_ = widget;
            QTimer::singleShot(0, this, [this] { checkFrame(); });
        }
        return false;
    }

private:
    static long long nowNs() {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
    }

    bool everyControlPainted() const {
        for (QWidget* child : window_->findChildren<QWidget*>()) {
            if (child->isVisible() && !child->visibleRegion().isEmpty() && !painted_.contains(child)) {
                return false;
            }
        }
        return true;
    }

    // Runs once per event-loop pass until the frame is complete.
    void checkFrame() {
        constexpr int kMostPasses = 1000;
        if (!everyControlPainted()) {
            if (++passes_ == kMostPasses) {
                std::fprintf(stderr, "a visible control was never painted\n");
                QCoreApplication::exit(1);
                return;
            }
            QTimer::singleShot(0, this, [this] { checkFrame(); });
            return;
        }
        frameDone_ = nowNs();
        std::printf("%lld %lld\n", firstPaint_, frameDone_);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget* window_ = nullptr;
    QSet<QWidget*> painted_;
    long long firstPaint_ = 0;
    long long frameDone_ = 0;
    int passes_ = 0;
};

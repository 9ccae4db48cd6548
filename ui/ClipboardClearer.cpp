#include "ui/ClipboardClearer.h"

#include "ui/SecretClipboard.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <utility>

namespace {
class EventLoopTimer final : public OneShotTimer {
public:
    EventLoopTimer() {
        timer_.setSingleShot(true);
        // A coarse timer may fire a second and more early over half a minute.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (due_) {
                // The callback is moved out before it runs because it may call stop() on this
                // timer, as clearIfStillOurs does. That resets due_, which would otherwise destroy
                // the function while it is executing.
                std::exchange(due_, nullptr)();
            }
        });
    }
    void start(std::chrono::milliseconds delay, std::function<void()> due) override {
        due_ = std::move(due);
        timer_.start(delay);
    }
    void stop() override {
        timer_.stop();
        due_ = nullptr;
    }

private:
    QTimer timer_;
    std::function<void()> due_;
};

bool owns(const QClipboard& clipboard, QClipboard::Mode mode) {
    return mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
}
} // namespace

std::unique_ptr<OneShotTimer> makeEventLoopTimer() {
    return std::make_unique<EventLoopTimer>();
}

ClipboardClearer::ClipboardClearer(QObject* parent) : QObject(parent) {
    setTimers(makeEventLoopTimer);
    // Every way a copy gets there (the editing commands, Qt's own keys, a mouse selection) ends in
    // the clipboard's change signal, so the copies are noticed there.
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &ClipboardClearer::noticeChange);
}

void ClipboardClearer::setTimers(const TimerFactory& makeTimer) {
    for (Watch& watch : watches_) {
        // Replacing the Watch destroys its old timer along with any pending call.
        watch = Watch{makeTimer(), nullptr, QString(), false};
    }
}

ClipboardClearer::Watch& ClipboardClearer::watchOf(QClipboard::Mode mode) {
    return watches_[mode == QClipboard::Selection ? 1 : 0];
}

void ClipboardClearer::noticeChange(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard && mode != QClipboard::Selection) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* now = clipboard->mimeData(mode);
    Watch& watch = watchOf(mode);
    // Clearing the clipboard ourselves also arrives here as a change and takes this branch.
    if (!isResultCopy(now)) {
        // Someone else's now: nothing of ours is left to clear.
        watch.timer->stop();
        watch.copy = nullptr;
        return;
    }
    watch.copy = now;
    watch.text = now->text();
    watch.owned = owns(*clipboard, mode);
    // A new copy restarts the full delay: copies at 0 and 20 seconds are cleared at 50, not at 30.
    watch.timer->start(kClipboardClearDelay, [this, mode] { clearIfStillOurs(mode); });
}

bool ClipboardClearer::clearIfStillOurs(QClipboard::Mode mode) {
    Watch& watch = watchOf(mode);
    watch.timer->stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* now = clipboard->mimeData(mode);
    const bool ours = watch.copy && now == watch.copy && isResultCopy(now) && now->text() == watch.text &&
                      (!watch.owned || owns(*clipboard, mode));
    watch.copy = nullptr;
    if (ours) {
        // Releasing the copy is not enough where the compositor keeps a copy of a text selection
        // and offers it again once its owner lets go (weston does): an empty text takes the copy's
        // place first, so that what is kept and offered again is that.
        clipboard->setMimeData(secretText(QString()), mode);
        clipboard->clear(mode);
    }
    return ours;
}

void ClipboardClearer::clearNow() {
    bool cleared = clearIfStillOurs(QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection()) {
        cleared = clearIfStillOurs(QClipboard::Selection) || cleared;
    }
    if (cleared && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        awaitCompositor();
    }
}

void ClipboardClearer::awaitCompositor() {
    // A compositor that finds the program gone before it has read the clearing drops it unread,
    // and offers again its own copy of the result (weston does): the program stays until the
    // compositor answers with the clipboard it now offers, or a short while when no answer comes
    // (one not focused hears of no change).
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, &loop, &QEventLoop::quit);
    bound.start(kCompositorAnswerBound);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

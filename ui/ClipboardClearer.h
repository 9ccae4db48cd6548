#pragma once
// A copy of a result does not stay on the clipboard: kClipboardClearDelay after a result box put it
// there, or in X11's PRIMARY selection, it is emptied, but only while it still holds that very copy.
// Whatever another program or the user put there since is left alone.
#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

class QMimeData;

inline constexpr std::chrono::seconds kClipboardClearDelay{30};
// How long the program waits at its end for the compositor to take the clearing of a copy.
inline constexpr std::chrono::milliseconds kCompositorAnswerBound{500};

// One pending call at a time: start replaces a pending one. The seam through which tests pass time.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    virtual void start(std::chrono::milliseconds delay, std::function<void()> due) = 0;
    virtual void stop() = 0;
};
using TimerFactory = std::function<std::unique_ptr<OneShotTimer>()>;
// Timers of the event loop.
std::unique_ptr<OneShotTimer> makeEventLoopTimer();

class ClipboardClearer final : public QObject {
public:
    explicit ClipboardClearer(QObject* parent);
    // Where the delays are timed; copies made before it are forgotten.
    void setTimers(const TimerFactory& makeTimer);
    // Empties the clipboard and the selection at once where they still hold a copy of a result: the
    // program is ending, and a copy must not outlive it (a clipboard manager would take it over).
    void clearNow();

private:
    struct Watch {
        std::unique_ptr<OneShotTimer> timer;
        QPointer<const QMimeData> copy;
        QString text;
        // Whether the platform said the program owned the copy when it was made; where it never
        // says so (offscreen), the copy's identity alone tells.
        bool owned = false;
    };

    void noticeChange(QClipboard::Mode mode);
    // True when a copy of ours was replaced.
    bool clearIfStillOurs(QClipboard::Mode mode);
    Watch& watchOf(QClipboard::Mode mode);
    void awaitCompositor();

    // The clipboard and the selection.
    std::array<Watch, 2> watches_;
};

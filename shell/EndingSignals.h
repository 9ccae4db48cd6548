#pragma once
// SIGTERM, SIGINT and SIGHUP end the program the way closing its window does, so that it wipes and
// clears what it holds and removes its single-instance socket, instead of dying where it stands.
#include "engine/UniqueFd.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

// While it lives, each of the signals calls `onSignal` from the event loop. A second signal of the same
// kind ends the program at once, as it always did: a program that does not get back to its event loop
// can still be stopped. A signal ignored when the program started (as under nohup) stays ignored.
class EndingSignals final : public QObject {
public:
    explicit EndingSignals(std::function<void()> onSignal);
    ~EndingSignals() override;
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    void received();
    std::function<void()> onSignal_;
    UniqueFd readEnd_;
    UniqueFd writeEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

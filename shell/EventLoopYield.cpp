/*
 * Counts calls to the yield operator, reads the clock once per yieldsPerClockRead_ of them, and
 * lets Qt handle its events when interval_ has passed since the last pump.
 */
#include "shell/EventLoopYield.h"

#include <QCoreApplication>

EventLoopYield::EventLoopYield(std::chrono::microseconds interval, int yieldsPerClockRead)
    : interval_(interval), yieldsPerClockRead_(yieldsPerClockRead), untilClockRead_(yieldsPerClockRead),
      lastPump_(SteadyClock::now()) {}

void EventLoopYield::operator()() {
    if (interval_.count() <= 0) {
        pump();
        return;
    }
    if (--untilClockRead_ > 0) {
        return;
    }
    untilClockRead_ = yieldsPerClockRead_;
    if (SteadyClock::now() - lastPump_ >= interval_) {
        pump();
    }
}

void EventLoopYield::pump() {
    const auto start = SteadyClock::now();
    const auto gap = start - lastPump_;
    if (gap > longestGap_) {
        longestGap_ = gap;
    }
    // Event handlers run inside this call, in the middle of the loop that yielded, and may pump
    // again, as RunControl::cmdChoice_Click does.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Read again after the events, so the time their handlers took is not counted into the next
    // gap.
    lastPump_ = SteadyClock::now();
}

void EventLoopYield::resetGaps() {
    longestGap_ = std::chrono::nanoseconds{0};
    lastPump_ = SteadyClock::now();
}

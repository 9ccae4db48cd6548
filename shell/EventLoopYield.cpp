#include "shell/EventLoopYield.h"

#include <QCoreApplication>

EventLoopYield::EventLoopYield(std::chrono::microseconds interval)
    : interval_(interval), lastPump_(Clock::now()) {}

void EventLoopYield::operator()() {
    if (interval_.count() <= 0 || Clock::now() - lastPump_ >= interval_) {
        Pump();
    }
}

void EventLoopYield::Pump() {
    const auto start = Clock::now();
    const auto gap = start - lastPump_;
    if (gap > longestGap_) {
        longestGap_ = gap;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    lastPump_ = Clock::now();
}

void EventLoopYield::Reset_Gaps() {
    longestGap_ = std::chrono::nanoseconds{0};
    lastPump_ = Clock::now();
}

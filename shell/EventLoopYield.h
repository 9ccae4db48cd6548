#pragma once
// Binds the generators' yield points to the event loop. Pumping on every draw would cost more than
// the draws themselves, so it pumps once a few milliseconds have passed since the last pump.
#include <chrono>

// The longest step between two yield points (the mixed-case shuffle of the largest batch) takes
// about 0.7 ms, so the window goes unserved for at most about 4 ms.
inline constexpr std::chrono::microseconds kDefaultPumpInterval{3300};

class EventLoopYield {
public:
    using SteadyClock = std::chrono::steady_clock;
    explicit EventLoopYield(std::chrono::microseconds interval = kDefaultPumpInterval);

    // A yield point of a long loop.
    void operator()();
    // Processes pending events now.
    void pump();

    // Longest time between two event-loop passes since the last reset.
    void resetGaps();
    std::chrono::nanoseconds longestGap() const { return longestGap_; }

private:
    std::chrono::microseconds interval_;
    SteadyClock::time_point lastPump_;
    std::chrono::nanoseconds longestGap_{0};
};

#pragma once
// Binds the generators' yield points to the event loop. Pumping on every draw would cost more than
// the draws themselves, so it pumps once a few milliseconds have passed since the last pump.
#include <chrono>

// The longest step between two yield points (the mixed-case shuffle of the largest batch) takes
// about 0.7 ms, so the window goes unserved for at most about 4 ms. The largest batch takes a little
// more than the interval, so a pump falls inside it rather than after it: showing the batch after a
// run of 3.2 ms would otherwise add its 0.7 ms to the gap.
inline constexpr std::chrono::microseconds kDefaultPumpInterval{3000};
// A yield point comes about every 65 ns in the largest batch, and a clock reading costs a third of
// that, so the clock is read at every 32nd yield point only; the draws in between take 2 us.
inline constexpr int kYieldsPerClockRead = 32;

class EventLoopYield {
public:
    using SteadyClock = std::chrono::steady_clock;
    // With an interval of 0 every yield point pumps.
    explicit EventLoopYield(std::chrono::microseconds interval = kDefaultPumpInterval,
                            int yieldsPerClockRead = kYieldsPerClockRead);

    // A yield point of a long loop.
    void operator()();
    // Processes pending events now.
    void pump();

    // Longest time between two event-loop passes since the last reset.
    void resetGaps();
    std::chrono::nanoseconds longestGap() const { return longestGap_; }

private:
    std::chrono::microseconds interval_;
    int yieldsPerClockRead_;
    int untilClockRead_;
    SteadyClock::time_point lastPump_;
    std::chrono::nanoseconds longestGap_{0};
};

// The system clock's value is the local date's day serial plus the seconds since local midnight, read
// afresh each time: it follows the time across a change of second (it keeps the local date and time of
// the second it last read).
#include "engine/random/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
// The local time now, as the clock's value counts it, to the whole second.
double localValueNow() {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    const sys_days today{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    const double days = static_cast<double>((today - sys_days{year{1899} / December / 30}).count());
    return days + local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

TEST(SystemClock, FollowsTheLocalTimeAcrossAChangeOfSecond) {
    SystemClock clock;
    const double first = std::floor(clock.now());
    // Until a read made once the second has changed: at most a second's reads, each the local time
    // to the second.
    for (double before = first; before <= first;) {
        before = localValueNow();
        const double value = clock.now();
        const double after = localValueNow();
        if (after < before) {
            GTEST_SKIP() << "read across local midnight, where the value starts again from the next day";
        }
        // The fraction is the time in seconds as a double less its whole seconds, so it rounds up to
        // 1 in the last quarter microsecond of a second.
        ASSERT_GE(value, before);
        ASSERT_LE(value, after + 1);
    }
}
} // namespace

#include "engine/random/SystemClock.h"

#include <chrono>

double SystemClock::now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const double fraction =
        duration<double>(now.time_since_epoch()).count() - static_cast<double>(system_clock::to_time_t(now));
    const std::lock_guard lock(mutex_);
    if (seconds != second_) {
        std::tm local{};
        localtime_r(&seconds, &local);
        const sys_days today{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
        const sys_days epoch{year{1899} / December / 30};
        daySerial_ = static_cast<double>((today - epoch).count());
        // A whole number, exact in a double, so adding the fraction to it rounds as adding it to
        // the hours, minutes and seconds one by one did.
        secondsSinceMidnight_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
        second_ = seconds;
    }
    return daySerial_ + (secondsSinceMidnight_ + fraction);
}

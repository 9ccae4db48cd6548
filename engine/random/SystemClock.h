#pragma once
// The clock of a real run: the local date and time.
#include "engine/Clock.h"

#include <ctime>
#include <mutex>

class SystemClock final : public Clock {
public:
    double now() override;

private:
    // The local date and time of the last whole second read: a password run reads the clock for every
    // password, and the conversion to local time costs more than the rest of a password's shuffle.
    std::mutex mutex_;
    std::time_t second_ = -1;
    double daySerial_ = 0;
    double secondsSinceMidnight_ = 0;
};

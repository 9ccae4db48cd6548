#pragma once
// A clock whose every read gives a new value, a step after the one before, and that counts its reads:
// reseeds then mix different values, as the system clock's would, and the same every run.
#include "engine/Clock.h"

class SteppingClock final : public Clock {
public:
    explicit SteppingClock(double start = 46000.5, double step = 0.001) : start_(start), step_(step) {}
    double now() override { return start_ + step_ * static_cast<double>(reads_++); }
    long reads() const { return reads_; }

private:
    double start_;
    double step_;
    long reads_ = 0;
};

/*
 * Every read returns the value given at construction, so time stands still.
 */
#pragma once
#include "engine/Clock.h"

class FixedClock final : public Clock {
public:
    explicit FixedClock(double value = 46000.5) : value_(value) {}
    double now() override { return value_; }

private:
    double value_;
};

#pragma once
// The clock of a real run: the local date and time.
#include "engine/Clock.h"

class SystemClock final : public Clock {
public:
    double now() override;
};

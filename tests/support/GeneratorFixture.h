#pragma once
// The generator with repeatable seams: the test's random source, a fixed clock and a record of every
// message it shows.
#include "engine/generator/basPassphrase.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"

#include <utility>

struct Engine {
    explicit Engine(RandomSource& random, Yield yield = {})
        : engine(random, clock, std::move(yield), messages) {}
    FixedClock clock;
    RecordingMessages messages;
    basPassphrase engine;
};

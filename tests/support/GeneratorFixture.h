#pragma once
// The generator, and its drawing routines alone, with repeatable seams: the test's random source, a
// fixed clock and a record of every message it shows.
#include "engine/generator/RandomDraws.h"
#include "engine/generator/basPassphrase.h"
#include "support/FixedClock.h"
#include "support/RecordingMessages.h"

#include <span>
#include <utility>

struct Engine {
    explicit Engine(RandomSource& random, Yield yield = {})
        : engine(random, clock, std::move(yield), messages) {}
    FixedClock clock;
    RecordingMessages messages;
    basPassphrase engine;
};

// The drawing routines under the rules a run of these settings draws by.
struct Draws {
    explicit Draws(RandomSource& random, DrawRules rules = {}) : draws(random, clock) {
        draws.useRules(rules);
    }
    Draws(RandomSource& random, const Settings& settings)
        : Draws(random,
                DrawRules{settings.product == Product::Passwords, settings.caseStyle, settings.omit}) {}
    // Shuffle_Numbers(count), as a list from 0.
    std::span<const std::int32_t> shuffle(std::int32_t count) {
        return draws.Shuffle_Numbers(count).values();
    }
    FixedClock clock;
    RandomDraws draws;
};

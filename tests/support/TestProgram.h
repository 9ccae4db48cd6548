#pragma once
// The whole program, put together with repeatable seams, for tests that drive the real window.
#include "engine/SodiumRandom.h"
#include "shell/Zelvane.h"
#include "support/FixedClock.h"
#include "support/RecordingDialogs.h"

#include <QString>

#include <chrono>

struct TestProgram {
    explicit TestProgram(std::chrono::microseconds pumpInterval = std::chrono::milliseconds(4))
        : program(Seams{random, clock, dialogs, QStringLiteral(ZELVANE_APP_FOLDER), pumpInterval}) {}

    SodiumRandom random = SodiumRandom::FromSeed(3);
    FixedClock clock;
    RecordingDialogs dialogs;
    Zelvane program;

    frmMain& window() { return program.Window(); }
};

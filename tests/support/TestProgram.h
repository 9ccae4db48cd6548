#pragma once
// The whole program, put together with repeatable seams, for tests that drive the real window.
#include "engine/SodiumRandom.h"
#include "shell/Program.h"
#include "support/FixedClock.h"
#include "support/RecordingDialogs.h"
#include "support/WindowControls.h"

#include <QString>

#include <chrono>

struct TestProgram {
    explicit TestProgram(std::chrono::microseconds pumpInterval = std::chrono::milliseconds(4),
                         const QString& appFolder = QStringLiteral(ZELVANE_APP_FOLDER))
        : program(Seams{random, clock, dialogs, appFolder, pumpInterval}) {}

    static constexpr std::uint64_t kSeed = 3;
    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    FixedClock clock;
    RecordingDialogs dialogs;
    Program program;

    frmMain& window() { return program.window(); }
    WindowControls controls() { return WindowControls(program.window()); }
};

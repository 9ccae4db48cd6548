#pragma once
// The whole program, put together with repeatable seams, for tests that drive the real window.
#include "engine/random/SodiumRandom.h"
#include "shell/Program.h"
#include "support/FixedClock.h"
#include "support/RecordingDialogs.h"
#include "support/WindowControls.h"

#include <QtGlobal>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

struct TestProgram {
    // programFolder is where the program would lie: the build folder, with the word database the
    // build made, unless a test says otherwise. With no keptCopyFolder no file is rewritten in place.
    explicit TestProgram(std::chrono::microseconds pumpInterval = std::chrono::milliseconds(4),
                         std::optional<std::filesystem::path> programFolder = ZELVANE_APP_FOLDER,
                         std::optional<std::filesystem::path> keptCopyFolder = std::nullopt)
        : program(Seams{random, clock, dialogs}, ProgramSetup{.programFolder = std::move(programFolder),
                                                              .keptCopyFolder = std::move(keptCopyFolder),
                                                              .pumpInterval = pumpInterval}) {}

    static constexpr std::uint64_t kSeed = 3;
    SodiumRandom random = SodiumRandom::fromSeed(kSeed);
    FixedClock clock;
    RecordingDialogs dialogs;
    Program program;

    frmMain& window() { return program.window(); }
    WindowControls controls() { return WindowControls(program.window()); }

    // How most window tests begin: the window loaded as a start loads it, and its controls,
    // `const auto [w, c] = t.loadWindow();`. A test cannot go on when it does not load; one that
    // starts otherwise (a load meant to fail, a seam set first) calls Form_Load itself.
    struct LoadedWindow {
        frmMain& w;
        WindowControls c;
    };
    LoadedWindow loadWindow() {
        if (!program.Form_Load()) {
            std::string said;
            for (const Message& message : dialogs.messages) {
                said += "\n" + message.title + ": " + message.text;
            }
            qFatal("the window did not load%s", said.c_str());
        }
        return LoadedWindow{window(), WindowControls(window())};
    }
};

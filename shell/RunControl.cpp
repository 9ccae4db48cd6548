#include "shell/RunControl.h"

#include "engine/Wipe.h"
#include "engine/generator/basPassphrase.h"
#include "engine/words/WordDatabase.h"
#include "shell/EventLoopYield.h"
#include "ui/frmMain.h"

#include <utility>

RunControl::RunControl(frmMain& window, basPassphrase& engine, WordDatabase& words, EventLoopYield& yield)
    : window_(window), engine_(engine), words_(words), yield_(yield) {}

void RunControl::cmdChoice_Click(int index) {
    if (index == kExitButton) {
        window_.close();
        return;
    }
    bool closeNow = false;
    switch (state_) {
    case RunState::Idle:
        closeNow = startRun();
        break;
    case RunState::Running:
        requestStop(RunState::Stopping);
        break;
    case RunState::Stopping:
    case RunState::StoppingToClose:
        // A Start click while a stopped run still unwinds would start a second run inside the
        // first one's yield and mix their results; it is ignored.
        break;
    }
    yield_.pump();
    if (closeNow) {
        window_.close();
    }
}

void RunControl::requestStop(RunState next) {
    engine_.requestStop();
    window_.setRunCaption(false);
    state_ = next;
}

bool RunControl::startRun() {
    // The box's range check runs first: a button's access key does not take the focus from the
    // box, so its own check on leaving may not have run yet.
    window_.checkQuantity();
    const Settings settings = window_.settings();

    state_ = RunState::Running;
    window_.showRunning(true);
    window_.clearResults();
    yield_.pump();
    yield_.resetGaps();

    // The run has its own copy of the settings: options changed meanwhile apply to the next run.
    std::string result = engine_.run(settings, words_);
    window_.Display_Panel(settings.product == Product::Passwords ? kShowPasswords : kShowPassphrase, result);
    // The box holds the result now. The box's own copies, and those Qt makes on the way, are out of
    // the engine's reach and stay as Qt leaves them.
    wipe(result);

    window_.showRunning(false);
    const bool closeRequested = state_ == RunState::StoppingToClose;
    state_ = RunState::Idle;
    if (auto command = std::exchange(pending_, nullptr); command && !closeRequested) {
        command();
    }
    return closeRequested;
}

void RunControl::whenIdle(std::function<void()> command) {
    if (state_ == RunState::Idle) {
        command();
    } else if (!pending_) {
        pending_ = std::move(command);
    }
}

bool RunControl::unloadRequested() {
    if (state_ == RunState::Idle) {
        return true;
    }
    requestStop(RunState::StoppingToClose);
    return false;
}

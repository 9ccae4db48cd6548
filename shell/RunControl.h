#pragma once
// The Start/Stop/Exit buttons: runs the generator with the window's options and shows the result.
#include "engine/PasswordBatch.h"
#include "engine/basPassphrase.h"

#include <functional>
#include <vector>

class EventLoopYield;
class frmMain;

class RunControl {
public:
    RunControl(frmMain& window, basPassphrase& engine, EventLoopYield& yield);

    void cmdChoice_Click(int index);
    // A close request: true when the window may close now; during a run it stops the run and
    // closes the window once the run has unwound.
    bool unloadRequested();
    bool running() const { return running_; }
    // Runs a change of the generator's state now, or once the current run has ended, so that the
    // run keeps the state it started with.
    void whenIdle(std::function<void()> change);

private:
    void startRun();
    PasswordRequest readPasswordRequest();

    frmMain& window_;
    basPassphrase& engine_;
    EventLoopYield& yield_;
    bool running_ = false;
    bool closePending_ = false;
    std::vector<std::function<void()>> pending_;
};

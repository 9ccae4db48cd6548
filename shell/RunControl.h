#pragma once
// The Start/Stop/Exit buttons: runs the generator with the window's settings and shows the result.
#include <functional>

class EventLoopYield;
class WordDatabase;
class basPassphrase;
class frmMain;

// Idle until Start; Running until the batch is made or a stop is asked for; Stopping while a
// stopped run unwinds. A close request during a run stops it and closes once it has unwound.
enum class RunState { Idle, Running, Stopping, StoppingToClose };

class RunControl {
public:
    RunControl(frmMain& window, basPassphrase& engine, WordDatabase& words, EventLoopYield& yield);

    void cmdChoice_Click(int index);
    // A close request: true when the window may close now; during a run it stops the run and
    // closes the window once the run has unwound.
    bool unloadRequested();
    RunState state() const { return state_; }
    bool running() const { return state_ != RunState::Idle; }
    // Runs a command now, or once the current run has ended: a modal box opened in the middle of a
    // run would hold it up. A second command asked for meanwhile is dropped.
    void whenIdle(std::function<void()> command);

private:
    // True when a close was asked for during the run.
    bool startRun();
    void requestStop(RunState next);

    frmMain& window_;
    basPassphrase& engine_;
    WordDatabase& words_;
    EventLoopYield& yield_;
    RunState state_ = RunState::Idle;
    std::function<void()> pending_;
};

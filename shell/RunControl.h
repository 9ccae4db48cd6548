#pragma once
// The Start/Stop/Exit buttons: runs the generator with the window's options and shows the result.
#include "engine/PasswordBatch.h"
#include "engine/basPassphrase.h"

class EventLoopYield;
class frmMain;

class RunControl {
public:
    RunControl(frmMain& window, basPassphrase& engine, EventLoopYield& yield);

    void cmdChoice_Click(int index);
    // A close request: true when the window may close now; during a run it stops the run and
    // closes the window once the run has unwound.
    bool Unload_Requested();
    bool Running() const { return running_; }

private:
    void Start_Run();
    PasswordRequest Read_Password_Request();

    frmMain& window_;
    basPassphrase& engine_;
    EventLoopYield& yield_;
    bool running_ = false;
    bool closePending_ = false;
};

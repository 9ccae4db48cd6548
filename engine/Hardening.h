#pragma once
// Keeps generated secrets out of core dumps. Free of Qt, for the window and the command line alike.

// Switches core dumps off for this process for good: the core size limit to 0 and, on Linux, the
// process marked not dumpable (which also keeps other processes of the user from reading its memory).
void disableCoreDumps();

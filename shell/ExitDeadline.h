#pragma once
// Ends the process within a bound once nothing is left for it to do but tear down.
#include <chrono>

// Normal teardown takes milliseconds; this is for one that never ends.
inline constexpr std::chrono::milliseconds kTeardownBound{3000};

// From now on the process ends with `status` within `bound`: by its own way out when that comes in
// time, otherwise at the bound, skipping what is left of the teardown (destructors, exit handlers).
// Standard output and standard error are flushed at once.
void endWithin(std::chrono::milliseconds bound, int status);

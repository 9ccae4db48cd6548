#pragma once
// Tells, before Qt starts, whether there is a display to show the window on.
#include <string>

// Empty when a window can be shown; otherwise the reason, for the user.
std::string missingDisplayReason();

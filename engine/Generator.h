#pragma once
// One run as a Start click makes it, for the window and the command line alike.
#include "engine/Settings.h"
#include "engine/basPassphrase.h"

// The engine takes the settings, then makes a password batch (laid out in columns) or one passphrase
// into strOutput; "" after a stop or a failure, which has been reported through the message sink.
void generate(basPassphrase& engine, const Settings& settings);

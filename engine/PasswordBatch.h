#pragma once
// Password batches: random letters, optional conversions, case style and the column layout.
#include "engine/Settings.h"
#include "engine/basPassphrase.h"

#include <cstdint>
#include <string>

// Builds the batch into strOutput, then lays it out; strOutput is "" after a stop. The engine must
// have taken the same settings (basPassphrase::useSettings).
void Create_Passwords(basPassphrase& engine, const Settings& settings);
// Applies the case style and lays strOutput (passwords each followed by a space) out in columns.
void Format_Passwords(basPassphrase& engine, std::int16_t quantity, std::int16_t charLength);

// Passwords per line for a password length.
int passwordsPerLine(int charLength);

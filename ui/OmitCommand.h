#pragma once
// Options > Omit These Characters: asks which special characters the generators must never use.
#include "engine/basPassphrase.h"
#include "ui/DialogLayer.h"

#include <cstdint>

void mnuOptOmit_Click(basPassphrase& engine, std::int16_t& intOmitCount, DialogLayer& dialogs);

#pragma once
// Options > Omit These Characters: asks which special characters the generators must never use.
#include "ui/DialogLayer.h"

#include <cstdint>
#include <string>

// `omitted` holds the list's characters in slot order; intOmitCount is their number.
void mnuOptOmit_Click(std::string& omitted, std::int16_t& intOmitCount, DialogLayer& dialogs);

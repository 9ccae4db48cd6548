#pragma once
// Password batches: random letters, optional conversions, case style and the column layout.
#include "engine/basPassphrase.h"

#include <cstdint>
#include <optional>
#include <string>

// What a run reads from the window when it starts.
struct PasswordRequest {
    std::int16_t quantity = 1;   // N, 1 to 1000
    std::int32_t nbrCount = 0;   // letters per password to convert
    std::int16_t charLength = 8; // 3 to 20
    std::string specialOption;   // trimmed text of the password panel's list
    std::int16_t omitCount = 0;  // filled slots of the omit list
};

// The letter for one draw v = floor(r * 123), or none when the draw is rejected.
std::optional<char> letterFromDraw(std::int64_t v);

// Builds the batch into strOutput, then lays it out; strOutput is "" after a stop.
void Create_Passwords(basPassphrase& engine, const PasswordRequest& request);
// Applies the case style and lays strOutput (passwords each followed by a space) out in columns.
void Format_Passwords(basPassphrase& engine, std::int16_t quantity, std::int16_t charLength);

// Passwords per line for a password length.
int passwordsPerLine(int charLength);

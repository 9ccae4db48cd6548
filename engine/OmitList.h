#pragma once
// The omit command's texts and how its answer becomes the omit list.
#include "engine/basPassphrase.h"

#include <cstdint>
#include <string>
#include <string_view>

// The input box's prompt, with the characters the user may name.
std::string omitPrompt();
// The omit list as the input box shows it next time: each character followed by a space.
std::string omitDefault(const basPassphrase& engine, std::int16_t omitCount);
// Stores the special characters of the answer, each once, in the order typed; the count stored.
std::int16_t storeOmitted(basPassphrase& engine, std::string_view answer);

inline constexpr std::string_view kOmitTitle = "Characters to omit";

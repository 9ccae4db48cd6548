#pragma once
// One drawn character as a random variable: what it can be, and how likely each is, from the draws
// the generator makes (engine/generator/CharacterDraws.h).
#include "engine/generator/CharacterDraws.h"
#include "engine/strength/EntropyMath.h"

#include <string_view>

// A letter once the case style has folded it, with the letters of the omit list left out.
Bits letterBits(std::string_view omit = {});

// One character of that kind with this omit list; zero bits for None.
Bits nonLetterBits(NonLetterKind kind, std::string_view omit);

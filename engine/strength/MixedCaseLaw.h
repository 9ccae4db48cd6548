#pragma once
// Mixed case as a random variable: which letters of a text it raises.
// Which positions it shuffles and how many it raises is the generator's rule, mixedCaseDraw
// (engine/generator/CharacterDraws.h).
#include "engine/generator/CharacterDraws.h"
#include "engine/strength/EntropyMath.h"

#include <cstdint>

// Which of `letters` given positions are raised when `raised` of `count` positions are chosen
// uniformly: the number raised is hypergeometric, and each set of that size is equally likely.
Bits raisedLettersBits(std::int64_t count, std::int64_t raised, std::int64_t letters);

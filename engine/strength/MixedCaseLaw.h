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

// What the raised ones among `others` positions tell about the raised ones among `first` other
// positions, in bits (their mutual information), when `raised` of `count` positions are chosen
// uniformly; the rest of the count is raised unseen. Only how many of each are raised links them:
// given the two numbers, each set of those sizes is as likely as any other.
double raisedLettersLinkBits(std::int64_t count, std::int64_t raised, std::int64_t first,
                             std::int64_t others);

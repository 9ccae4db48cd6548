#pragma once
// Mixed case as a random variable: which letters of a text it raises.
#include "engine/EntropyMath.h"

#include <cstdint>

// Apply_Case_Style's mixed case on a text of this length: the count it shuffles (positions 1 to
// length - 1 of the text in password mode, 0 to length - 2 in passphrase mode) and how many of the
// shuffled positions it raises.
struct MixedCaseDraw {
    std::int64_t count = 0;
    std::int64_t raised = 0;
};
MixedCaseDraw mixedCaseDraw(std::int64_t textLength);

// Which of `letters` given positions are raised when `raised` of `count` positions are chosen
// uniformly: the number raised is hypergeometric, and each set of that size is equally likely.
Bits raisedLettersBits(std::int64_t count, std::int64_t raised, std::int64_t letters);

#pragma once
// One drawn character as the generators really draw it: what it can be, and how likely each is.
#include "engine/ConversionOption.h"
#include "engine/EntropyMath.h"

#include <string_view>

// A letter once the case style has folded it: 'a' to 'g' weigh 5, 'h' to 'o' 3, 'p' to 'z' 4, of 103.
Bits letterBits();

// What a converted password letter, or a character of the passphrase's group, is drawn as.
enum class NonLetterKind { None, Digit, Special, DigitOrSpecial };

// The rule both generators follow: with every special character omitted there are no special
// characters to convert to, and "Numeric and Special" falls back to digits.
NonLetterKind nonLetterKind(SpecialOption option, std::string_view omit);

// One character of that kind with this omit list; zero bits for None.
Bits nonLetterBits(NonLetterKind kind, std::string_view omit);

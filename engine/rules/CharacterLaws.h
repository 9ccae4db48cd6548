#pragma once
// One character the password generator draws, as a law over the codes: the chance of each, from the
// draws of engine/generator/CharacterDraws.h.
#include "engine/generator/CharacterDraws.h"

#include <array>
#include <string_view>

using CodeLaw = std::array<double, 128>;

// A letter, lower case or capital.
const CodeLaw& lowerLetterLaw();
const CodeLaw& upperLetterLaw();
// A converted letter of the kind with this omit list; all zero for NonLetterKind::None.
CodeLaw nonLetterLaw(NonLetterKind kind, std::string_view omit);

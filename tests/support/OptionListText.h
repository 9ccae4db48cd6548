#pragma once
// The special considerations entries as the window's lists show them (without the leading space),
// for tests that name an option the way a user reads it.
#include "engine/ConversionOption.h"

#include <string_view>

// Any text that is not one of the four entries means no conversion.
constexpr SpecialOption parseSpecialOption(std::string_view entry) {
    if (entry == "2-Numeric Mix") {
        return SpecialOption::NumericMix;
    }
    if (entry == "3-Special Char Mix") {
        return SpecialOption::SpecialCharMix;
    }
    if (entry == "4-Numeric and Special") {
        return SpecialOption::NumericAndSpecial;
    }
    return SpecialOption::AlphabeticOnly;
}

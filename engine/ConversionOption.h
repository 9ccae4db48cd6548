#pragma once
// The special considerations lists: what each entry asks for, and the entries' texts as the window
// reads them back (trimmed; the lists show them after a space). The generators take only the value.
#include <string_view>

// The values are the lists' indexes; the entries are numbered from 1.
enum class SpecialOption { AlphabeticOnly = 0, NumericMix = 1, SpecialCharMix = 2, NumericAndSpecial = 3 };

inline constexpr std::string_view kAlphabeticOnly = "1-Alphabetic Only";
inline constexpr std::string_view kNumericMix = "2-Numeric Mix";
inline constexpr std::string_view kSpecialCharMix = "3-Special Char Mix";
inline constexpr std::string_view kNumericAndSpecial = "4-Numeric and Special";

// Any text that is not one of the four entries means no conversion.
constexpr SpecialOption parseSpecialOption(std::string_view trimmed) {
    if (trimmed == kNumericMix) {
        return SpecialOption::NumericMix;
    }
    if (trimmed == kSpecialCharMix) {
        return SpecialOption::SpecialCharMix;
    }
    if (trimmed == kNumericAndSpecial) {
        return SpecialOption::NumericAndSpecial;
    }
    return SpecialOption::AlphabeticOnly;
}

#pragma once
// The non-letter characters the generators may produce.
#include <string_view>

// The 29 special characters: no double quote, apostrophe or grave accent.
inline constexpr std::string_view kSpecialCharacters = "!#$%&()*+,-./:;<=>?@[\\]^_{|}~";

constexpr bool isSpecialChar(int code) {
    return code == '!' || (code >= '#' && code <= '&') || (code >= '(' && code <= '/') ||
           (code >= ':' && code <= '@') || (code >= '[' && code <= '_') || (code >= '{' && code <= '~');
}

constexpr bool isDigitChar(int code) {
    return code >= '0' && code <= '9';
}

constexpr bool isNumericOrSpecialChar(int code) {
    return isSpecialChar(code) || isDigitChar(code);
}

#pragma once
// Text helpers with the program's own rules: trimming removes spaces only, and numbers are read
// from the leading digits of a text.
#include <cstdint>
#include <string>
#include <string_view>

std::string_view trim(std::string_view text);
// The leading number of a text, surrounding spaces ignored; 0 when there is none.
double leadingNumber(std::string_view text);
// Rounds half to even and keeps the value inside a 16-bit integer.
std::int16_t roundToInt16(double value);
std::int32_t roundToInt32(double value);

inline constexpr std::string_view kCrLf = "\r\n";

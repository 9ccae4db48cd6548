#pragma once
// Text helpers with the program's own rules: trimming removes spaces only, and numbers are read
// from the leading digits of a text.
#include <cstdint>
#include <string>
#include <string_view>

std::string_view Trim(std::string_view text);
// The leading number of a text, surrounding spaces ignored; 0 when there is none.
double LeadingNumber(std::string_view text);
// Rounds half to even and keeps the value inside a 16-bit integer.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

inline constexpr std::string_view kCrLf = "\r\n";

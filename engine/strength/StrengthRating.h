#pragma once
// How the strength figure is told: rounded down to a tenth of a bit, with a rating.
#include <string>
#include <string_view>

enum class StrengthRating { Weak, Fair, Strong, VeryStrong };

// The figure as shown: rounded down, so that it never reads more than it is.
double shownBits(double bits);
// The rating of a figure as shown.
StrengthRating rateStrength(double bits);
std::string_view ratingName(StrengthRating rating);
// For example "37.3 bits (weak)".
std::string strengthText(double bits);
// For example "37.3".
std::string bitsText(double bits);

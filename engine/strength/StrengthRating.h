#pragma once
// How the strength figure is told: the min-entropy, rounded down to a tenth of a bit, with a rating.
#include "engine/strength/EntropyMath.h"

#include <string>
#include <string_view>

enum class StrengthRating { Weak, Fair, Strong, VeryStrong };

// The figure the rating follows, of the two strengthOf gives: the min-entropy, since the bands count
// the guesses of an attacker who tries the likeliest outcomes first. The Shannon entropy averages over
// all outcomes and can stand a band higher when the settings make some outcomes likelier than others.
double ratedBits(const Bits& bits);

// The figure as shown: rounded down, so that it never reads more than it is.
double shownBits(double bits);
// The rating of a figure as shown.
StrengthRating rateStrength(double bits);
// The rating of strengthOf's figures: that of the rated one.
StrengthRating rateStrength(const Bits& bits);
std::string_view ratingName(StrengthRating rating);
// For example "37.3 bits (weak)".
std::string strengthText(double bits);
// The rated figure and its rating, for example "34.9 bits (weak)".
std::string strengthText(const Bits& bits);
// For example "37.3".
std::string bitsText(double bits);

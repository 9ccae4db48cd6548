#include "engine/strength/StrengthRating.h"

#include "engine/Translatable.h"

#include <cmath>
#include <cstdio>

namespace {
// The bands count the guesses of an attacker who knows the settings and tries the likeliest outcomes
// first, against a fast password hash at 10^10 guesses a second on one graphics card, 10^12 on a rack
// of them. They are applied to the min-entropy H: no outcome has a chance above 2^-H, so G guesses
// win with a chance of at most G * 2^-H, and an even chance takes at least 2^(H-1) of them.
// - Under 40 bits: 2^40 is about 10^12 guesses, two minutes on one card.
// - Under 64: 2^64 is about 1.8 * 10^19, months on a rack; only slow hashes or online guessing keep it
//   out of reach.
// - Under 100: 2^100 is about 10^30, beyond any brute force foreseeable, even at 10^15 a second.
// - From 100: with room to spare for faster hardware and for the figure's own margins.
constexpr double kFair = 40;
constexpr double kStrong = 64;
constexpr double kVeryStrong = 100;
} // namespace

double ratedBits(const Bits& bits) {
    return bits.minEntropy;
}

double shownBits(double bits) {
    const double tenths = std::floor(bits * 10);
    return tenths > 0 ? tenths / 10 : 0;
}

StrengthRating rateStrength(double bits) {
    const double shown = shownBits(bits);
    if (shown < kFair) {
        return StrengthRating::Weak;
    }
    if (shown < kStrong) {
        return StrengthRating::Fair;
    }
    return shown < kVeryStrong ? StrengthRating::Strong : StrengthRating::VeryStrong;
}

StrengthRating rateStrength(const Bits& bits) {
    return rateStrength(ratedBits(bits));
}

std::string_view ratingName(StrengthRating rating) {
    switch (rating) {
    case StrengthRating::Weak:
        return ZELVANE_TR_NOOP("Engine", "weak");
    case StrengthRating::Fair:
        return ZELVANE_TR_NOOP("Engine", "fair");
    case StrengthRating::Strong:
        return ZELVANE_TR_NOOP("Engine", "strong");
    case StrengthRating::VeryStrong:
        return ZELVANE_TR_NOOP("Engine", "very strong");
    }
    return "weak";
}

std::string bitsText(double bits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", shownBits(bits));
    return text;
}

std::string strengthText(double bits) {
    std::string text = bitsText(bits);
    text.append(" bits (").append(ratingName(rateStrength(bits))).append(")");
    return text;
}

std::string strengthText(const Bits& bits) {
    return strengthText(ratedBits(bits));
}

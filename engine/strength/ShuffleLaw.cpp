/*
 * Gives the bits to take off a uniform shuffle's entropy, and a per-entry lean, all zero for
 * counts up to kExactShuffleCount.
 */
#include "engine/strength/ShuffleLaw.h"

#include <cmath>

namespace {
// See ShuffleLaw.h for the measurements these are set from.
constexpr double kShannonPerEntryAt7 = 0.01;
constexpr double kMinEntropyPerEntry = 2.5;
constexpr double kSetMinEntropyPerEntry = 1.2;
constexpr double kEntryLean = 1.2;
} // namespace

double shuffleShannonMargin(int count, int entries) {
    if (count <= kExactShuffleCount || entries <= 0) {
        return 0;
    }
    // Falls with the square of the count: at 70 the scale is 0.1, so each entry costs 0.0001 bits.
    const double scale = 7.0 / count;
    return entries * kShannonPerEntryAt7 * scale * scale;
}

double shuffleMinEntropyMargin(int count, int entries) {
    if (count <= kExactShuffleCount || entries <= 0) {
        return 0;
    }
    return entries * std::log2(1 + kMinEntropyPerEntry / count);
}

// For sets, callers pass the smaller of the chosen and left-out counts, since either set fixes the
// other.
double shuffleSetMinEntropyMargin(int count, int entries) {
    if (count <= kExactShuffleCount || entries <= 0) {
        return 0;
    }
    return entries * std::log2(1 + kSetMinEntropyPerEntry / count);
}

double shuffleEntryLean(int count) {
    if (count <= kExactShuffleCount) {
        return 0;
    }
    // The cast comes first because count * count overflows int above 46340.
    return kEntryLean / (static_cast<double>(count) * count);
}

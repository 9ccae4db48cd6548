#pragma once
// Shuffle_Numbers as arithmetic on the values its draws fall in, so that its exact distribution can be
// found by following every value instead of every draw. A draw r of a loop with multiplier m matters
// only through floor(r * m); each such value is taken by 1/m of the draws (to within the 32-bit grid of
// the draws, which moves a probability by less than m / 2^32, under 2^-29 for the counts modelled here).
#include <span>
#include <vector>

struct ShuffleModel {
    bool passwordMode = true;
    int count = 1; // at least 1, as the routine takes it

    // How many values a draw of the first loop, and of the five passes, falls in.
    int stepDrawValues() const;
    int passDrawValues() const;
    // The step a first-loop draw of this value sets.
    int stepOf(int value) const;
    // The step number a pass draw of this value reads.
    int stepNumberOf(int value) const;
    // The list before the passes: 1..count, or 2..count+1 in password mode.
    std::vector<int> initialList() const;
    // The next b, from b, the list entry at the pass's position and the step read.
    int nextB(int b, int listValue, int step) const;
    // The order these draw values give: `count` first-loop values, then five passes of `count` values.
    std::vector<int> orderOf(std::span<const int> values) const;
};
